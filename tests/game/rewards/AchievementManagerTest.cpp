/*
 * Feeds inputs to the achievement manager and checks its records, its subscribers, the unlock log
 * and the stored JSON. Definitions come from files below a resource root and records from the
 * "AchievementData" preference; the manager joins them during the tick in Started, so both must be
 * in place before that call. An input is matched by kind and conditions, subscribers hear of each
 * match, and the helper does the counting. A completed record drops out of the matching. Two small
 * tests at the end cover the percentage and the parameter lookup without a manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/analytics/LogManager.h"
#include "game/rewards/AchievementHelper.h"
#include "game/rewards/AchievementInputs.h"
#include "game/rewards/AchievementManager.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::AchievementManager;
using tumblix::ActiveTask;
using tumblix::TaskInfo;
using tumblix::TaskParameter;
using tumblix::TaskTypes;
using Params = std::vector<std::string>;

// Records unlocks in the order they are reported. The ids are task ids as text, so task 9 appears
// as "9".
class Unlocks final : public tumblix::LoggerBase {
  public:
    Unlocks() : LoggerBase("Recorder") {}
    void LogUnlockAchievement(std::string_view achievement,
                              const tumblix::LogParameters*) override {
        ids.emplace_back(achievement);
    }
    std::vector<std::string> ids;
};

// Records which tasks were announced as changed. The subscribe hooks stay empty because Started
// attaches the object through AddDelegate.
class Changes final : public tumblix::IAchievementSubscriber {
  public:
    void Subscribe() override {}
    void CancelSubscribe() override {}
    void AchievementChanged(ActiveTask& task) override { ids.push_back(task.taskId); }
    std::vector<int> ids;
};

class AchievementManagerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override { UseResources(std::string(TUMBLIX_FIXTURES_DIR) + "/achievements"); }
    // The test's engine made again on the resources below `root`, with the unlock logger.
    void UseResources(const std::string& root) {
        Restart(tumblix::test::TestEngineDesc(root));
        // Runs after each restart with the same recorder, so a test that changes its resources
        // still reads one list.
        tumblix::LogManager::AddLogger(unlocks);
    }

    // The manager, with the counting helper unless `helper` is false, started.
    AchievementManager* Started(bool helper = true) {
        AchievementManager* manager = AchievementManager::Instance();
        // The helper has to be in place before the tick. Loading refreshes the records, and with a
        // helper a target of 0 completes right there: task 9 loads as completed with it and as
        // open without it.
        if (helper) manager->achievementHelper = std::make_shared<tumblix::AchievementHelper>();
        manager->AddDelegate(&changes);
        Tick();
        return manager;
    }
    // (taskId, currentValue, isCompleted) of every record.
    static std::vector<std::tuple<int, int, bool>> Records(const AchievementManager& manager) {
        std::vector<std::tuple<int, int, bool>> out;
        // Keeps the manager's own order, so the tests check the order of the records along with
        // their values.
        for (const ActiveTask& t : manager.activeTasks())
            out.emplace_back(t.taskId, t.currentValue, t.isCompleted);
        return out;
    }

    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
    Changes changes;
};

using Rows = std::vector<std::tuple<int, int, bool>>;

TEST_F(AchievementManagerTest, AFreshInstallHasAnOpenRecordPerDefinitionSavedInFileOrder) {
    AchievementManager* manager = Started(false);
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->taskList.size(), 3u);
    EXPECT_EQ(Records(*manager), (Rows{{7, 0, false}, {8, 0, false}, {9, 0, false}}));
    manager->SaveData();
    // Only these three fields are stored. Progress is left out; it can be worked out again from
    // the value and the target.
    EXPECT_EQ(engine::Prefs::GetString("AchievementData"),
              R"([{"taskId":7,"currentValue":0,"isCompleted":false},)"
              R"({"taskId":8,"currentValue":0,"isCompleted":false},)"
              R"({"taskId":9,"currentValue":0,"isCompleted":false}])");
}

TEST_F(AchievementManagerTest, TheStoredListGainsNewDefinitionsAndKeepsRemovedOnes) {
    engine::Prefs::SetString("AchievementData",
                             R"([{"taskId":5,"currentValue":4,"isCompleted":false},)"
                             R"({"taskId":8,"currentValue":1,"isCompleted":false}])");
    AchievementManager* manager = Started();
    // Stored records keep their places, 5 then 8, and definitions without a record are appended in
    // file order, 7 then 9. Task 8 keeps its stored count of 1.
    EXPECT_EQ(Records(*manager), (Rows{{5, 4, false}, {8, 1, false}, {7, 0, false}, {9, 0, true}}))
        << "a target of 0 is reached at once; the record of a removed definition stays";
    EXPECT_EQ(manager->GetActiveTask(5)->taskInfo, nullptr);
    manager->DataInputForTask(TaskTypes::LevelWon, 1, nullptr);
    EXPECT_EQ(manager->GetActiveTask(5)->currentValue, 4) << "no definition, no match";
}

TEST_F(AchievementManagerTest, InputsMatchByKindAndConditions) {
    struct Case {
        const char* name;
        TaskTypes type;
        // Optional, so that a case can pass no list at all, which reaches the manager as a null
        // pointer.
        std::optional<Params> parameters;
        std::vector<int> matched;
        bool wrongCount;
    };
    // Parameters are a flat list of name and value in turn, so {"x","1","p","v"} means x=1 and
    // p=v. Task 7 has no condition and matches each win; task 8 needs p=v. Task 9 completed on
    // loading and takes no part. An odd count is logged and then counts as no parameters, so task
    // 7 still matches.
    const Case cases[] = {
        {"no parameters", TaskTypes::LevelWon, std::nullopt, {7}, false},
        {"the condition's pair", TaskTypes::LevelWon, Params{"p", "v"}, {7, 8}, false},
        {"extra pairs are ignored", TaskTypes::LevelWon, Params{"x", "1", "p", "v"}, {7, 8}, false},
        {"another value", TaskTypes::LevelWon, Params{"p", "w"}, {7}, false},
        {"name differs in case", TaskTypes::LevelWon, Params{"P", "v"}, {7}, false},
        {"value differs in case", TaskTypes::LevelWon, Params{"p", "V"}, {7}, false},
        {"odd count", TaskTypes::LevelWon, Params{"p"}, {7}, true},
        {"a kind nobody counts", static_cast<TaskTypes>(99), Params{"p", "v"}, {}, false},
    };
    AchievementManager* manager = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.ids.clear();
        log().Clear();
        // The amount is 0, so matches are announced without adding to a count. No record
        // completes, and the cases can share one manager.
        manager->DataInputForTask(c.type, 0, c.parameters ? &*c.parameters : nullptr);
        EXPECT_EQ(changes.ids, c.matched);
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Wrong Parameter Count"), c.wrongCount);
    }
}

TEST_F(AchievementManagerTest, CountsReachTheTargetAndCompleteOnce) {
    AchievementManager* manager = Started();
    const Params gold{"p", "v"};
    // Task 8 has a target of 2 and task 7 of 3. Two wins with p=v complete task 8 and bring task 7
    // to 2; the third completes task 7 and leaves task 8 at 2.
    manager->DataInputForTask(TaskTypes::LevelWon, 1, &gold);
    manager->DataInputForTask(TaskTypes::LevelWon, 1, &gold);
    EXPECT_TRUE(manager->GetActiveTask(8)->isCompleted);
    EXPECT_FLOAT_EQ(manager->GetActiveTask(8)->progress, 100.0f);
    EXPECT_EQ(unlocks->ids, (std::vector<std::string>{"9", "8"})) << "9 has a target of 0";

    changes.ids.clear();
    manager->DataInputForTask(TaskTypes::LevelWon, 1, &gold);
    EXPECT_EQ(changes.ids, std::vector<int>{7}) << "a completed record takes no inputs";
    EXPECT_EQ(manager->GetActiveTask(8)->currentValue, 2);
    EXPECT_EQ(manager->GetActiveTask(7)->currentValue, 3);
    EXPECT_EQ(unlocks->ids, (std::vector<std::string>{"9", "8", "7"}));

    // A new start refreshes every record: no unlock is reported again.
    manager->SaveData();
    // Destroyed at once, so that Instance() inside Started makes a new manager, which reads its
    // records from the text just saved.
    engine().DestroyImmediate(manager->gameObject());
    unlocks->ids.clear();
    AchievementManager* again = Started();
    EXPECT_EQ(Records(*again), (Rows{{7, 3, true}, {8, 2, true}, {9, 0, true}}));
    EXPECT_TRUE(unlocks->ids.empty());
}

TEST_F(AchievementManagerTest, WithoutAHelperMatchesAreAnnouncedButNotCounted) {
    AchievementManager* manager = Started(false);
    manager->DataInputForTask(TaskTypes::LevelWon, 1, nullptr);
    // Matching and announcing belong to the manager and adding to the value belongs to the helper,
    // so the subscriber is called though the value stays 0.
    EXPECT_EQ(changes.ids, std::vector<int>{7});
    EXPECT_EQ(manager->GetActiveTask(7)->currentValue, 0);
}

TEST_F(AchievementManagerTest, SubscribersCanBeRemovedAndNullIsIgnored) {
    AchievementManager* manager = Started();
    // The null calls stand on both sides of the real removal, so neither may disturb the list of
    // subscribers.
    manager->AddDelegate(nullptr);
    manager->RemoveDelegate(&changes);
    manager->RemoveDelegate(nullptr);
    manager->DataInputForTask(TaskTypes::LevelWon, 1, nullptr);
    EXPECT_TRUE(changes.ids.empty());
}

TEST_F(AchievementManagerTest, SavingBeforeTheLoadLeavesTheStoredListAlone) {
    engine::Prefs::SetString("AchievementData", "[]");
    AchievementManager* manager = AchievementManager::Instance();
    // No tick has run since Instance(), so the manager has not loaded its records when it is asked
    // to save.
    manager->SaveData();
    EXPECT_EQ(engine::Prefs::GetString("AchievementData"), "[]");
}

TEST_F(AchievementManagerTest, BrokenFilesAreReportedAndTheManagerStillComesUp) {
    struct Case {
        const char* fixture;
        const char* stored;
        std::size_t definitions;
        bool keptAside;
    };
    // The first two cases break the definitions, which leaves no tasks and no records. The other
    // two break the stored list: all three definitions load with new records, and the old text is
    // kept under a second key. The last is valid JSON with text where a number belongs, and it is
    // refused as a whole list.
    const Case cases[] = {
        {"achievements-missing", nullptr, 0, false},
        {"achievements-malformed", nullptr, 0, false},
        {"achievements", "[{\"taskId\":7,", 3, true},
        {"achievements", R"([{"taskId":"seven"}])", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + (c.stored ? c.stored : "-"));
        UseResources(std::string(TUMBLIX_FIXTURES_DIR) + "/" + c.fixture);  // a fresh store
        if (c.stored) engine::Prefs::SetString("AchievementData", c.stored);
        // Cleared before the manager loads, so the error found below comes from this case.
        log().Clear();
        AchievementManager* manager = Started();
        EXPECT_TRUE(manager->IsReady());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "AchievementManager :: LoadData"));
        EXPECT_EQ(manager->taskList.size(), c.definitions);
        EXPECT_EQ(manager->activeTasks().size(), c.definitions);
        EXPECT_EQ(engine::Prefs::HasKey("AchievementData.corrupt"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(engine::Prefs::GetString("AchievementData.corrupt"), c.stored);
        }
        engine().DestroyImmediate(manager->gameObject());
    }
}

TEST_F(AchievementManagerTest, TheShippedDefinitionsCountTheGamesWins) {
    UseResources(std::string(TUMBLIX_SOURCE_DIR) + "/resources");
    AchievementManager* manager = Started();
    ASSERT_GE(manager->taskList.size(), 3u);
    // The arguments are the stars and whether an undo was made. The first win counts for tasks 1,
    // 2 and 3; the second, with two stars and an undo, counts for task 1 alone, which ends at 2.
    // The share counts for task 4.
    tumblix::AchievementInputs::LevelWon(3, false);
    tumblix::AchievementInputs::LevelWon(2, true);
    tumblix::AchievementInputs::GameShared("ShareSheet");
    EXPECT_EQ(Records(*manager), (Rows{{1, 2, false}, {2, 1, false}, {3, 1, true}, {4, 1, true}}));
    // The test makes no call to SaveData: the inputs themselves have written the store.
    EXPECT_EQ(engine::Prefs::GetString("AchievementData"),
              R"([{"taskId":1,"currentValue":2,"isCompleted":false},)"
              R"({"taskId":2,"currentValue":1,"isCompleted":false},)"
              R"({"taskId":3,"currentValue":1,"isCompleted":true},)"
              R"({"taskId":4,"currentValue":1,"isCompleted":true}])")
        << "saved at once";
}

TEST(ActiveTask, ProgressIsAPercentageOfTheTarget) {
    TaskInfo info{.taskId = 1, .taskType = TaskTypes::LevelWon, .target = 20};
    struct Case {
        int value;
        float progress;
        bool completed;
    };
    // Progress isn't capped: 30 against a target of 20 gives 150. Completion is set by the same
    // call, from 100 percent upwards.
    for (const Case c : {Case{5, 25.0f, false}, Case{20, 100.0f, true}, Case{30, 150.0f, true}}) {
        ActiveTask task{.taskId = 1, .currentValue = c.value, .taskInfo = &info};
        task.CalculateProgress();
        EXPECT_FLOAT_EQ(task.progress, c.progress);
        EXPECT_EQ(task.isCompleted, c.completed);
    }
}

TEST(TaskInfo, ParametersAreFoundByExactName) {
    const TaskInfo info{
        .taskParameters = {TaskParameter{"Stars", "3"}, TaskParameter{"Stars", "2"}}};
    ASSERT_NE(info.GetTaskParameter("Stars"), nullptr);
    // When a name occurs twice, the first entry wins.
    EXPECT_EQ(info.GetTaskParameter("Stars")->Value, "3");
    EXPECT_EQ(info.GetTaskParameter("stars"), nullptr);
}

}  // namespace
