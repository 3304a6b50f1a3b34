#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "engine/json/Records.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/progress/LevelData.h"
#include "game/rewards/InventoryManager.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::CommonData;
using tumblix::DataManager;
using tumblix::LevelData;

// A record of the test's own, not flagged for upload.
class ProbeData : public tumblix::BaseData {
  public:
    // The defaults are neither zero nor empty, so a field missing from the stored text can be told
    // from one that was reset.
    int count = 7;
    std::string label = "fresh";
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(ProbeData, count), ENGINE_JSON_FIELD(ProbeData, label)};
    }
};

// Never registered.
class StrayData : public tumblix::BaseData {
  public:
    // No fields are needed, as the type serves only to test registration and lookups that must
    // fail.
    static constexpr auto Fields() { return std::tuple{}; }
};

// The text expected after one start, not that of an untouched record: sessionCount has gone from 0
// to 1 and isFirstInstall from false to true. It is compared as a whole, so the order of the
// fields and the way null and 0.0 are written count too.
constexpr const char* kFreshCommonData =
    R"({"totalPayment":0.0,"paymentCount":0,"sessionCount":1,"rateUsValue":0,)"
    R"("isFirstInstall":true,"isSoundEnabled":true,"isAdsRemoved":false,"lastRatedVersion":null,)"
    R"("Version":null,"isStoryPassed":false,"isFriendInvited":false,"isSharedOnFacebook":false,)"
    R"("isLikedOnFacebook":false,"lastShareDate":0,"isPlayerNameChanged":false,"tutorialInfoList":[]})";

// A memory store that keeps a copy of what each Save() committed: what a kill right after it
// would leave on disk.
class CommitCopyPrefs : public engine::MemoryPrefs {
  public:
    // The map is emptied first, so a key deleted since the last save does not linger in the copy.
    // Find can be dereferenced because its keys come straight from Keys().
    bool Save() override {
        committed.clear();
        for (const std::string& key : Keys()) committed.emplace(key, *Find(key));
        return MemoryPrefs::Save();
    }
    std::map<std::string, engine::PrefsValue> committed;
};

class DataManagerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        auto memory = std::make_unique<engine::MemoryPrefs>();
        prefs = memory.get();
        engine().ReplacePrefs(std::move(memory));
    }

    // The store on its own object with the game's two records and the probe registered; it
    // loads at the next frame.
    DataManager* CreateStore() {
        // Instance() makes the store when there is none yet. CommonData is not registered here
        // although tests read it, because the store brings that type itself. The other types must
        // be added before the next tick, which does the loading.
        DataManager* store = DataManager::Instance();
        store->AddDataType<LevelData>("LevelData");
        store->AddDataType<ProbeData>("ProbeData");
        return store;
    }
    DataManager* StartStore() {
        DataManager* store = CreateStore();
        Tick();
        return store;
    }
    // The fallback text makes a missing key differ from a key that holds an empty string.
    static std::string Stored(const char* key) { return engine::Prefs::GetString(key, "<none>"); }

    // Not owned, and valid only while the engine keeps that store. A test that installs another
    // one must use its own pointer.
    engine::MemoryPrefs* prefs = nullptr;
};

TEST_F(DataManagerTest, FreshInstallGivesDefaultsAndTheFirstSaveWritesEveryRecord) {
    DataManager* store = StartStore();
    ASSERT_TRUE(store->IsReady());
    // Checked before the first save, so a default record that was merely created in memory does
    // not show up as a key.
    EXPECT_TRUE(engine::Prefs::Keys().empty()) << "loading writes nothing";

    auto common = store->GetData<CommonData>();
    auto level = store->GetData<LevelData>();
    ASSERT_TRUE(common && level && store->GetData<ProbeData>());
    EXPECT_EQ(level->currentLevel, 1);
    // No SetData follows these changes: the save must pick them up from the shared object itself.
    common->sessionCount += 1;  // the start-up's changes, made on the held object
    common->isFirstInstall = true;

    store->SaveData();
    EXPECT_EQ(Stored("CommonData"), kFreshCommonData);
    EXPECT_EQ(Stored("LevelData"), R"({"currentLevel":1,"levelDict":{}})");
    EXPECT_EQ(Stored("ProbeData"), R"({"count":7,"label":"fresh"})");
    EXPECT_EQ(prefs->SaveCount(), 1) << "one flush per save";
}

