/*
 * Checks how named object pools create, hand out, take back and drop copies of a scene object. A
 * pool is created from PoolSettings, with either a builder function or a registered template path;
 * Take then switches a copy on and Return switches it off and puts it back under the pool's
 * container. The tests read the idle, taken and total counts after each stage and use Counter to
 * see which callbacks ran. Destruction and scene loads take effect only at Tick, so counts that
 * depend on them are read after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/Pools.h"
#include "tests/harness/EngineFixture.h"

namespace {

using engine::Pools;
using engine::PoolSettings;
using engine::SceneObject;

// Counts what the pool and the taker do to it.
class Counter : public engine::Component, public engine::IPoolable {
  public:
    int resets = 0;
    int prepares = 0;
    int creates = 0;
    // Stays at zero in these tests, because resetting is left to whoever takes the copy.
    void ResetInformation() override { ++resets; }
    // Runs once for each real return; returning a copy that is already idle must not raise it
    // again.
    void PrepareForPool() override { ++prepares; }

  protected:
    void OnCreate() override { ++creates; }
};

class PoolsTest : public tumblix::test::EngineFixture {
  protected:
    // Builds settings whose copies each carry a Counter. The arguments are start size, minimum,
    // maximum, growth block and culling, and a maximum of 0 sets no limit.
    static PoolSettings Ball(int start, int min, int max, int block = 5, bool cull = false) {
        PoolSettings s;
        s.builder = [](SceneObject& root) { root.AddComponent<Counter>(); };
        s.startSize = start;
        s.minSize = min;
        s.maxSize = max;
        s.growthBlock = block;
        s.cull = cull;
        return s;
    }
};

TEST_F(PoolsTest, TakingPastTheMaximumStillHandsOutNewCopies) {
    ASSERT_TRUE(Pools::CreatePool("Pool_Emoji", Ball(20, 20, 25)));
    EXPECT_EQ(Pools::IdleCount("Pool_Emoji"), 20);
    std::set<SceneObject*> taken;
    // The first 20 takes use up the prepared copies and the other 10 must be made on demand, five
    // of them beyond the maximum of 25. The maximum therefore limits what is kept or made ahead,
    // not what can be taken.
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = Pools::Take("Pool_Emoji");
        ASSERT_NE(o, nullptr) << "take " << i;
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_EQ(o->GetComponent<Counter>()->creates, 1);  // created once it was switched on
        taken.insert(o);
    }
    // The set drops repeated pointers, so 30 entries prove that no copy was handed out twice.
    EXPECT_EQ(taken.size(), 30u);
    EXPECT_EQ(Pools::TakenCount("Pool_Emoji"), 30);
}

TEST_F(PoolsTest, ReturningCallsPrepareForPoolAndTheCopyIsTakenAgain) {
    ASSERT_TRUE(Pools::CreatePool("Pool_Tube", Ball(2, 2, 5)));
    SceneObject* scene = engine().CreateObject("Board");
    SceneObject* o = Pools::Take("Pool_Tube", scene);
    EXPECT_EQ(o->parent(), scene);
    auto* counter = o->GetComponent<Counter>();
    EXPECT_EQ(counter->resets, 0);  // the taker resets, not the pool
    EXPECT_EQ(counter->prepares, 0);

    EXPECT_TRUE(Pools::Return(o));
    EXPECT_EQ(counter->prepares, 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), Pools::Container("Pool_Tube"));
    // Two copies were made, one was taken and is now back, so both are idle again.
    EXPECT_EQ(Pools::IdleCount("Pool_Tube"), 2);
    EXPECT_TRUE(Pools::Return(o));  // already idle: nothing more happens
    EXPECT_EQ(counter->prepares, 1);

    // Two copies are idle at this point, and the one just returned is the one handed out.
    EXPECT_EQ(Pools::Take("Pool_Tube"), o);  // the idle copy comes back
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(Pools::PoolOf(o), "Pool_Tube");
}

TEST_F(PoolsTest, PoolsSurviveASceneLoad) {
    engine::Scenes::Register("GameScene", [] { engine::CreateObject("Board"); });
    engine::Scenes::LoadNow("GameScene");
    ASSERT_TRUE(Pools::CreatePool("Pool_Emoji", Ball(3, 3, 10)));
    // Being placed under Board ties this copy to the scene, so it is destroyed with it. The copy
    // taken next has no such parent and survives.
    SceneObject* onBoard = Pools::Take("Pool_Emoji", engine::Find("Board"));
    SceneObject* kept = Pools::Take("Pool_Emoji");  // stays under the pool's own container
    // The raw pointer would dangle after the load, while this reference turns false once the
    // object is gone.
    engine::Ref<SceneObject> onBoardRef(onBoard);

    // Load only requests the change and the Tick below carries it out, unlike LoadNow above.
    engine::Scenes::Load("GameScene");
    Tick();

    EXPECT_TRUE(Pools::Exists("Pool_Emoji"));
    EXPECT_FALSE(onBoardRef);  // went with the board it was moved under
    // Three copies were made and two taken. The one lost with the board leaves the taken count, so
    // one is out and one is idle.
    EXPECT_EQ(Pools::TakenCount("Pool_Emoji"), 1);
    EXPECT_EQ(Pools::IdleCount("Pool_Emoji"), 1);
    EXPECT_TRUE(Pools::Return(kept));
    EXPECT_EQ(Pools::IdleCount("Pool_Emoji"), 2);
    // Only two copies are idle, so four takes also prove that the pool can still create new ones
    // after the load.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Pools::Take("Pool_Emoji", engine::Find("Board")), nullptr);
    // A second creation under the same name is refused; the first pool serves.
    EXPECT_FALSE(Pools::CreatePool("Pool_Emoji", Ball(3, 3, 10)));
    EXPECT_EQ(Pools::Names(), std::vector<std::string>{"Pool_Emoji"});
}

TEST_F(PoolsTest, GrowthBlocksAndCulling) {
    struct Case {
        const char* name;
        PoolSettings settings;
        int take;
        int idleAfterTakes;
        int sizeAfterReturns;
    };
    // With a block of 5, one take makes five copies and leaves 4 idle; a maximum of 3 cuts the
    // block to three and leaves 2. In the culling rows, 7 takes from a pool of 2 force five extra
    // copies: culling then keeps 4, and without it all 7 stay.
    const Case cases[] = {
        {"grows by blocks of five", Ball(0, 0, 0, 5), 1, 4, 5},
        {"blocks stop at the maximum", Ball(0, 0, 3, 5), 1, 2, 3},
        {"a block of one makes one at a time", Ball(0, 0, 0, 1), 3, 0, 3},
        {"culling keeps no more than the maximum", Ball(2, 2, 4, 1, true), 7, 0, 4},
        {"without culling every copy is kept", Ball(2, 2, 4, 1, false), 7, 0, 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pools of earlier cases still exist in this engine and a repeated name is refused, so
        // each case needs its own.
        const std::string name = "Pool_" + std::to_string(n++);
        ASSERT_TRUE(Pools::CreatePool(name, c.settings));
        std::vector<SceneObject*> taken;
        for (int i = 0; i < c.take; ++i) taken.push_back(Pools::Take(name));
        EXPECT_EQ(Pools::IdleCount(name), c.idleAfterTakes);
        for (SceneObject* o : taken) EXPECT_TRUE(Pools::Return(o));
        Tick();  // culled copies go at the end of the frame
        EXPECT_EQ(Pools::Size(name), c.sizeAfterReturns);
    }
}

TEST_F(PoolsTest, CopiesFromARegisteredTemplate) {
    engine::Templates::Register("Prefabs/TweenMessage", [](SceneObject& root) {
        root.AddComponent<Counter>();
        engine::CreateObject("Text", &root);
    });
    PoolSettings s;
    s.templatePath = "Prefabs/TweenMessage";
    s.startSize = 1;
    ASSERT_TRUE(Pools::CreatePool("Pool_TweenMessage", s));
    SceneObject* o = Pools::Take("Pool_TweenMessage");
    ASSERT_NE(o, nullptr);
    // The copy is named after the last part of the template path, without the folder.
    EXPECT_EQ(o->name(), "TweenMessage");
    EXPECT_NE(o->FindChild("Text"), nullptr);
    EXPECT_NE(o->GetComponent<Counter>(), nullptr);
}

TEST_F(PoolsTest, ErrorsNameWhatIsMissing) {
    EXPECT_EQ(Pools::Take("Pool_Nothing"), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no pool named 'Pool_Nothing'"));

    PoolSettings missing;
    missing.templatePath = "Prefabs/NotThere";
    // A failed creation must not leave a half-made pool behind, which the Exists check below
    // confirms.
    EXPECT_FALSE(Pools::CreatePool("Pool_Broken", missing));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Prefabs/NotThere"));
    EXPECT_FALSE(Pools::Exists("Pool_Broken"));

    SceneObject* stranger = engine().CreateObject("Stranger");
    EXPECT_FALSE(Pools::Return(stranger));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'Stranger' belongs to no pool"));
    // A refused return leaves the object as it was, still switched on.
    EXPECT_TRUE(stranger->activeSelf());

    // Names are exact.
    ASSERT_TRUE(Pools::CreatePool("Pool_Tube", Ball(0, 0, 0)));
    EXPECT_TRUE(Pools::Exists("Pool_Tube"));
    EXPECT_FALSE(Pools::Exists("pool_tube"));
}

TEST_F(PoolsTest, ACopyDestroyedWhileOutIsForgotten) {
    ASSERT_TRUE(Pools::CreatePool("Pool_Emoji", Ball(1, 1, 5)));
    SceneObject* o = Pools::Take("Pool_Emoji");
    // The object is only marked here and goes away at Tick, so the pointer is still usable for the
    // Return below.
    engine::Destroy(o);
    EXPECT_FALSE(Pools::Return(o));  // on its way out: not kept
    Tick();
    // The lost copy counts neither as idle nor as taken, and the next Take has to build a new one.
    EXPECT_EQ(Pools::Size("Pool_Emoji"), 0);
    EXPECT_NE(Pools::Take("Pool_Emoji"), nullptr);
}

}  // namespace
