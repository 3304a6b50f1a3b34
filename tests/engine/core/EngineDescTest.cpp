/*
 * Checks how an engine takes its settings, its preference store and its hooks from an EngineDesc.
 * Prefs, Trace and ScriptHooks are static and reach whichever engine is current, so the tests open
 * and close engines in inner blocks and watch where calls end up. The same blocks make shutdown
 * happen at a known point, before a file is read back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptHooks.h"
#include "engine/automation/Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

TEST(EngineDesc, DefaultsAreTheDocumentedOnes) {
    const engine::EngineDesc desc = engine::DefaultEngineDesc();
    EXPECT_EQ(desc.prefs, nullptr);
    EXPECT_TRUE(desc.resourcesRoot.empty());
    EXPECT_TRUE(desc.app.dataDir.empty());
    EXPECT_FALSE(desc.app.language.has_value());
    EXPECT_TRUE(desc.app.openUrls);
    EXPECT_FALSE(desc.trace);
    EXPECT_FALSE(desc.adAnswer);
    EXPECT_EQ(desc.randomSeed, 0);
    EXPECT_LT(desc.game.loadingDurationSeconds, 0.0f);
    EXPECT_FALSE(desc.game.fixedSeed.has_value());

    engine::Engine engine(engine::DefaultEngineDesc());
    ASSERT_NE(engine.desc().prefs, nullptr) << "an engine always has a store";
    // The description came in with a null store, so the engine made one itself; comparing
    // addresses shows that Prefs uses that very object.
    EXPECT_EQ(&engine::Prefs::Backend(), engine.desc().prefs.get());
}

// A component that saves on its way out, as the managers do.
class SavesOnDestroy : public engine::Component {
  public:
    // Runs during engine shutdown, so it needs the store to be open still.
    void OnDestroy() override {
        engine::Prefs::SetInt("saved", 7);
        engine::Prefs::Save();
    }
};

// The store is the engine's last member to go: what objects write while the engine shuts down
// reaches the file.
TEST(EngineDesc, TheStoreOutlivesTheObjectsThatSaveIntoIt) {
    TempDir dir;
    {
        engine::Engine engine(
            engine::EngineDesc{.prefs = std::make_unique<engine::SqlitePrefs>(dir / "p.sqlite")});
        engine.CreateObject("Saver")->AddComponent<SavesOnDestroy>();
    }
    // The first engine ended with the block above, which ran OnDestroy and saved; a second store
    // on the same file must find the 7.
    engine::Engine reopened(
        engine::EngineDesc{.prefs = std::make_unique<engine::SqlitePrefs>(dir / "p.sqlite")});
    EXPECT_EQ(engine::Prefs::GetInt("saved"), 7);
}

TEST(EngineDesc, TraceLinesAndScriptAnswersGoToTheCurrentEnginesHooks) {
    EXPECT_FALSE(engine::Trace::IsOpen());
    EXPECT_FALSE(engine::ScriptHooks::AnswerAd("reward")) << "no engine, no answer";
    // The hooks below capture these by reference, so they are declared before the engine and
    // outlive it.
    std::vector<std::string> lines, answers;
    engine::Engine engine(engine::EngineDesc{
        .trace = [&](std::string_view line) { lines.emplace_back(line); },
        .adAnswer =
            [&](std::string_view answer) {
                answers.emplace_back(answer);
                return answer == "reward";
            },
    });
    engine::VirtualClock clock(0.5);
    // One tick of 0.5 seconds moves the engine's time, which is where the t of 0.5 in the expected
    // trace line comes from.
    engine.Tick(static_cast<float>(clock.NextDelta()));
    EXPECT_TRUE(engine::Trace::IsOpen());
    engine::Trace::Scene("Loading");
    EXPECT_TRUE(engine::ScriptHooks::AnswerAd("reward"));
    EXPECT_FALSE(engine::ScriptHooks::AnswerAd("close"));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"t":0.5,"type":"scene","name":"Loading"})"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"reward", "close"}));
    {
        engine::Engine plain;  // the newest engine is current and has neither hook
        engine::Trace::Scene("Game");
        // The outer engine's hook would answer yes to this, so false shows that calls do not fall
        // back to an older engine.
        EXPECT_FALSE(engine::ScriptHooks::AnswerAd("reward"));
    }
    EXPECT_EQ(lines.size(), 1u);
}

TEST(EngineDesc, TheTraceFileSinkWritesOneLineEachAndReportsABadPath) {
    TempDir dir;
    std::string error;
    // The folder does not exist, so the sink comes back as an empty function and the reason is put
    // in error.
    EXPECT_FALSE(engine::Trace::FileSink((dir / "missing" / "t.jsonl").string(), error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    {
        engine::EngineDesc desc;
        desc.trace = engine::Trace::FileSink((dir / "t.jsonl").string(), error);
        // The description is moved because it owns its store through a unique_ptr and cannot be
        // copied.
        engine::Engine engine(std::move(desc));
        engine::Trace::AppendRaw({{"type", "prefs"}});
        engine::Trace::AppendRaw({{"type", "end"}});
    }
    std::ifstream in(dir / "t.jsonl");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"type\":\"prefs\"}\n{\"type\":\"end\"}\n");
}

}  // namespace
}  // namespace tumblix::test
