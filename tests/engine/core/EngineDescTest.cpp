/*
 * Checks what an engine takes from its description and how long it keeps it: the preference store,
 * the trace sink and the script answers. Prefs, Trace and ScriptHooks are static calls that go to
 * the current engine, so the order in which engines are made and destroyed decides where a value
 * or a line ends up. The file tests close their engine in an inner scope before they read the
 * result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/automation/ScriptHooks.h"
#include "engine/automation/Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"
#include "engine/prefs/MemoryPrefs.h"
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
    EXPECT_EQ(desc.randomSeed, 0);

    // The description has no store, yet the engine makes one, and the static Prefs calls use that
    // same object.
    engine::Engine engine(engine::DefaultEngineDesc());
    EXPECT_EQ(&engine::Prefs::Backend(), &engine.prefs()) << "an engine always has a store";
}

// What an engine is configured with is fixed when it is made: its description reads only.
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<engine::Engine&>().desc())>>);

TEST(EngineDesc, ReplacingTheStoreTakesTheGivenOneOrAFreshOne) {
    auto given = std::make_unique<engine::MemoryPrefs>();
    given->Set("k", 3);
    // Kept because the pointer is moved away below; it is compared only for identity.
    engine::PrefsBackend* raw = given.get();
    engine::Engine engine(engine::DefaultEngineDesc());
    // Goes to the engine's first store. Reading 3 after the exchange shows that the given store
    // answers and that this 1 is not carried over.
    engine::Prefs::SetInt("k", 1);
    engine.ReplacePrefs(std::move(given));
    EXPECT_EQ(&engine.prefs(), raw);
    EXPECT_EQ(engine::Prefs::GetInt("k"), 3);
    // Null does not leave the engine without a store: it gets an empty one, so the key is gone.
    engine.ReplacePrefs(nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("k"));
}

// A component that saves on its way out, as the managers do.
class SavesOnDestroy : public engine::Component {
  public:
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
        // Nothing destroys the object explicitly; leaving the scope ends the engine, which calls
        // OnDestroy while the store must still be open.
        engine.CreateObject("Saver")->AddComponent<SavesOnDestroy>();
    }
    // A second store on the same file, so the value can only have come from disk.
    engine::Engine reopened(
        engine::EngineDesc{.prefs = std::make_unique<engine::SqlitePrefs>(dir / "p.sqlite")});
    EXPECT_EQ(engine::Prefs::GetInt("saved"), 7);
}

TEST(EngineDesc, TraceLinesAndScriptAnswersGoToTheCurrentEnginesHooks) {
    EXPECT_FALSE(engine::Trace::IsOpen());
    EXPECT_FALSE(engine::ScriptHooks::AnswerAd("reward")) << "no engine, no answer";
    // Declared before the engine because its hooks hold references to them; they must outlive it.
    std::vector<std::string> lines, answers;
    engine::Engine engine(engine::EngineDesc{
        .trace = [&](std::string_view line) { lines.emplace_back(line); },
    });
    // Without an answer function the result is false, the same as when there is no engine.
    EXPECT_FALSE(engine::ScriptHooks::AnswerAd("reward")) << "no answer set on this engine";
    engine::ScriptHooks::SetAdAnswer(engine, [&](std::string_view answer) {
        answers.emplace_back(answer);
        return answer == "reward";
    });
    engine::VirtualClock clock(0.5);
    // This one step of 0.5 is the time that appears as t in the trace line below.
    engine.Tick(static_cast<float>(clock.NextDelta()));
    EXPECT_TRUE(engine::Trace::IsOpen());
    engine::Trace::Scene("Loading");
    EXPECT_TRUE(engine::ScriptHooks::AnswerAd("reward"));
    // False here comes from the answer function itself, which was still called: answers holds both
    // words.
    EXPECT_FALSE(engine::ScriptHooks::AnswerAd("close"));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"t":0.5,"type":"scene","name":"Loading"})"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"reward", "close"}));
    {
        engine::Engine plain;  // the newest engine is current and has neither hook
        engine::Trace::Scene("Game");
        EXPECT_FALSE(engine::ScriptHooks::AnswerAd("reward"));
    }
    // The scene named Game was dropped. It did not fall back to the older engine's sink.
    EXPECT_EQ(lines.size(), 1u);
}

TEST(EngineDesc, TheTraceFileSinkWritesOneLineEachAndReportsABadPath) {
    TempDir dir;
    std::string error;
    // The sink does not create missing directories. It comes back empty, which tests as false, and
    // the error says why.
    EXPECT_FALSE(engine::Trace::FileSink((dir / "missing" / "t.jsonl").string(), error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    {
        engine::EngineDesc desc;
        desc.trace = engine::Trace::FileSink((dir / "t.jsonl").string(), error);
        engine::Engine engine(std::move(desc));
        // Raw entries are written just as given, without the time that a scene line carries.
        engine::Trace::AppendRaw({{"type", "prefs"}});
        engine::Trace::AppendRaw({{"type", "end"}});
    }
    std::ifstream in(dir / "t.jsonl");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"type\":\"prefs\"}\n{\"type\":\"end\"}\n");
}

}  // namespace
}  // namespace tumblix::test
