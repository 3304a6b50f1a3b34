// The frame's cached answers (engine::FrameCache): the main camera and the points per reference
// pixel are kept within a frame, yet whatever changes them mid-frame is seen at once. Each case
// fills the cache inside a frame, changes the scene in the same frame and asks again; the
// answer is checked against a walk over the whole scene (the obvious, uncached lookup).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPlacement.h"
#include "tests/harness/EngineFixture.h"

namespace {

using engine::Camera;
using engine::SceneObject;

// Runs `work` in the update step of the next frame.
class DuringUpdate : public engine::Component {
  public:
    std::function<void()> work;

  protected:
    void OnUpdate() override {
        if (auto w = std::exchange(work, nullptr)) w();
    }
};

// The main camera by a walk over every object, as the rule says: the first active, enabled
// camera tagged "MainCamera" in scene order, else the first such camera at all.
Camera* MainCameraByWalk() {
    Camera* any = nullptr;
    for (Camera* c : engine::FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!any) any = c;
    }
    return any;
}

std::string NameOf(const Camera* c) {
    return c ? c->gameObject()->name() : std::string("none");
}

// The scene of every case: roots A (untagged camera), B (camera tagged "MainCamera") and C
// (untagged camera under the inactive-able holder H).
struct Scene {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* h = nullptr;
    SceneObject* c = nullptr;
};

struct CacheCase {
    const char* name;
    std::function<void(engine::Engine&, Scene&)> setup;   // before the frame
    std::function<void(engine::Engine&, Scene&)> change;  // mid-frame, after a first ask
    const char* before;                                   // main camera before the change
    const char* after;                                    // and right after it
};

void PrintTo(const CacheCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameCacheTest : public tumblix::test::EngineFixture,
                       public testing::WithParamInterface<CacheCase> {
  protected:
    Scene MakeScene() {
        Scene s;
        s.a = engine().CreateObject("A");
        s.a->AddComponent<Camera>();
        s.b = engine().CreateObject("B");
        s.b->SetTag("MainCamera");
        s.b->AddComponent<Camera>();
        s.h = engine().CreateObject("H");
        s.c = engine().CreateObject("C", s.h);
        s.c->AddComponent<Camera>();
        return s;
    }
};

void RemoveCamera(SceneObject* o) {
    engine::DestroyImmediate(o->GetComponent<Camera>());
}

const CacheCase kCases[] = {
    {"CameraMadeWhereNoneWas",
     [](engine::Engine&, Scene& s) {
         RemoveCamera(s.a);
         RemoveCamera(s.b);
         RemoveCamera(s.c);
     },
     [](engine::Engine& e, Scene&) { e.CreateObject("New")->AddComponent<Camera>(); }, "none",
     "New"},
    {"TaggedCameraMadeOverAnUntaggedOne", [](engine::Engine&, Scene& s) { RemoveCamera(s.b); },
     [](engine::Engine& e, Scene&) {
         SceneObject* o = e.CreateObject("Tagged");
         o->SetTag("MainCamera");
         o->AddComponent<Camera>();
     },
     "A", "Tagged"},
    {"MainCameraDestroyedAtOnce", nullptr,
     [](engine::Engine& e, Scene& s) { e.DestroyImmediate(s.b); }, "B", "A"},
    {"MainCameraComponentDestroyedAtOnce", nullptr,
     [](engine::Engine&, Scene& s) { RemoveCamera(s.b); }, "B", "A"},
    {"MainCameraQueuedForDestroyStillCountsThisFrame", nullptr,
     [](engine::Engine& e, Scene& s) { e.Destroy(s.b); }, "B", "B"},
    {"MainCameraSwitchedOff", nullptr,
     [](engine::Engine&, Scene& s) { s.b->GetComponent<Camera>()->SetEnabled(false); }, "B", "A"},
    {"SwitchedOffCameraSwitchedOn",
     [](engine::Engine&, Scene& s) { s.b->GetComponent<Camera>()->SetEnabled(false); },
     [](engine::Engine&, Scene& s) { s.b->GetComponent<Camera>()->SetEnabled(true); }, "A", "B"},
    {"MainCameraObjectMadeInactive", nullptr,
     [](engine::Engine&, Scene& s) { s.b->SetActive(false); }, "B", "A"},
    {"InactiveHolderMadeActive",
     [](engine::Engine&, Scene& s) {
         RemoveCamera(s.a);
         s.h->SetActive(false);
         s.b->SetTag("Untagged");
         s.b->GetComponent<Camera>()->SetEnabled(false);
     },
     [](engine::Engine&, Scene& s) { s.h->SetActive(true); }, "none", "C"},
    {"TagTakenAway", nullptr, [](engine::Engine&, Scene& s) { s.b->SetTag("Untagged"); }, "B", "A"},
    {"TagGiven", [](engine::Engine&, Scene& s) { s.b->SetTag("Untagged"); },
     [](engine::Engine&, Scene& s) { s.c->SetTag("MainCamera"); }, "A", "C"},
    {"UntaggedCamerasReordered", [](engine::Engine&, Scene& s) { s.b->SetTag("Untagged"); },
     [](engine::Engine&, Scene& s) { s.b->SetSiblingIndex(0); }, "A", "B"},
    {"CameraMovedAheadUnderAnotherParent",
     [](engine::Engine&, Scene& s) {
         s.b->SetTag("Untagged");
         RemoveCamera(s.a);
     },
     [](engine::Engine&, Scene& s) { s.c->SetParent(s.a); }, "B", "C"},
    {"TwoTaggedCamerasReordered", [](engine::Engine&, Scene& s) { s.c->SetTag("MainCamera"); },
     [](engine::Engine&, Scene& s) { s.h->SetSiblingIndex(0); }, "B", "C"},
};

TEST_P(FrameCacheTest, MainCameraFollowsAChangeInTheSameFrame) {
    const CacheCase& c = GetParam();
    Scene scene = MakeScene();
    if (c.setup) c.setup(engine(), scene);
    Tick();
    std::string before, after, walkBefore, walkAfter;
    auto* probe = engine().CreateObject("Probe")->AddComponent<DuringUpdate>();
    Tick();  // the probe starts
    probe->work = [&] {
        before = NameOf(Camera::main());
        before = NameOf(Camera::main());  // the second ask reads the cache
        walkBefore = NameOf(MainCameraByWalk());
        c.change(engine(), scene);
        after = NameOf(Camera::main());
        walkAfter = NameOf(MainCameraByWalk());
    };
    Tick();
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(before, walkBefore);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(after, walkAfter);
    // And in the frames after, once deferred work has run.
    Tick();
    EXPECT_EQ(NameOf(Camera::main()), NameOf(MainCameraByWalk()));
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameCacheTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CacheCase>& info) {
                             return std::string(info.param.name);
                         });

