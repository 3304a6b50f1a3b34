/*
 * Checks the scene tree: how positions, scales and rotations combine through parents, how objects
 * are re-parented and ordered, and how lookups walk the tree. The transform cases compare world
 * values worked out by hand. The lookup tests share one small tree built in SetUp and switch a
 * branch off to see which searches still reach into it. Objects are created through the engine and
 * held here as plain pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Compares with a tolerance, since rotations go through floating-point trigonometry and seldom
// give exact values.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- world positions through the parents ----

struct TransformCase {
    friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // The parent's position in the world, not relative to its own parent.
    Vec3 parentPosition, parentScale;
    float parentRotationZ;
    Vec3 childLocal;
    Vec3 expectedWorld;
};

class WorldPosition : public EngineFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(WorldPosition, FollowsTheParent) {
    const TransformCase& c = GetParam();
    auto* grand = engine().CreateObject("Grand");
    grand->SetLocalPosition({1000, 0, 0});
    auto* parent = engine().CreateObject("Parent", grand);
    // The grandparent's 1000 is taken off again, so the parent's world position equals the case's
    // value. A result that ignores the grandparent would be off by 1000.
    parent->SetLocalPosition(c.parentPosition - Vec3{1000, 0, 0});
    parent->SetLocalScale(c.parentScale);
    parent->SetLocalEulerAngles({0, 0, c.parentRotationZ});
    auto* child = engine().CreateObject("Child", parent);
    child->SetLocalPosition(c.childLocal);

    ExpectNear(child->position(), c.expectedWorld);
    // Going back through the parent has to give the local position that was set.
    ExpectNear(parent->InverseTransformPoint(child->position()), c.childLocal);
    // Sets a world position, so the matching local one must be derived through the parent's scale,
    // rotation and offset.
    child->SetPosition({5, 6, 0});
    ExpectNear(child->position(), {5, 6, 0});
}

// Scale is applied first, then rotation, then the offset. In ScaledThenRotated, (10, 5) doubles to
// (20, 10), turns by 180 degrees to (-20, -10), and adding (100, 0) gives (80, -10).
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldPosition,
    ::testing::Values(
        TransformCase{"Offset", {100, 50, 0}, {1, 1, 1}, 0, {10, 20, 0}, {110, 70, 0}},
        TransformCase{"Scaled", {100, 50, 0}, {2, 3, 1}, 0, {10, 20, 0}, {120, 110, 0}},
        TransformCase{"Rotated90", {0, 0, 0}, {1, 1, 1}, 90, {10, 0, 0}, {0, 10, 0}},
        TransformCase{"ScaledThenRotated", {100, 0, 0}, {2, 2, 1}, 180, {10, 5, 0}, {80, -10, 0}},
        TransformCase{"DepthAdds", {0, 0, -5}, {1, 1, 1}, 0, {0, 0, 2}, {0, 0, -3}}),
    [](const auto& info) { return info.param.name; });

class Hierarchy : public EngineFixture {};

TEST_F(Hierarchy, SetParentKeepsWorldValuesOrLocalValues) {
    auto* a = engine().CreateObject("A");
    a->SetLocalPosition({100, 100, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalEulerAngles({0, 0, 90});
    auto* kept = engine().CreateObject("Kept");
    kept->SetLocalPosition({300, 100, 0});
    auto* local = engine().CreateObject("Local");
    local->SetLocalPosition({300, 100, 0});

    // By default the world values are kept, so the local ones must make up for the new parent's
    // doubled scale and 90 degree turn.
    kept->SetParent(a);
    ExpectNear(kept->position(), {300, 100, 0});
    ExpectNear(kept->lossyScale(), {1, 1, 1});
    EXPECT_NEAR(kept->eulerAngles().z, 0.0f, 1e-4f);

    // With false the local values stay and the object moves in the world: (300, 100) doubles to
    // (600, 200), turns to (-200, 600), and adding (100, 100) gives (-100, 700).
    local->SetParent(a, false);
    ExpectNear(local->localPosition(), {300, 100, 0});
    ExpectNear(local->position(), {-100, 700, 0});
}

TEST_F(Hierarchy, RefusesACycle) {
    auto* a = engine().CreateObject("A");
    auto* b = engine().CreateObject("B", a);
    // B is already under A, so this would close a loop. The call is refused with a logged error,
    // and both parent links stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "cannot move under itself"));
}

TEST_F(Hierarchy, SiblingOrderIsDrawOrder) {
    auto* root = engine().CreateObject("Root");
    for (const char* n : {"a", "b", "c", "d"}) engine().CreateObject(n, root);
    auto names = [&] {
        std::string s;
        for (SceneObject* c : root->children()) s += c->name();
        return s;
    };
    EXPECT_EQ(names(), "abcd");
    root->GetChild(3)->SetSiblingIndex(0);
    EXPECT_EQ(names(), "dabc");
    root->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "abcd");
    // An index past the end is clamped to the last place, so c moves behind d.
    root->GetChild(2)->SetSiblingIndex(99);
    EXPECT_EQ(names(), "abdc");
    EXPECT_EQ(root->GetChild(3)->GetSiblingIndex(), 3);
    // An object without a parent joins the end of the root list, and the siblings it leaves close
    // up.
    root->GetChild(0)->SetParent(nullptr);
    EXPECT_EQ(names(), "bdc");
    EXPECT_EQ(engine().Roots().back()->name(), "a");
}

TEST_F(Hierarchy, RectIsCreatedOnDemandWithCentredDefaults) {
    auto* o = engine().CreateObject("Panel");
    EXPECT_EQ(o->rect(), nullptr);
    engine::RectData& r = o->EnsureRect();
    EXPECT_EQ(r.anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(r.pivot, (engine::Vec2{0.5f, 0.5f}));
    // The returned reference is the stored data itself, so changes made through it are seen by
    // rect().
    EXPECT_EQ(o->rect(), &r);
}

TEST_F(Hierarchy, ParentChangeListenersHearEveryMove) {
    std::vector<std::string> heard;
    // The listener gets the old parent, null for a root object, while the object itself already
    // tells the new one. It is added before A and B are created, and creating them at the root is
    // not reported.
    engine().AddParentChangedListener([&](SceneObject& o, SceneObject* old, bool stays) {
        heard.push_back(o.name() + " from " + (old ? old->name() : "root") +
                        (stays ? " keeping world" : " keeping local"));
    });
    auto* a = engine().CreateObject("A");
    auto* b = engine().CreateObject("B");
    b->SetParent(a, false);
    b->SetParent(nullptr);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"B from root keeping local", "B from A keeping world"}));
}

// ---- lookups ----

class Marker : public engine::Component {
  public:
    explicit Marker(std::string id) : id(std::move(id)) {}
    std::string id;
};
// A subclass, to check that a search for Marker also finds derived types and that a narrower
// search skips plain ones.
class OtherMarker : public Marker {
  public:
    using Marker::Marker;
};

class Lookups : public EngineFixture {
  protected:
    // first ( on [m1], off [o2, switched off] ( deep [m3] ) ), second [m4]
    void SetUp() override {
        first = engine().CreateObject("first");
        first->AddComponent<Marker>("m1");
        on = engine().CreateObject("on", first);
        off = engine().CreateObject("off", first);
        // Switches off the component only. Its object stays active, so searches that skip inactive
        // objects still find it.
        off->AddComponent<OtherMarker>("o2")->SetEnabled(false);
        deep = engine().CreateObject("deep", off);
        deep->AddComponent<Marker>("m3");
        deep->SetTag("Player");
        second = engine().CreateObject("second");
        second->AddComponent<Marker>("m4");
        second->SetTag("Player");
    }
    static std::vector<std::string> Ids(const std::vector<Marker*>& markers) {
        std::vector<std::string> out;
        for (Marker* m : markers) out.push_back(m->id);
        return out;
    }
    SceneObject *first, *on, *off, *deep, *second;
};

TEST_F(Lookups, FindOfTypeWalksTheSceneInOrderAndSkipsInactiveObjects) {
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, "m1");
    EXPECT_EQ(engine::FindObjectOfType<OtherMarker>()->id, "o2");  // switched off still counts
    // Depth first: an object comes before its children, and a whole branch before the next root.
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>()),
              (std::vector<std::string>{"m1", "o2", "m3", "m4"}));
    // Also hides deep, which was not switched off itself but sits under an inactive parent.
    off->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>()), (std::vector<std::string>{"m1", "m4"}));
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>(true)),
              (std::vector<std::string>{"m1", "o2", "m3", "m4"}));
}

TEST_F(Lookups, FindByNamePathAndTagSeeOnlyActiveObjects) {
    EXPECT_EQ(engine::Find("deep"), deep);
    EXPECT_EQ(engine::Find("first/off/deep"), deep);
    EXPECT_EQ(engine::Find("/first/on"), on);
    EXPECT_EQ(engine::Find("first/none"), nullptr);
    // Two objects carry this tag. The first in scene order wins, so second is found only once deep
    // is inactive.
    EXPECT_EQ(engine::FindWithTag("Player"), deep);
    EXPECT_EQ(engine::FindObjectsWithTag("Player").size(), 2u);
    off->SetActive(false);
    EXPECT_EQ(engine::Find("deep"), nullptr);
    EXPECT_EQ(engine::FindWithTag("Player"), second);
    EXPECT_EQ(first->FindChild("off/deep"), deep);  // a child lookup sees inactive ones
}

TEST_F(Lookups, ComponentLookupsUpAndDownTheTree) {
    // The search starts at deep itself. Its own m3 is a plain Marker and does not match, so the
    // parent's o2 is found.
    EXPECT_EQ(deep->GetComponentInParent<OtherMarker>()->id, "o2");
    EXPECT_EQ(on->GetComponentInParent<Marker>()->id, "m1");
    EXPECT_EQ(Ids(first->GetComponentsInChildren<Marker>()),
              (std::vector<std::string>{"m1", "o2", "m3"}));
    off->SetActive(false);
    EXPECT_EQ(Ids(first->GetComponentsInChildren<Marker>()), std::vector<std::string>{"m1"});
    EXPECT_EQ(Ids(first->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"m1", "o2", "m3"}));
    // After the switch-off the upward search also skips inactive objects unless told to include
    // them.
    EXPECT_EQ(deep->GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_EQ(deep->GetComponentInParent<OtherMarker>(true)->id, "o2");
    EXPECT_EQ(off->GetComponentInChildren<Marker>(true)->id, "o2");
    EXPECT_EQ(Ids(off->GetComponents<Marker>()), std::vector<std::string>{"o2"});
}

TEST_F(Lookups, ObjectQueuedForDestroyIsFoundUntilTheEndOfTheFrame) {
    // Only queues the object, so it can still be found and is marked as pending until the tick
    // completes.
    engine().Destroy(second);
    EXPECT_EQ(engine::Find("second"), second);
    EXPECT_TRUE(second->destroyPending());
    Tick();
    EXPECT_EQ(engine::Find("second"), nullptr);
}

}  // namespace
}  // namespace tumblix::test
