/*
 * Tests the lifetime of managers built on SingletonComponent: how Instance finds or creates one,
 * when it counts as active, and how it behaves across scene loads, pause and quit. Small probe
 * managers count their saves and starts, and the tests compare those counts, object counts and
 * pointers. IsManagerActive only looks, while Instance may create, so the order in which a test
 * calls them matters. The last tests cover two neighbours, SubscriberBase and DontDestroy, on the
 * same engine fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "game/core/DontDestroy.h"
#include "game/core/ISubscriber.h"
#include "game/core/SingletonComponent.h"
#include "game/core/SubscriberBase.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::SingletonComponent;

class ProbeManager : public SingletonComponent<ProbeManager> {
  public:
    void SaveData() override { ++saves; }
    // Makes the base's ActivationWait callable from the tests. It is static because a routine may
    // start waiting before any manager exists.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }
    int saves = 0;
};

class OtherManager : public SingletonComponent<OtherManager> {
  public:
    void SaveData() override { ++saves; }
    int saves = 0;
};

// Counts its own start, to see when a switched-off manager begins its work.
class StartingManager : public SingletonComponent<StartingManager> {
  public:
    int starts = 0;

  protected:
    void OnStart() override { ++starts; }
};

class SingletonComponentTest : public tumblix::test::EngineFixture {};

// The created object is named with an underscore plus the class name and carries just the manager.
// The second Instance call must return the stored pointer without adding an object.
TEST_F(SingletonComponentTest, InstanceOfAManagerInNoSceneCreatesItsOwnObjectOnce) {
    const std::size_t before = engine().ObjectCount();
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "_ProbeManager");
    EXPECT_EQ(first->gameObject()->componentCount(), 1u);
    EXPECT_EQ(engine().ObjectCount(), before + 1);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(engine().ObjectCount(), before + 1);
}

// Instance looks for an object with the expected name before making one, so the manager is added
// to the holder and the object count stays the same.
TEST_F(SingletonComponentTest, AnObjectWithTheManagersNameReceivesTheManager) {
    engine::SceneObject* holder = engine().CreateObject("_ProbeManager");
    const std::size_t before = engine().ObjectCount();
    ProbeManager* manager = ProbeManager::Instance();
    EXPECT_EQ(manager->gameObject(), holder);
    EXPECT_EQ(engine().ObjectCount(), before);
}

TEST_F(SingletonComponentTest, APlacedManagerIsFoundAndStoredByItsCreationHandler) {
    engine::SceneObject* managers = engine().CreateObject("Managers");
    auto* placed = managers->AddComponent<ProbeManager>();
    // Asked before any Instance call, so a true answer shows that adding the component was enough
    // to store it.
    EXPECT_TRUE(ProbeManager::IsManagerActive());
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(engine().Find("_ProbeManager"), nullptr);
}

TEST_F(SingletonComponentTest, ActiveOnlyAfterAReadAndNoLongerAfterDestruction) {
    EXPECT_FALSE(ProbeManager::IsManagerActive());
    ProbeManager* manager = ProbeManager::Instance();
    EXPECT_TRUE(ProbeManager::IsManagerActive());
    engine().DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(ProbeManager::IsManagerActive());
    ProbeManager* again = ProbeManager::Instance();
    // The new manager may occupy the address of the destroyed one, so the test asks only that it
    // exists, not that the pointers differ.
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ProbeManager::IsManagerActive());
}

// Destroying a component clears the stored instance even when another component of the class was
// the stored one. The next Instance call repairs this by searching, and finds the first manager
// instead of creating a third.
TEST_F(SingletonComponentTest, DestroyingASecondComponentOfTheClassClearsTheStoredInstance) {
    ProbeManager* first = ProbeManager::Instance();
    engine::SceneObject* other = engine().CreateObject("Second");
    auto* second = other->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), first);  // the first stored one is kept
    engine().DestroyImmediate(second);
    EXPECT_FALSE(ProbeManager::IsManagerActive());
    EXPECT_EQ(ProbeManager::Instance(), first);  // found again by the search
}

TEST_F(SingletonComponentTest, ASwitchedOffManagerIsFoundButStartsOnlyWhenSwitchedOn) {
    engine::SceneObject* managers = nullptr;
    StartingManager* placed = nullptr;
    {
        // The manager is created and switched off within one build scope, so it is already off
        // when the scope closes.
        engine::Engine::BuildScope scope(engine());
        managers = engine().CreateObject("Managers");
        placed = managers->AddComponent<StartingManager>();
        placed->SetEnabled(false);
    }
    // The search must include switched-off components; otherwise Instance would create a second
    // manager beside the placed one.
    EXPECT_EQ(StartingManager::Instance(), placed);
    AdvanceFrames(3);
    EXPECT_EQ(placed->starts, 0);
    placed->SetEnabled(true);
    AdvanceFrames(2);
    EXPECT_EQ(placed->starts, 1);
}

TEST_F(SingletonComponentTest, ManagersSurviveSceneLoads) {
    engine::Scenes::Register("Empty", [] {});
    ProbeManager* manager = ProbeManager::Instance();
    // The Ref turns false once its object is destroyed, so it tells a surviving manager from one
    // that was newly created under the same name.
    engine::Ref<ProbeManager> ref(manager);
    ASSERT_TRUE(engine::Scenes::LoadNow("Empty"));
    AdvanceFrames(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ProbeManager::Instance(), manager);
}

TEST_F(SingletonComponentTest, WaitForActivationResumesOnTheFirstFrameAfterReady) {
    ProbeManager* manager = ProbeManager::Instance();
    bool resumed = false;
    long resumedFrame = -1;
    // The coroutine reaches its captures through the lambda object, so the lambda has to be a
    // named local that lives until the routine has finished. Calling a temporary lambda here would
    // leave the captures dangling after the first suspension.
    auto waiter = [&]() -> engine::Routine {
        co_await ProbeManager::WaitForActivation();
        resumed = true;
        resumedFrame = static_cast<long>(engine::Time::frameCount());
    };
    engine().StartRoutine(waiter());
    AdvanceFrames(5);
    EXPECT_FALSE(resumed) << "the manager exists but is not ready";
    manager->SetManagerReady();
    const long readyFrame = static_cast<long>(engine::Time::frameCount());
    Tick();
    EXPECT_TRUE(resumed);
    // Setting the manager ready does not resume the waiter itself; the condition is looked at
    // again in the next frame. If ready is set in frame N, the routine goes on in frame N + 1.
    EXPECT_EQ(resumedFrame, readyFrame + 1);
}

// The wait condition has to cope with a missing manager and must use the check that only looks.
// Going through Instance would create the manager as a side effect of waiting for it.
TEST_F(SingletonComponentTest, WaitForActivationHoldsOffWhileNoManagerExists) {
    bool resumed = false;
    auto waiter = [&]() -> engine::Routine {
        co_await ProbeManager::WaitForActivation();
        resumed = true;
    };
    engine().StartRoutine(waiter());
    AdvanceFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(ProbeManager::IsManagerActive()) << "waiting must not create the manager";
    ProbeManager::Instance()->SetManagerReady();
    Tick();
    EXPECT_TRUE(resumed);
}

TEST_F(SingletonComponentTest, PauseSavesEveryManagerOnceResumeNothingQuitOnce) {
    ProbeManager* probe = ProbeManager::Instance();
    OtherManager* other = OtherManager::Instance();
    engine().PostPause(true);
    // A posted event is handled in a frame, so the counts are read after a Tick. The expected
    // totals are 1 after the pause, still 1 after the resume and 2 after the quit.
    Tick();
    EXPECT_EQ(probe->saves, 1);
    EXPECT_EQ(other->saves, 1);
    engine().PostPause(false);
    Tick();
    EXPECT_EQ(probe->saves, 1);
    EXPECT_EQ(other->saves, 1);
    engine().PostQuit();
    Tick();
    EXPECT_EQ(probe->saves, 2);
    EXPECT_EQ(other->saves, 2);
}

// A subscriber component and the SubscriberBase that acts for it.
class Follower : public engine::Component, public tumblix::ISubscriber {
  public:
    void Subscribe() override {}
    void CancelSubscribe() override {}
};

class CountingSubscriberBase : public tumblix::SubscriberBase {
  public:
    explicit CountingSubscriberBase(std::vector<std::string>* calls) : calls_(calls) {}
    void Subscribe() override { calls_->push_back("Subscribe"); }
    void CancelSubscribe() override { calls_->push_back("CancelSubscribe"); }

  private:
    std::vector<std::string>* calls_;
};

// Both objects carry a CountingSubscriberBase, but only the first also has an ISubscriber
// component. Its base subscribes once and cancels on destruction, while the base on the other
// object must make neither call.
TEST_F(SingletonComponentTest, SubscriberBaseActsOnlyWhenItsObjectCarriesASubscriber) {
    std::vector<std::string> with;
    std::vector<std::string> without;
    engine::SceneObject* a = engine().CreateObject("WithSubscriber");
    a->AddComponent<Follower>();
    a->AddComponent<CountingSubscriberBase>(&with);
    engine::SceneObject* b = engine().CreateObject("WithoutSubscriber");
    b->AddComponent<CountingSubscriberBase>(&without);
    Tick();
    // The objects are destroyed inside the test body because their components write into the local
    // vectors when they cancel. Left to the fixture's teardown, those writes would come after the
    // vectors are gone.
    engine().DestroyImmediate(a);
    engine().DestroyImmediate(b);
    EXPECT_EQ(with, (std::vector<std::string>{"Subscribe", "CancelSubscribe"}));
    EXPECT_TRUE(without.empty());
}

TEST_F(SingletonComponentTest, DontDestroyKeepsItsObjectAcrossSceneLoads) {
    engine::Scenes::Register("Empty", [] {});
    engine::SceneObject* kept = engine().CreateObject("Kept");
    kept->AddComponent<tumblix::DontDestroy>();
    engine::Ref<engine::SceneObject> keptRef(kept);
    // The control object has no DontDestroy. Its loss shows that the load really clears the scene,
    // so the survival of the first object means something.
    engine::Ref<engine::SceneObject> goneRef(engine().CreateObject("Gone"));
    ASSERT_TRUE(engine::Scenes::LoadNow("Empty"));
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

}  // namespace
