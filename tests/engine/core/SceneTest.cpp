/*
 * Checks how loading a scene replaces the object tree: a requested load waits for the end of the
 * frame, an immediate one does not, and persistent trees outlive both. SetUp registers two scene
 * builders and a loaded listener, which append to vectors that the tests compare afterwards. One
 * vector takes component callbacks, one the builders that ran, and one the scenes reported as
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Scenes;

class Survivor : public engine::Component {
  public:
    int ticks = 0;

  protected:
    // Marking here rather than in OnStart makes the object persistent without waiting for its
    // first frame.
    void OnCreate() override { engine::MarkPersistent(gameObject()); }
    void OnStart() override { StartRoutine(Count()); }

  private:
    engine::Routine Count() {
        // Waits before it counts, so the frame that starts the routine adds nothing: after n
        // frames ticks is n - 1.
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

class SceneLoads : public EngineFixture {
  protected:
    void SetUp() override {
        Scenes::Register("Loading", [this] {
            built.push_back("Loading");
            auto* managers = engine::CreateObject("Managers");
            // Each run of this builder points survivor at the newest Managers; it stays null in
            // tests that never load "Loading".
            survivor = managers->AddComponent<Survivor>();
            engine::CreateObject("Child", managers);
            auto* screen = engine::CreateObject("LoadingUI");
            screen->AddComponent<Recorder>(&journal);
            engine::CreateObject("Bar", screen)->AddComponent<Recorder>(&journal);
        });
        Scenes::Register("GameScene", [this] {
            built.push_back("GameScene");
            engine::CreateObject("Board")->AddComponent<Recorder>(&journal);
        });
        Scenes::AddLoadedListener([this](const std::string& name) { loaded.push_back(name); });
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        // The cast only drops const so that engine() can be called here.
        for (SceneObject* r : const_cast<SceneLoads*>(this)->engine().Roots())
            out.push_back(r->name());
        return out;
    }

    std::vector<std::string> journal, built, loaded;
    Survivor* survivor = nullptr;
};

TEST_F(SceneLoads, LoadWaitsForTheEndOfTheFrameThenReplacesWhatDoesNotSurvive) {
    ASSERT_TRUE(Scenes::LoadNow("Loading"));
    EXPECT_EQ(Scenes::ActiveName(), "Loading");
    Tick();
    // These handles turn false once their object is destroyed, so they can still be asked after
    // the load; a raw pointer could not tell.
    Ref<SceneObject> screen(engine().Find("LoadingUI"));
    Ref<SceneObject> managers(engine().Find("Managers"));
    ASSERT_TRUE(screen && managers);

    // Drops the callbacks of the first load and frame, so the final comparison holds only what
    // comes after.
    journal.clear();
    ASSERT_TRUE(Scenes::Load("GameScene"));
    EXPECT_TRUE(Scenes::LoadPending());
    EXPECT_TRUE(screen);  // nothing happens before the end of the frame
    EXPECT_EQ(Scenes::ActiveName(), "Loading");
    Tick();

    EXPECT_FALSE(screen);
    EXPECT_TRUE(managers);
    EXPECT_NE(managers->FindChild("Child"), nullptr);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Managers", "Board"}));
    EXPECT_EQ(Scenes::ActiveName(), "GameScene");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "GameScene"}));
    // The old scene goes (children first) before the new one is built; its objects start
    // on the next frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"LoadingUI:OnUpdate", "Bar:OnUpdate", "LoadingUI:OnDisable",
                                        "Bar:OnDisable", "Bar:OnDestroy", "LoadingUI:OnDestroy",
                                        "Board:OnCreate", "Board:OnEnable"}));
}

TEST_F(SceneLoads, PersistentObjectsKeepTheirRoutinesAcrossLoads) {
    Scenes::LoadNow("Loading");
    AdvanceFrames(3);
    // Three more frames, each ending in a load: 3 + 3 = 6 frames, less the starting one, gives the
    // 5 ticks below. A routine stopped by a load would give fewer.
    for (int i = 0; i < 3; ++i) {
        Scenes::Load("GameScene");
        Tick();
    }
    EXPECT_EQ(survivor->ticks, 5);  // started in frame 1, then one count per frame
    EXPECT_EQ(std::count(built.begin(), built.end(), "GameScene"), 3);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Managers", "Board"}));
}

TEST_F(SceneLoads, MarkingAChildKeepsItsWholeTree) {
    Scenes::LoadNow("GameScene");
    auto* top = engine().CreateObject("Top");
    auto* leaf = engine().CreateObject("Leaf", engine().CreateObject("Mid", top));
    // Only the leaf is marked, yet Top stays, so the mark takes effect at the root above it.
    engine::MarkPersistent(leaf);
    Scenes::LoadNow("GameScene");
    // Board comes after Top because the second load built it; the first Board was created before
    // Top and is gone.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Top", "Board"}));
}

TEST_F(SceneLoads, TheLastRequestOfAFrameWins) {
    Scenes::LoadNow("Loading");
    Scenes::Load("GameScene");
    // Replaces the pending GameScene request, whose builder then never runs.
    Scenes::Load("Loading");
    Tick();
    EXPECT_EQ(Scenes::ActiveName(), "Loading");
    EXPECT_EQ(built, (std::vector<std::string>{"Loading", "Loading"}));
}

TEST_F(SceneLoads, UnknownSceneIsAnErrorNamingItAndChangesNothing) {
    Scenes::LoadNow("GameScene");
    EXPECT_FALSE(Scenes::Load("NoSuchScene"));
    EXPECT_FALSE(Scenes::LoadNow("NoSuchScene"));
    // Runs a frame so that a request left pending by the failed Load would show up.
    Tick();
    EXPECT_EQ(Scenes::ActiveName(), "GameScene");
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Board"});
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'NoSuchScene'"));
}

TEST_F(SceneLoads, AFailingBuilderIsLoggedAndWhatItBuiltStays) {
    Scenes::Register("Broken", [] {
        engine::CreateObject("Half");
        throw std::runtime_error("no layout");
    });
    // True although the builder threw: the exception goes to the log, and false is the answer for
    // an unknown name.
    EXPECT_TRUE(Scenes::LoadNow("Broken"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Exception --> no layout"));
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Half"});
}

}  // namespace
}  // namespace tumblix::test