using FrameCacheClearTest = tumblix::test::EngineFixture;

TEST_F(FrameCacheClearTest, EveryFrameStartsWithAnEmptyCache) {
    engine().CreateObject("Cam")->AddComponent<Camera>();
    ASSERT_NE(Camera::main(), nullptr);
    (void)engine::UiPlacement::PointsPerUnit();
    EXPECT_TRUE(engine().frameCache().mainCamera.known);
    EXPECT_TRUE(engine().frameCache().pointsPerUnit.has_value());
    const auto clears = engine().frameCache().clearCount();
    Tick();
    EXPECT_EQ(engine().frameCache().clearCount(), clears + 1);
    EXPECT_FALSE(engine().frameCache().mainCamera.known);
    EXPECT_FALSE(engine().frameCache().pointsPerUnit.has_value());
}

TEST_F(FrameCacheClearTest, WindowChangesMidFrameAreSeenAtOnce) {
    engine().CreateObject("Cam")->AddComponent<Camera>();
    auto* probe = engine().CreateObject("Probe")->AddComponent<DuringUpdate>();
    Tick();
    struct Reading {
        float pointsPerUnit;
        float scale;
    };
    std::vector<Reading> readings;
    auto read = [&] {
        readings.push_back({engine::UiPlacement::PointsPerUnit(), Camera::MainViewport().Scale()});
    };
    probe->work = [&] {
        engine::Screen::SetSize(540, 960);
        read();
        read();
        engine::Screen::SetSize(1080, 1920);  // twice the pixels: twice the scale
        read();
        engine::Screen::SetDpi(192.0f);  // twice the density: the same points
        read();
    };
    Tick();
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_FLOAT_EQ(readings[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(readings[0].pointsPerUnit, 0.5f);
    EXPECT_FLOAT_EQ(readings[1].pointsPerUnit, 0.5f);
    EXPECT_FLOAT_EQ(readings[2].scale, 1.0f);
    EXPECT_FLOAT_EQ(readings[2].pointsPerUnit, 1.0f);
    EXPECT_FLOAT_EQ(readings[3].pointsPerUnit, 0.5f);
}

TEST_F(FrameCacheClearTest, ACameraMadeInsideABuildCountsOnceTheBuildEnds) {
    Camera* seenInside = nullptr;
    Camera* made = nullptr;
    {
        engine::Engine::BuildScope build(engine());
        made = engine().CreateObject("Cam")->AddComponent<Camera>();
        // Not switched on yet (its OnEnable waits for the build), so not the main camera.
        seenInside = Camera::main();
    }
    EXPECT_EQ(seenInside, nullptr);
    EXPECT_EQ(Camera::main(), made);
}

}  // namespace