TEST_F(DataManagerTest, GetDataHandsOutTheObjectTheStoreWrites) {
    DataManager* store = StartStore();
    // Asking for level 4 adds its entry to the dictionary, and the reference leads into the held
    // record, so setting the stars is enough. The number becomes the JSON key "4", with playCount
    // still at 0.
    store->GetData<LevelData>()->GetLevelScore(4).starCount = 2;
    store->SaveImmediate();
    EXPECT_EQ(Stored("LevelData"),
              R"({"currentLevel":1,"levelDict":{"4":{"playCount":0,"starCount":2}}})");
}

// Stored text for the general record and the two values expected from it; a field that the text
// does not name keeps its default, 0 sessions and sound on.
struct StoredCommonCase {
    const char* label;
    const char* stored;
    int sessionCount;
    bool isSoundEnabled;
    friend void PrintTo(const StoredCommonCase& c, std::ostream* os) { *os << c.label; }
};

class DataManagerStoredValues : public DataManagerTest,
                                public ::testing::WithParamInterface<StoredCommonCase> {};

TEST_P(DataManagerStoredValues, LoadAsRecordsWithTheConstructorDefaultsForMissingKeys) {
    engine::Prefs::SetString("CommonData", GetParam().stored);
    DataManager* store = StartStore();
    auto common = store->GetData<CommonData>();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->sessionCount, GetParam().sessionCount);
    EXPECT_EQ(common->isSoundEnabled, GetParam().isSoundEnabled);
    // Neither "null" nor an empty text counts as damage: both give a default record, with no error
    // line and no copy set aside.
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(engine::Prefs::HasKey("CommonData.corrupt"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataManagerStoredValues,
    ::testing::Values(StoredCommonCase{"null", "null", 0, true},
                      StoredCommonCase{"empty", "", 0, true},
                      StoredCommonCase{"no_sound_key", R"({"sessionCount":4})", 4, true},
                      StoredCommonCase{"sound_off", R"({"isSoundEnabled":false})", 0, false},
                      StoredCommonCase{"unknown_keys", R"({"sessionCount":2,"oldField":[1,2]})", 2,
                                       true}),
    [](const auto& info) { return std::string(info.param.label); });

struct RepairCase {
    const char* label;
    const char* storedKey;  // a key the store holds beside the unreadable record, or nullptr
    bool earlierInstall;    // whether that key shows that an earlier start paid the grant
    friend void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.label; }
};

class DataManagerRepair : public DataManagerTest,
                          public ::testing::WithParamInterface<RepairCase> {};

TEST_P(DataManagerRepair, AnUnreadableGeneralRecordIsKeptOnceAndReplacedByAFreshSavedOne) {
    const char* broken = R"({"sessionCount":4,"isFirstIn)";
    // The text breaks off inside a key, so it cannot be parsed and nothing in it, not even the
    // session count of 4, is carried over.
    engine::Prefs::SetString("CommonData", broken);
    if (GetParam().storedKey) {
        const std::string key = GetParam().storedKey;
        // Progress has to be a readable record, or it would be a second damaged one and no
        // evidence of an earlier start. The other keys need only be present with some text.
        if (key == "LevelData")
            engine::Prefs::SetString(key, R"({"currentLevel":2,"levelDict":{}})");
        else
            engine::Prefs::SetString(key, "70");
    }
    DataManager* store = StartStore();

    auto common = store->GetData<CommonData>();
    ASSERT_NE(common, nullptr) << "a fresh record takes the unreadable one's place";
    // Coins or progress show that the grant was paid, so the fresh record starts with the flag
    // true. A player id or language alone leaves it false, and the grant is still to come.
    EXPECT_EQ(common->isFirstInstall, GetParam().earlierInstall);
    EXPECT_EQ(Stored("CommonData.corrupt"), broken);
    EXPECT_NE(Stored("CommonData"), broken) << "the fresh record is saved at once";
    // Parses what was stored to show that it is valid JSON for this record; the values it puts
    // into the held object are not looked at again.
    EXPECT_NO_THROW(engine::json::ParseInto(Stored("CommonData"), *common));

    // The next start reads the repaired record: no error, no second copy.
    engine().Shutdown();
    // Clears the error that the first start logged, so the check below sees only what the second
    // start reports.
    log().Clear();
    StartStore();
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(engine::Prefs::HasKey("CommonData.corrupt.2"));
    EXPECT_EQ(Stored("CommonData.corrupt"), broken);
}

