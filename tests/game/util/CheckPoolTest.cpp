/*
 * Checks that CheckPool components create object pools by name, and that such a pool is shared,
 * can hand out more than it started with and survives a change of scene. The fixture registers a
 * prefab and a scene with two checkers for the same pool name; the tests load that scene or add a
 * checker directly, then tick the engine before asking engine::Pools for the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/pool/Pools.h"
#include "game/util/CheckPool.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

class CheckPoolTest : public EngineFixture {
  protected:
    void SetUp() override {
        engine::Templates::Register("Prefabs/Thing", [](engine::SceneObject&) {});
        engine::Scenes::Register("Pooled", [] {
            AddChecker("Pool_Thing");
            AddChecker("Pool_Thing");
        });
    }

    static CheckPool* AddChecker(const char* name) {
        auto* checker =
            engine::CreateObject(std::string("Checker_") + name)->AddComponent<CheckPool>();
        // Name and prefab are filled in after AddComponent returns, so the pool can be made under
        // them only later; the tests tick first.
        checker->PoolName = name;
        checker->Prefab = "Prefabs/Thing";
        return checker;
    }
};

TEST_F(CheckPoolTest, TwoCheckersOfOneNameMakeOnePoolThatLaterLoadsReuse) {
    ASSERT_TRUE(engine::Scenes::LoadNow("Pooled"));
    Tick();
    EXPECT_EQ(engine::Pools::Names(), (std::vector<std::string>{"Pool_Thing"}));
    EXPECT_EQ(engine::Pools::IdleCount("Pool_Thing"), 20);  // the default MinPoolSize
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Pool_Thing"));

    // This load brings two more checkers for a pool that already exists. Filling it again would
    // show as a size of 40.
    engine::Scenes::Load("Pooled");
    Tick();
    Tick();
    EXPECT_EQ(engine::Pools::Names().size(), 1u);
    EXPECT_EQ(engine::Pools::Size("Pool_Thing"), 20);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Pool_Thing"));
}

TEST_F(CheckPoolTest, TakingPastTheMaximumStillHandsOutObjects) {
    AddChecker("Pool_Thing");
    Tick();
    std::vector<engine::SceneObject*> taken;
    // With 20 objects made in advance, the last 10 of these 30 takes find nothing idle.
    for (int i = 0; i < 30; ++i) taken.push_back(engine::Pools::Take("Pool_Thing"));
    for (engine::SceneObject* object : taken) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeInHierarchy());
    }
    EXPECT_EQ(engine::Pools::TakenCount("Pool_Thing"), 30);
}

TEST_F(CheckPoolTest, ThePoolOutlivesTheSceneOfItsChecker) {
    ASSERT_TRUE(engine::Scenes::LoadNow("Pooled"));
    Tick();
    engine::Scenes::Register("Empty", [] {});
    engine::Scenes::Load("Empty");
    Tick();
    Tick();
    EXPECT_TRUE(engine::Pools::Exists("Pool_Thing"));
    EXPECT_NE(engine::Pools::Take("Pool_Thing"), nullptr);
}

}  // namespace
}  // namespace tumblix::test
