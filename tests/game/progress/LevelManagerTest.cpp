/*
 * Checks how player progress is loaded, changed and written back, and how the level to play is
 * chosen from it. A test typically puts JSON text into the prefs store, starts the data store and
 * level manager, reports results, then compares the live record and the stored text. Seeding has
 * to come before the managers start, because the record is read then. The game manager tests reuse
 * the fixture and pick records out of the loaded level list. A table at the end covers bounded
 * addition to a 32-bit counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/json/Records.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/analytics/LogManager.h"
#include "game/core/DataManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelCheat.h"
#include "game/progress/LevelManager.h"
#include "game/util/SaturatingCounter.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::DataManager;
using tumblix::GameManager;
using tumblix::LevelData;
using tumblix::LevelManager;

// Records the names of the custom events that reach the dispatcher.
class EventNames : public tumblix::LoggerBase {
  public:
    // The vector is borrowed, not owned, so it has to outlive the logger. The fixture passes the
    // address of its own events member.
    explicit EventNames(std::vector<std::string>* names) : LoggerBase("Names"), names_(names) {}
    void LogCustom(std::string_view eventName, const tumblix::LogParameters*) override {
        // The name arrives as a view, so a string is built from it here; keeping the view could
        // leave it pointing at text that is gone after the call.
        names_->emplace_back(eventName);
    }

  private:
    std::vector<std::string>* names_;
};

// Notes the levels it is told about, in call order. The two subscribe hooks stay empty because the
// test adds and removes the object itself through AddDelegate and RemoveDelegate.
class Finisher : public tumblix::ILevelSubscriber {
  public:
    void Subscribe() override {}
    void CancelSubscribe() override {}
    void LevelFinished(std::int32_t level) override { finished.push_back(level); }
    std::vector<std::int32_t> finished;
};

class LevelManagerTest : public tumblix::test::EngineFixture {
  protected:
    // The engine is built through UseResources, so a test that needs another resource folder can
    // call that again and start over with a new engine and an empty store.
    void SetUp() override { UseResources(std::string(TUMBLIX_FIXTURES_DIR) + "/managers"); }
    // The test's engine made again on the resources below `root`, with a store of the test's
    // own and the event logger.
    void UseResources(const std::string& root) {
        // The raw pointer is taken before ownership moves into the engine description. From then
        // on prefs is borrowed, and another call of UseResources points it at the new store.
        auto memory = std::make_unique<engine::MemoryPrefs>();
        prefs = memory.get();
        engine::EngineDesc desc = tumblix::test::TestEngineDesc(root);
        desc.prefs = std::move(memory);
        Restart(std::move(desc));
        tumblix::LogManager::AddLogger(std::make_shared<EventNames>(&events));
    }

    // The store with LevelData registered, and the level manager; both started and ready.
    LevelManager* StartManagers() {
        // The name registered here is also the prefs key of the record's text, which is why tests
        // seed and read "LevelData". Seed the text before calling StartManagers, or the managers
        // start from a fresh record.
        DataManager::Instance()->AddDataType<LevelData>("LevelData");
        LevelManager* levels = LevelManager::Instance();
        // A non-fatal check, because ASSERT macros return without a value and so cannot be used in
        // a function that returns a pointer. If the manager never gets ready the test goes on and
        // is reported as failed.
        EXPECT_TRUE(AdvanceUntil([&] { return levels->IsReady(); }, 1.0));
        return levels;
    }
    // The fallback text is not valid JSON, so a record that was never written cannot be mistaken
    // for a stored one.
    static std::string StoredLevelData() { return engine::Prefs::GetString("LevelData", "<none>"); }

    // Borrowed from the engine; used to count how often the store was saved.
    engine::MemoryPrefs* prefs = nullptr;
    // Event names in the order they were logged, filled by the EventNames logger.
    std::vector<std::string> events;
};

// Covers the start order between the two managers: the level manager may exist before the data
// store is running, but must neither become ready nor load levels until it is.
TEST_F(LevelManagerTest, StartWaitsForTheDataStore) {
    DataManager* store = nullptr;
    {
        engine::Engine::BuildScope scope(engine());
        store = engine().CreateObject("Store")->AddComponent<DataManager>();
        // Disabled while still inside the build scope, so the level manager meets a store that
        // exists but has not started. Enabling it below is what lets the start go on.
        store->SetEnabled(false);
    }
    store->AddDataType<LevelData>("LevelData");
    LevelManager* levels = LevelManager::Instance();
    AdvanceFrames(10);
    EXPECT_FALSE(levels->IsReady());
    EXPECT_TRUE(levels->levelInfoList.empty());
    store->SetEnabled(true);
    EXPECT_TRUE(AdvanceUntil([&] { return levels->IsReady(); }, 0.1));
    EXPECT_EQ(levels->levelInfoList.size(), 6u);
    // Compares addresses, not contents. Both managers must work on one object, otherwise the store
    // would save a record that misses the changes made through the level manager.
    EXPECT_EQ(levels->levelData, store->GetData<LevelData>()) << "the store's own object";
}

TEST_F(LevelManagerTest, FreshProgressStartsAtLevelOne) {
    LevelManager* levels = StartManagers();
    EXPECT_EQ(levels->GetCurrentLevel(), 1);
    EXPECT_EQ(levels->GetMaxLevel(), 6);
    // The current level itself counts as passed: with current level 1, level 1 passes and level 2
    // does not.
    EXPECT_TRUE(levels->IsLevelPassed(1));
    EXPECT_FALSE(levels->IsLevelPassed(2));
    // Id 0 stands for the current level, here 1. Other ids are looked up as given, and 7 lies past
    // the six levels of the fixture, so it yields null.
    ASSERT_NE(levels->GetLevelInfo(0), nullptr);
    EXPECT_EQ(levels->GetLevelInfo(0)->Id, 1);
    EXPECT_EQ(levels->GetLevelInfo(4)->StarMoveTarget, 14);
    EXPECT_EQ(levels->GetLevelInfo(7), nullptr);
}

TEST_F(LevelManagerTest, StoredProgressIsRead) {
    // Has to be in place before StartManagers. The dictionary holds an entry for level 1 alone,
    // though the current level is 4, so progress is not derived from the entries.
    engine::Prefs::SetString(
        "LevelData", R"({"currentLevel":4,"levelDict":{"1":{"playCount":3,"starCount":2}}})");
    LevelManager* levels = StartManagers();
    EXPECT_EQ(levels->GetCurrentLevel(), 4);
    EXPECT_EQ(levels->GetLevelScoreData(1).playCount, 3);
    EXPECT_EQ(levels->GetLevelScoreData(1).starCount, 2);
    EXPECT_TRUE(levels->IsLevelPassed(4));
    EXPECT_FALSE(levels->IsLevelPassed(5));
}

TEST_F(LevelManagerTest, TheStoredTextIsTheFullEncodingAfterEveryResult) {
    // As an earlier build wrote it.
    const std::string earlier =
        R"({"currentLevel":4,"levelDict":{"1":{"playCount":3,"starCount":2},)"
        R"("2":{"playCount":9,"starCount":1},"3":{"playCount":1,"starCount":3}}})";
    engine::Prefs::SetString("LevelData", earlier);
    LevelManager* levels = StartManagers();
    // Nothing was changed since loading, so this save must reproduce the seeded text byte for
    // byte, including key order and the absence of spaces.
    ASSERT_TRUE(DataManager::Instance()->SaveImmediate());
    EXPECT_EQ(StoredLevelData(), earlier) << "the same data, the same text";

    struct Result {
        std::int32_t level;
        bool isSucceed;
        std::int32_t stars;
    };
    // Starting at level 4, the results are a win that moves on to 5, a replay of level 2 that
    // raises its stars from 1 to 3, a lost replay, a loss that adds an entry for 5, a win of 5,
    // and a better replay of level 1.
    for (const Result& r : {Result{4, true, 2}, Result{2, true, 3}, Result{2, false, 0},
                            Result{5, false, 0}, Result{5, true, 1}, Result{1, true, 3}}) {
        levels->ReportGameResult(r.level, r.isSucceed, r.stars);
        // The expected text is encoded anew from the whole live record each time, so a save that
        // updated just part of the stored text and drifted from the record would show up here.
        EXPECT_EQ(StoredLevelData(), engine::json::Write(*levels->levelData))
            << "after level " << r.level;
    }
    levels->GetLevelScoreData(3).starCount = 0;  // changed through the entry's reference
    // No result was reported for this change, so the store has to notice it at saving time without
    // having been told that the entry differs.
    ASSERT_TRUE(DataManager::Instance()->SaveImmediate());
    EXPECT_EQ(StoredLevelData(), engine::json::Write(*levels->levelData));
}

// Covers stored values below the first level, both zero and negative. They are repaired on reading
// instead of being passed on to the level lookup, where 0 has a meaning of its own.
class LevelManagerLowCurrentLevel : public LevelManagerTest,
                                    public ::testing::WithParamInterface<int> {};

TEST_P(LevelManagerLowCurrentLevel, IsReadAsOneWithAWarningNamingTheValue) {
    const std::string stored = std::to_string(GetParam());
    engine::Prefs::SetString("LevelData", "{\"currentLevel\":" + stored + "}");
    LevelManager* levels = StartManagers();
    EXPECT_EQ(levels->GetCurrentLevel(), 1);
    // The blank after the number makes the match exact: "currentLevel 0 " is not found in a
    // message about some longer number that merely begins with 0.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "currentLevel " + stored + " "));
}

INSTANTIATE_TEST_SUITE_P(Values, LevelManagerLowCurrentLevel, ::testing::Values(0, -3));

// Text that does not parse must not stop the game or be lost: a fresh record takes its place, and
// the old text moves to a key of its own.
TEST_F(LevelManagerTest, AnUnreadableRecordStartsAFreshOneWhoseFirstResultIsSavedAtOnce) {
    engine::Prefs::SetString("LevelData", "{broken");
    LevelManager* levels = StartManagers();
    // The store's record, repaired: the unreadable text is kept below.
    EXPECT_EQ(DataManager::Instance()->GetData<LevelData>(), levels->levelData);
    EXPECT_EQ(levels->GetCurrentLevel(), 1);
    ASSERT_EQ(levels->levelData->levelDict.size(), 1u) << "a fresh record holds level 1";
    EXPECT_EQ(levels->levelData->levelDict.count(1), 1u);
    EXPECT_EQ(engine::Prefs::GetString("LevelData.corrupt"), "{broken");

    levels->ReportGameResult(1, true, 3);
    // Traced from the fresh record: the win of level 1 moves the current level from 1 to 2, adds
    // one play and stores the three stars.
    EXPECT_EQ(StoredLevelData(),
              R"({"currentLevel":2,"levelDict":{"1":{"playCount":1,"starCount":3}}})");
    // Checked again after the save, since writing the repaired record must leave the kept text
    // alone.
    EXPECT_EQ(engine::Prefs::GetString("LevelData.corrupt"), "{broken");
}

TEST_F(LevelManagerTest, AMissingLevelFileIsLoggedAndLeavesAnEmptyList) {
    // Replaces the engine that SetUp made. It has to come before StartManagers, as managers
    // started earlier would belong to the previous engine.
    UseResources(std::string(TUMBLIX_FIXTURES_DIR) + "/no-such-folder");
    // StartManagers also expects readiness, so a failed load still has to end in a ready manager
    // with an empty list; otherwise whatever waits for it would hang.
    LevelManager* levels = StartManagers();
    EXPECT_TRUE(levels->levelInfoList.empty());
    EXPECT_EQ(levels->GetMaxLevel(), 0);
    EXPECT_EQ(levels->GetLevelInfo(0), nullptr);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "LevelManager :: LoadData :: Exception --> "));
}

struct Report {
    std::int32_t level;
    bool isSucceed;
    std::int32_t starCount;
};

// One row of the result table: a start level, the results reported from there, and the state
// expected once all of them are in.
struct ResultCase {
    const char* label;
    std::int32_t startLevel;
    std::vector<Report> reports;
    std::int32_t currentLevel;  // afterwards
    std::int32_t watched;       // the level whose score is checked
    std::int32_t playCount;
    std::int32_t starCount;
    std::vector<std::string> events;
    // GoogleTest finds this by argument-dependent lookup and prints the label in its messages;
    // without it the parameter would appear as a dump of raw bytes.
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.label; }
};

class LevelManagerResults : public LevelManagerTest,
                            public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelManagerResults, FollowTheRules) {
    const auto& c = GetParam();
    LevelManager* levels = StartManagers();
    // Sets the start in memory, which adds no play and logs no event, so the expected counts and
    // names come from the reported results alone.
    levels->SetLevel(c.startLevel);
    for (const Report& r : c.reports) levels->ReportGameResult(r.level, r.isSucceed, r.starCount);
    EXPECT_EQ(levels->GetCurrentLevel(), c.currentLevel);
    // GetLevelScoreData adds an entry for a level that has none, so it is read after the results,
    // where it cannot influence them.
    EXPECT_EQ(levels->GetLevelScoreData(c.watched).playCount, c.playCount);
    EXPECT_EQ(levels->GetLevelScoreData(c.watched).starCount, c.starCount);
    // Compares the full sequence, so a surplus, missing or misplaced event fails as well.
    EXPECT_EQ(events, c.events);
}

// Rules behind the rows: a win moves the current level on when it is the current level that was
// won (5 to 6), while wins of level 3 at 6 or of level 4 at 2 leave it. The best stars stay, so 3
// then 2 gives 3. Losses count a play too and log the same event name. Events go out up to level
// 150 and then for multiples of five: 151 is silent, 155 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelManagerResults,
    ::testing::Values(
        ResultCase{"win_current_level", 5, {{5, true, 2}}, 6, 5, 1, 2, {"LevelCompleted_5"}},
        ResultCase{"win_earlier_level_again",
                   5,
                   {{5, true, 2}, {3, true, 1}},
                   6,
                   3,
                   1,
                   1,
                   {"LevelCompleted_5", "LevelCompleted_3"}},
        ResultCase{
            "restart_counts_play_only", 2, {{2, false, 0}}, 2, 2, 1, 0, {"LevelCompleted_2"}},
        ResultCase{"restart_151_logs_nothing", 151, {{151, false, 0}}, 151, 151, 1, 0, {}},
        ResultCase{
            "restart_155_logs", 155, {{155, false, 0}}, 155, 155, 1, 0, {"LevelCompleted_155"}},
        ResultCase{"level_150_logs", 150, {{150, true, 3}}, 151, 150, 1, 3, {"LevelCompleted_150"}},
        ResultCase{"worse_stars_keep_the_best",
                   1,
                   {{1, true, 3}, {1, true, 2}},
                   2,
                   1,
                   2,
                   3,
                   {"LevelCompleted_1", "LevelCompleted_1"}},
        ResultCase{"better_stars_replace",
                   1,
                   {{1, true, 1}, {1, true, 3}},
                   2,
                   1,
                   2,
                   3,
                   {"LevelCompleted_1", "LevelCompleted_1"}},
        ResultCase{"win_of_a_later_level_does_not_move_current",
                   2,
                   {{4, true, 3}},
                   2,
                   4,
                   1,
                   3,
                   {"LevelCompleted_4"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelManagerTest, EveryResultIsSavedAtOnce) {
    LevelManager* levels = StartManagers();
    const int savesBefore = prefs->SaveCount();
    levels->ReportGameResult(1, true, 2);
    // One save per result, no more: counting from savesBefore leaves out the saves made while the
    // managers started.
    EXPECT_EQ(prefs->SaveCount(), savesBefore + 1);
    EXPECT_EQ(StoredLevelData(),
              R"({"currentLevel":2,"levelDict":{"1":{"playCount":1,"starCount":2}}})");
    // A loss is saved like a win. It adds an entry with one play and no stars and leaves the
    // current level at 2.
    levels->ReportGameResult(2, false, 0);
    EXPECT_EQ(prefs->SaveCount(), savesBefore + 2);
    EXPECT_EQ(StoredLevelData(),
              R"({"currentLevel":2,"levelDict":{"1":{"playCount":1,"starCount":2},)"
              R"("2":{"playCount":1,"starCount":0}}})");
}

TEST_F(LevelManagerTest, ReadingAScoreCreatesAnEntryThatAddsNoPlays) {
    LevelManager* levels = StartManagers();
    levels->ReportGameResult(1, true, 3);
    levels->ReportGameResult(1, false, 0);
    EXPECT_EQ(levels->GetTotalPlayCount(), 2);
    EXPECT_EQ(levels->GetLevelScoreData(5).playCount, 0);
    // The read above created this entry with zero plays. The total stays at 2, the win and the
    // loss of level 1, so looking at a score does not alter the statistics.
    EXPECT_EQ(levels->levelData->levelDict.count(5), 1u);
    EXPECT_EQ(levels->GetTotalPlayCount(), 2);
}

// Two limits at once: a single count stops at 2147483647 instead of wrapping to a negative number,
// and the sum of two such counts, 4294967294, needs the 64-bit total.
TEST_F(LevelManagerTest, PlayCountsAtTheTopStayThereAndTheirSumDoesNotOverflow) {
    engine::Prefs::SetString("LevelData", R"({"currentLevel":3,"levelDict":{)"
                                          R"("1":{"playCount":2147483647,"starCount":3},)"
                                          R"("2":{"playCount":2147483647,"starCount":3}}})");
    LevelManager* levels = StartManagers();
    levels->ReportGameResult(1, true, 3);
    EXPECT_EQ(levels->GetLevelScoreData(1).playCount, INT32_MAX);
    EXPECT_EQ(levels->GetTotalPlayCount(), 2 * static_cast<std::int64_t>(INT32_MAX));
}

TEST_F(LevelManagerTest, SetLevelChangesTheCurrentLevelWithoutSaving) {
    LevelManager* levels = StartManagers();
    const int savesBefore = prefs->SaveCount();
    levels->SetLevel(4);
    EXPECT_EQ(levels->GetCurrentLevel(), 4);
    // The new level lives in the record in memory until something else saves it, for example the
    // next reported result.
    EXPECT_EQ(prefs->SaveCount(), savesBefore);
    // The cheat component goes through the same level manager, so its change is visible through
    // the pointer already held here.
    auto* cheat = engine().CreateObject("Cheat")->AddComponent<tumblix::LevelCheat>();
    cheat->level = 2;
    cheat->SetLevel();
    EXPECT_EQ(levels->GetCurrentLevel(), 2);
}

TEST_F(LevelManagerTest, WinsTellTheLevelFinishedSubscribers) {
    LevelManager* levels = StartManagers();
    Finisher finisher;
    levels->AddDelegate(&finisher);
    // A null subscriber is accepted both when adding and when removing, and the results reported
    // in between must not trip over it.
    levels->AddDelegate(nullptr);
    levels->ReportGameResult(1, true, 3);
    levels->ReportGameResult(2, false, 0);
    // The loss of level 2 is missing on purpose: subscribers hear about wins, not about each
    // result.
    EXPECT_EQ(finisher.finished, std::vector<std::int32_t>{1});
    // The subscriber is a local object that the manager reaches by pointer, so it has to be
    // removed before it goes out of scope.
    levels->RemoveDelegate(&finisher);
    levels->RemoveDelegate(nullptr);
    levels->ReportGameResult(2, true, 3);
    EXPECT_EQ(finisher.finished, std::vector<std::int32_t>{1});
}

TEST_F(LevelManagerTest, SaveDataHandsAFreshRecordToTheStoreOnlyOnceReady) {
    LevelManager* levels = StartManagers();
    DataManager* store = DataManager::Instance();
    store->SetData<LevelData>(nullptr);  // the store lost its record
    // Not ready means the record may not have been loaded yet. Handing it over in that state could
    // replace stored progress with an empty record, so SaveData must leave the store as it is.
    levels->isReady = false;
    levels->SaveData();
    EXPECT_EQ(store->GetData<LevelData>(), nullptr);
    levels->isReady = true;
    // The pause event is what triggers the hand-over this time, and it takes effect during the
    // following tick.
    engine().PostPause(true);
    Tick();
    EXPECT_EQ(store->GetData<LevelData>(), levels->levelData);
    store->SaveData();
    // The record handed over has no level entries at all, unlike the fresh one made for unreadable
    // text, which holds level 1.
    EXPECT_EQ(StoredLevelData(), R"({"currentLevel":1,"levelDict":{}})");
}

class GameManagerTest : public LevelManagerTest {};

TEST_F(GameManagerTest, StartSetsTheFrameRateScreenAndTouchThenReady) {
    GameManager* game = GameManager::Instance();
    // Instance creates the manager, but its start runs with the next tick, so the settings below
    // may not be relied on before then.
    EXPECT_FALSE(game->IsReady());
    Tick();
    EXPECT_TRUE(game->IsReady());
    EXPECT_EQ(engine::App::TargetFrameRate(), 60);
    EXPECT_EQ(engine::App::SleepTimeout(), engine::App::NeverSleep);
    EXPECT_FALSE(engine::App::MultiTouchEnabled());
}

struct SelectCase {
    const char* label;
    std::int32_t currentLevel;
    std::int32_t requested;
    std::int32_t selected;  // 0: none
    friend void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.label; }
};

class GameManagerSelect : public GameManagerTest,
                          public ::testing::WithParamInterface<SelectCase> {};

// Covers how a requested id becomes a record: 0 takes the current level, an id above the last
// level falls back to the last one, and a negative id selects nothing.
TEST_P(GameManagerSelect, PicksTheRecord) {
    LevelManager* levels = StartManagers();
    levels->SetLevel(GetParam().currentLevel);
    GameManager* game = GameManager::Instance();
    game->SelectLevel(GetParam().requested);
    if (GetParam().selected == 0) {
        EXPECT_EQ(game->selectedLevel, nullptr);
    } else {
        ASSERT_NE(game->selectedLevel, nullptr);
        EXPECT_EQ(game->selectedLevel->Id, GetParam().selected);
        // Equal addresses mean the selection points into the level list, so removing levels
        // afterwards could leave it dangling. Tests that thin out the list do so before selecting.
        EXPECT_EQ(game->selectedLevel, levels->GetLevelInfo(GetParam().selected))
            << "a record of the level list, not a copy";
    }
}

// With six levels, a current level of 7 and a request for 40 both end at 6, while -1 gives none
// and does not fall back to the current level.
INSTANTIATE_TEST_SUITE_P(Table, GameManagerSelect,
                         ::testing::Values(SelectCase{"current", 3, 0, 3},
                                           SelectCase{"explicit", 3, 5, 5},
                                           SelectCase{"current_past_the_end", 7, 0, 6},
                                           SelectCase{"id_past_the_end", 2, 40, 6},
                                           SelectCase{"negative_id", 2, -1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameManagerTest, ALevelLeftOutOfTheListSelectsTheNextOne) {
    LevelManager* levels = StartManagers();
    // Levels 3 and 4 were skipped by the loader as broken.
    std::erase_if(levels->levelInfoList,
                  [](const auto& level) { return level.Id == 3 || level.Id == 4; });
    // The list is now 1, 2, 5, 6. Level 3 has no record, so the search goes upwards past 4 and
    // stops at 5.
    levels->SetLevel(3);
    GameManager* game = GameManager::Instance();
    game->SelectLevel(0);
    ASSERT_NE(game->selectedLevel, nullptr);
    EXPECT_EQ(game->selectedLevel->Id, 5);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "there is no level 3; selecting level 5"));
}

// Levels the loader skipped (left out of the list): Next plays the next playable level, and
// winning it moves the current level on, past every skipped one.
struct SkippedCase {
    const char* label;
    std::vector<std::int32_t> skipped;  // ids taken out of the six levels of the fixture
    std::int32_t startLevel;            // the stored current level
    std::vector<std::int32_t> played;   // the levels Next selects, each then won
    std::int32_t currentLevel;          // afterwards
    friend void PrintTo(const SkippedCase& c, std::ostream* os) { *os << c.label; }
};

class SkippedLevels : public GameManagerTest, public ::testing::WithParamInterface<SkippedCase> {};

TEST_P(SkippedLevels, NextGivesTheNextPlayableLevelAndProgressFollows) {
    const SkippedCase& c = GetParam();
    LevelManager* levels = StartManagers();
    std::erase_if(levels->levelInfoList, [&](const auto& level) {
        return std::find(c.skipped.begin(), c.skipped.end(), level.Id) != c.skipped.end();
    });
    levels->SetLevel(c.startLevel);
    GameManager* game = GameManager::Instance();
    std::vector<std::int32_t> played;
    // Selecting and winning alternate, because the next selection depends on the current level
    // that the previous win left behind.
    for (std::size_t i = 0; i < c.played.size(); ++i) {
        game->SelectLevel(0);
        ASSERT_NE(game->selectedLevel, nullptr) << "step " << i;
        played.push_back(game->selectedLevel->Id);
        levels->ReportGameResult(game->selectedLevel->Id, true, 3);
    }
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(levels->GetCurrentLevel(), c.currentLevel);
    EXPECT_NE(StoredLevelData().find("\"currentLevel\":" + std::to_string(c.currentLevel)),
              std::string::npos)
        << "saved with the result";
}

// With level 3 skipped, winning 2 moves the current level straight to 4. If 3 is itself the stored
// level, Next plays 4 and winning it still counts as progress, although 4 is not the stored
// number. With 6 skipped, winning 5 leaves 6 as the current level although it has no record.
INSTANTIATE_TEST_SUITE_P(
    Table, SkippedLevels,
    ::testing::Values(SkippedCase{"none_skipped", {}, 2, {2, 3}, 4},
                      SkippedCase{"win_before_a_skipped_level", {3}, 2, {2, 4, 5}, 6},
                      SkippedCase{"stored_current_level_is_skipped", {3}, 3, {4, 5}, 6},
                      SkippedCase{"two_skipped_in_a_row", {3, 4}, 2, {2, 5}, 6},
                      SkippedCase{"the_last_level_is_skipped", {6}, 4, {4, 5}, 6}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameManagerTest, LevelInfoOfACurrentLevelPastTheEndIsNone) {
    LevelManager* levels = StartManagers();
    levels->SetLevel(7);
    // The lookup does not fall back to the last level; that is done by SelectLevel, which turns a
    // current level of 7 into level 6.
    EXPECT_EQ(levels->GetLevelInfo(0), nullptr);
    EXPECT_FALSE(levels->IsLevelPassed(8));
}

TEST_F(GameManagerTest, NoLevelListSelectsNone) {
    UseResources(std::string(TUMBLIX_FIXTURES_DIR) + "/no-such-folder");
    StartManagers();
    GameManager* game = GameManager::Instance();
    game->SelectLevel(0);
    EXPECT_EQ(game->selectedLevel, nullptr);
}

}  // namespace

namespace {

struct AddCase {
    std::int32_t start, amount, result;
};

class SaturatingAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(SaturatingAdd, StopsAtTheBoundsOfTheType) {
    std::int32_t counter = GetParam().start;
    // The counter is changed in place through a reference, so the start value is copied into a
    // local first.
    tumblix::SaturatingCounter::Add(counter, GetParam().amount);
    EXPECT_EQ(counter, GetParam().result);
}

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();

// Covers plain sums, sums that land exactly on a bound, and sums that would pass it. The last row
// joins both extremes, -2147483648 + 2147483647 = -1, which fits and so must not be clamped.
INSTANTIATE_TEST_SUITE_P(Cases, SaturatingAdd,
                         ::testing::Values(AddCase{5, 3, 8}, AddCase{5, -8, -3},
                                           AddCase{kTop - 1, 1, kTop}, AddCase{kTop, 1, kTop},
                                           AddCase{kTop, kTop, kTop},
                                           AddCase{kBottom + 1, -1, kBottom},
                                           AddCase{kBottom, -1, kBottom},
                                           AddCase{kBottom, kTop, -1}));

}  // namespace