INSTANTIATE_TEST_SUITE_P(
    Installs, DataManagerRepair,
    ::testing::Values(RepairCase{"first_start", nullptr, false},
                      RepairCase{"coins_of_an_earlier_start", "Inventory_Coin", true},
                      RepairCase{"progress_of_an_earlier_start", "LevelData", true},
                      // Saved at start, before the grant: a kill between
                      // the two must not cost the grant.
                      RepairCase{"only_the_player_id", "PlayFabId", false},
                      RepairCase{"only_the_language", "SelectedLanguage", false}),
    [](const auto& info) { return std::string(info.param.label); });

// The general record read field by field, and the first-install grant paid once whatever the
// stored text is, when the store shows an earlier install (the coins of the grant).
struct CommonCase {
    const char* label;
    const char* stored;
    bool adsRemoved;    // read
    bool firstInstall;  // read
    bool kept;          // the raw text kept under "CommonData.corrupt"
    friend void PrintTo(const CommonCase& c, std::ostream* os) { *os << c.label; }
};

class DataManagerCommon : public DataManagerTest,
                          public ::testing::WithParamInterface<CommonCase> {};

TEST_P(DataManagerCommon, KeepsWhatCanBeReadAndNeverPaysTheGrantTwice) {
    const CommonCase& c = GetParam();
    engine::Prefs::SetString("CommonData", c.stored);
    engine::Prefs::SetInt("Inventory_Coin", 100);
    DataManager* store = StartStore();
    auto common = store->GetData<CommonData>();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->isAdsRemoved, c.adsRemoved);
    EXPECT_EQ(common->isFirstInstall, c.firstInstall);
    EXPECT_EQ(engine::Prefs::HasKey("CommonData.corrupt"), c.kept);
    if (c.kept) {
        EXPECT_EQ(Stored("CommonData.corrupt"), c.stored);
        // Saved at once with what could be read.
        CommonData saved;
        engine::json::ParseInto(Stored("CommonData"), saved);
        EXPECT_EQ(saved.isAdsRemoved, c.adsRemoved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataManagerCommon,
    ::testing::Values(
        CommonCase{"null_list_keeps_the_ads_removal",
                   R"({"isFirstInstall":true,"isAdsRemoved":true,"tutorialInfoList":null})", true,
                   true, true},
        CommonCase{
            "bad_tutorial_entry",
            R"({"isFirstInstall":true,"isAdsRemoved":true,"tutorialInfoList":[{"isCompleted":"y"}]})",
            true, true, true},
        CommonCase{"huge_session_count",
                   R"({"sessionCount":99999999999,"isFirstInstall":true,"isAdsRemoved":true})",
                   true, true, true},
        CommonCase{"null_text", "null", false, true, false},
        CommonCase{"empty_text", "", false, true, false},
        CommonCase{"without_the_flag", R"({"isAdsRemoved":true})", true, true, false},
        CommonCase{"truncated", R"({"isAdsRemoved":true,"isFirst)", false, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataManagerTest, AnotherUnreadableTextGoesBesideTheCopyKeptEarlier) {
    // The plain copy key is already taken, so the new damage goes to ".corrupt.2" and the earlier
    // copy stays as it was.
    engine::Prefs::SetString("LevelData.corrupt", "first damage");
    engine::Prefs::SetString("LevelData", "second damage");
    StartStore();
    EXPECT_EQ(Stored("LevelData.corrupt"), "first damage");
    EXPECT_EQ(Stored("LevelData.corrupt.2"), "second damage");
}

TEST_F(DataManagerTest, AMissingGeneralRecordBesideProgressPaysNoSecondGrant) {
    // The store skipped a general record it could not read (kept under its copy key).
    engine::Prefs::SetString("CommonData.corrupt", "00ff");
    engine::Prefs::SetString("LevelData", R"({"currentLevel":7,"levelDict":{}})");
    DataManager* store = StartStore();
    // Level 7 proves an earlier start, so the default record that fills the gap is marked as
    // already granted, even though there was no text to parse.
    EXPECT_TRUE(store->GetData<CommonData>()->isFirstInstall);
}

TEST_F(DataManagerTest, KeysThatNameNoFieldAreDroppedAtTheNextWrite) {
    // This covers both directions: "retired" names no field and disappears at the save, while the
    // missing label is written with its default, "fresh".
    engine::Prefs::SetString("ProbeData", R"({"count":3,"retired":true})");
    DataManager* store = StartStore();
    store->SaveData();
    EXPECT_EQ(Stored("ProbeData"), R"({"count":3,"label":"fresh"})");
}

struct UnreadableCase {
    const char* label;
    const char* stored;    // text stored under "LevelData"; null: the integer 5
    const char* logged;    // part of the failure's message in the error line
    const char* keptText;  // what the ".corrupt" copy holds
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.label; }
};

class DataManagerUnreadable : public DataManagerTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(DataManagerUnreadable, IsLoggedKeptAsACopyAndReplacedByDefaultsSavedAtOnce) {
    const auto& c = GetParam();
    if (c.stored) {
        engine::Prefs::SetString("LevelData", c.stored);
    } else {
        engine::Prefs::SetInt("LevelData", 5);
    }
    DataManager* store = StartStore();

    auto level = store->GetData<LevelData>();
    ASSERT_NE(level, nullptr) << "the record starts from its defaults";
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_TRUE(store->WasRecovered<LevelData>());
    EXPECT_FALSE(store->WasRecovered<ProbeData>());
    ASSERT_NE(store->GetData<CommonData>(), nullptr) << "the other records still load";
    const auto errors = log().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("DataManager :: LoadData :: Exception --> ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"LevelData.corrupt\""), std::string::npos) << errors[0];
    EXPECT_EQ(Stored("LevelData.corrupt"), c.keptText);
    // Saved at once: the next start meets the repaired record, not the error.
    EXPECT_EQ(prefs->SaveCount(), 1);
    EXPECT_EQ(Stored("LevelData"), R"({"currentLevel":1,"levelDict":{}})");
    engine().Shutdown();
    log().Clear();
    StartStore();
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(Stored("LevelData.corrupt"), c.keptText) << "the copy outlives the repair";
    EXPECT_FALSE(engine::Prefs::HasKey("LevelData.corrupt.2"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataManagerUnreadable,
    ::testing::Values(UnreadableCase{"truncated", R"({"currentLevel":3,"levelD)", "LevelData",
                                     R"({"currentLevel":3,"levelD)"},
                      UnreadableCase{"not_json", "currentLevel=3", "LevelData", "currentLevel=3"},
                      UnreadableCase{"wrong_type", R"({"currentLevel":"three"})", "currentLevel",
                                     R"({"currentLevel":"three"})"},
                      UnreadableCase{"a_number", nullptr, "LevelData", "5"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataManagerTest, ASaveBeforeTheStoreIsReadyWritesNothing) {
    engine::Prefs::SetString("LevelData", R"({"currentLevel":9,"levelDict":{}})");
    // One save up front gives a count to compare with, so that a later flush by the data store
    // would show.
    prefs->Save();
    const int savesBefore = prefs->SaveCount();
    DataManager* store = CreateStore();
    // A record handed over before the start must not reach the store early either.
    store->SetData<LevelData>(std::make_shared<LevelData>());
    store->SaveData();
    EXPECT_EQ(Stored("LevelData"), R"({"currentLevel":9,"levelDict":{}})");
    engine().PostPause(true);  // delivered before the store starts in the same frame
    Tick();
    ASSERT_TRUE(store->IsReady());
    EXPECT_EQ(prefs->SaveCount(), savesBefore);
    // Neither the early save nor the pause may add the other records, so the planted key is still
    // the only one.
    EXPECT_EQ(engine::Prefs::Keys(), std::vector<std::string>{"LevelData"});
    // The load wins over the record handed in earlier: the level is the stored 9, not the default
    // 1.
    EXPECT_EQ(store->GetData<LevelData>()->currentLevel, 9);
}

TEST_F(DataManagerTest, PauseAndQuitWriteTheRecordsOnceReady) {
    DataManager* store = StartStore();
    store->GetData<ProbeData>()->count = 11;
    // Pause and quit are only posted here; the Tick delivers them, and the save happens then. A
    // different count for each shows that both wrote.
    engine().PostPause(true);
    Tick();
    EXPECT_EQ(Stored("ProbeData"), R"({"count":11,"label":"fresh"})");
    store->GetData<ProbeData>()->count = 12;
    engine().PostQuit();
    Tick();
    EXPECT_EQ(Stored("ProbeData"), R"({"count":12,"label":"fresh"})");
}

TEST_F(DataManagerTest, RegistrationRules) {
    DataManager* store = CreateStore();
    // Type and key must each be unique: the first call repeats a type under a new key, the second
    // a key under a new type.
    EXPECT_THROW(store->AddDataType<LevelData>("LevelData2"), std::invalid_argument);
    EXPECT_THROW(store->AddDataType<StrayData>("LevelData"), std::invalid_argument);
    Tick();
    EXPECT_EQ(store->GetData<StrayData>(), nullptr) << "never registered";
    store->SetData<StrayData>(std::make_shared<StrayData>());  // ignored
    EXPECT_EQ(store->GetData<StrayData>(), nullptr);

    // The two failures differ: an unregistered type gives null, while one registered after the
    // load has no loaded slot and throws.
    store->AddDataType<StrayData>("Late");
    EXPECT_THROW(store->GetData<StrayData>(), std::out_of_range) << "registered after the load";
}

TEST_F(DataManagerTest, SetDataReplacesTheHeldRecord) {
    DataManager* store = StartStore();
    auto replacement = std::make_shared<ProbeData>();
    replacement->label = "replaced";
    store->SetData<ProbeData>(replacement);
    // Compares pointers, so the store must hold the very object it was given and not a copy.
    EXPECT_EQ(store->GetData<ProbeData>(), replacement);
    store->SaveData();
    EXPECT_EQ(Stored("ProbeData"), R"({"count":7,"label":"replaced"})");
}

TEST_F(DataManagerTest, UploadPairsHoldOnlyTheFlaggedRecordRefreshedOnEverySave) {
    DataManager* store = StartStore();
    // There is no list at all before the first save, which is not the same as an empty one.
    EXPECT_FALSE(store->playfabParameters().has_value());
    store->SaveData();
    ASSERT_TRUE(store->playfabParameters().has_value());
    // The list is flat, name followed by text, so a size of 2 means one record out of the three
    // held.
    ASSERT_EQ(store->playfabParameters()->size(), 2u);
    EXPECT_EQ((*store->playfabParameters())[0], "CommonData");
    EXPECT_EQ((*store->playfabParameters())[1], Stored("CommonData"));
    store->GetData<CommonData>()->sessionCount = 5;
    store->SaveData();
    EXPECT_EQ((*store->playfabParameters())[1], Stored("CommonData"));
}

TEST_F(DataManagerTest, UploadHookRunsAfterSixtySecondsThenEveryHundredTwenty) {
    DataManager* store = StartStore();
    // The clock adds up over the steps: 59.9 s gives no run, 60.1 s the first, 179.9 s still one,
    // and 180.1 s the second, since 60 + 120 = 180.
    AdvanceSeconds(59.9);
    EXPECT_EQ(store->uploadHookRuns(), 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(store->uploadHookRuns(), 1);
    AdvanceSeconds(119.8);
    EXPECT_EQ(store->uploadHookRuns(), 1);
    AdvanceSeconds(0.2);
    EXPECT_EQ(store->uploadHookRuns(), 2);
    EXPECT_EQ(prefs->SaveCount(), 0) << "the hook writes nothing";
}

TEST(CommonDataTutorials, CompletingTwiceKeepsOneCompletedEntry) {
    CommonData common;
    EXPECT_FALSE(common.IsTutorialCompleted(tumblix::TutorialType::Starter));
    common.CompleteTutorial(tumblix::TutorialType::Starter);
    common.CompleteTutorial(tumblix::TutorialType::Starter);
    ASSERT_EQ(common.tutorialInfoList.size(), 1u);
    EXPECT_TRUE(common.tutorialInfoList[0].isCompleted);
    EXPECT_TRUE(common.IsTutorialCompleted(tumblix::TutorialType::Starter));
}

TEST(CommonDataTutorials, AnUncompletedEntryIsNotCompleted) {
    CommonData common;
    // The entry names the tutorial but leaves isCompleted at false, so finding an entry is not
    // enough to count as completed. Completing it then updates this entry and adds no second one.
    common.tutorialInfoList.push_back({.tutorialType = tumblix::TutorialType::Starter});
    EXPECT_FALSE(common.IsTutorialCompleted(tumblix::TutorialType::Starter));
    common.CompleteTutorial(tumblix::TutorialType::Starter);
    EXPECT_EQ(common.tutorialInfoList.size(), 1u);
    EXPECT_TRUE(common.IsTutorialCompleted(tumblix::TutorialType::Starter));
}

TEST_F(DataManagerTest, SaveImmediateCommitsTheRecordsAndTheInventoryInOneSave) {
    auto copying = std::make_unique<CommitCopyPrefs>();
    CommitCopyPrefs* store = copying.get();
    engine().ReplacePrefs(std::move(copying));
    DataManager* data = CreateStore();
    tumblix::InventoryManager* inventory = tumblix::InventoryManager::Instance();
    inventory->AddInventoryItem(tumblix::InventoryItem(tumblix::InventoryItemType::Coin, 1000));
    Tick();
    ASSERT_TRUE(data->IsReady() && inventory->IsReady());

    // The first-install grant: coins in the inventory, the flag in the general record.
    inventory->IncreaseInventoryItem(tumblix::InventoryItemType::Coin, 100);
    data->GetData<CommonData>()->isFirstInstall = true;
    data->SaveImmediate();

    ASSERT_TRUE(store->committed.count("CommonData"));
    EXPECT_NE(
        std::get<std::string>(store->committed.at("CommonData")).find("\"isFirstInstall\":true"),
        std::string::npos);
    ASSERT_TRUE(store->committed.count("Inventory_Coin")) << "the coins are committed too";
    EXPECT_EQ(std::get<int>(store->committed.at("Inventory_Coin")), 100);
    EXPECT_TRUE(store->committed.count("LevelData"));
}

}  // namespace

// A store written by the earlier build, whose writer built the document and dumped it: the
// records read from it and written back by this build's direct writer are the same bytes (the
// long history with its reserve of spaces taken out), so either build reads what the other
// wrote. Values cover every field form the records use (a long history, text with quotes and
// non-ASCII, nulls, floats, lists, maps).
TEST_F(DataManagerTest, AStoreWrittenByTheDocumentWriterReadsAndIsWrittenBackTheSame) {
    LevelData level;
    level.currentLevel = 3001;
    for (int id = 1; id <= 3000; ++id)
        level.levelDict[id] = {.playCount = id % 9 + 1, .starCount = id % 4};
    CommonData common;
    common.totalPayment = 4.99f;
    common.sessionCount = 812;
    common.isFirstInstall = true;
    common.isSoundEnabled = false;
    common.lastRatedVersion = "1.4 \"beta\" ünï";
    common.CompleteTutorial(tumblix::TutorialType::Starter);
    ProbeData probe;
    probe.count = -40;
    probe.label = "tab\there\\ \x01";
    const std::map<std::string, std::string> written = {
        {"LevelData", engine::json::WriteText(engine::json::ToJson(level))},
        {"CommonData", engine::json::WriteText(engine::json::ToJson(common))},
        {"ProbeData", engine::json::WriteText(engine::json::ToJson(probe))},
    };
    for (const auto& [key, text] : written) engine::Prefs::SetString(key, text);

    DataManager* store = StartStore();
    ASSERT_TRUE(store->IsReady());
    EXPECT_EQ(store->GetData<LevelData>()->levelDict.size(), 3000u);
    EXPECT_EQ(store->GetData<CommonData>()->lastRatedVersion, common.lastRatedVersion);
    // Rewrite every record: nothing the store holds changes by a byte but the spaces.
    for (const auto& [key, text] : written) engine::Prefs::SetString(key, "");
    store->SaveImmediate();
    for (const auto& [key, text] : written) {
        std::string stored = Stored(key.c_str());
        if (key == "LevelData") {
            // The earlier build reads the padded text and writes it back as its own bytes.
            EXPECT_NE(stored, text) << "a long history keeps a reserve";
            EXPECT_EQ(engine::json::WriteText(engine::json::ParseText(stored)), text);
            std::erase(stored, ' ');
        }
        EXPECT_EQ(stored, text) << key;
    }
}

// A long history read at a start from the text this build stored, its reserve partly taken up:
// the first save writes back the very text read, and a new level's win after it keeps the
// length (the store overwrites the value in place).
TEST_F(DataManagerTest, ALongHistoryKeepsTheStoredLengthAcrossAStart) {
    LevelData level;
    for (int id = 1; id <= 3000; ++id) level.levelDict[id] = {.playCount = 1, .starCount = 2};
    level.JsonText();
    for (int id = 3001; id <= 3010; ++id) level.levelDict[id] = {.playCount = 1, .starCount = 3};
    level.currentLevel = 3011;
    const std::string text = level.JsonText();
    engine::Prefs::SetString("LevelData", text);

    DataManager* store = StartStore();
    ASSERT_TRUE(store->SaveImmediate());
    EXPECT_EQ(Stored("LevelData"), text);
    auto read = store->GetData<LevelData>();
    read->levelDict[3011] = {.playCount = 1, .starCount = 1};
    read->currentLevel = 3012;
    ASSERT_TRUE(store->SaveImmediate());
    EXPECT_EQ(Stored("LevelData").size(), text.size());
}
