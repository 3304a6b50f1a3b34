// The first scene as the app opens it: the start-up sequence with its managers, the
// first-install grant, the loading bar and the switch to "GameScene".

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/LogManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/InventoryManager.h"
#include "game/social/GooglePlayManager.h"
#include "game/social/PlayFabManager.h"
#include "game/social/SocialManager.h"
#include "game/startup/InitializeGame.h"
#include "game/startup/LoadingUI.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "services/facebook/FacebookAppEvents.h"
#include "services/facebook/FakeFacebookAppEvents.h"
#include "services/gameanalytics/FakeGameAnalytics.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// Runs the real start-up on an engine whose analytics, Facebook and ad services are fakes that
// record what they receive. A test that needs saved data or a GameRunDesc sets it up before the
// scene loads, because the start-up reads both on its way. Tests then call Start() to land on the
// ready state, or load the scene themselves when they must look at the frames before it.
class LoadingSceneTest : public EngineFixture {
  protected:
    LoadingSceneTest() : EngineFixture(TestEngineDesc(TUMBLIX_FIXTURES_DIR "/startup")) {}

    // The fakes go in before a scene is loaded, so the managers find them from their first frame.
    // Registering the scenes also has to come first, since Start() loads by name.
    void SetUp() override {
        services::gameanalytics::GameAnalytics::Install(engine(), gameAnalytics,
                                                        {.gameKey = "test"});
        services::facebook::FacebookAppEvents::Install(engine(), facebook);
        services::ads::AdService::Install(engine(), ads);
        GameContent::RegisterScenes();
    }

    // Opens the loading scene and runs until the start-up is ready.
    InitializeGame& Start() {
        // These checks are EXPECT because gtest's ASSERT macros return from a void function, and
        // this one returns a reference.
        EXPECT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
        InitializeGame* initializer = engine::FindObjectOfType<InitializeGame>();
        EXPECT_NE(initializer, nullptr);
        // The start-up spreads over several frames, so loading the scene is not enough. The wait
        // gives up after 5 seconds and then fails the test.
        EXPECT_TRUE(AdvanceUntil([&] { return initializer->isReady; }, 5.0));
        return *initializer;
    }
    // Quits (every manager saves) and destroys everything, as the end of a run.
    void EndRun() {
        engine().PostQuit();
        // The posted quit needs a frame to be handled. Shutting down without this tick would
        // destroy the managers before they had saved, and the next Start() would read old prefs.
        Tick();
        engine().Shutdown();
    }
    std::shared_ptr<CommonData> Common() { return DataManager::Instance()->GetData<CommonData>(); }
    int Coins() { return InventoryManager::Instance()->GetInventoryItem(InventoryItemType::Coin); }
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Held as shared pointers by the fixture as well, so a test can read or clear the recorded
    // calls after the services were installed, and across EndRun().
    std::shared_ptr<services::gameanalytics::FakeGameAnalytics> gameAnalytics =
        std::make_shared<services::gameanalytics::FakeGameAnalytics>();
    std::shared_ptr<services::facebook::FakeFacebookAppEvents> facebook =
        std::make_shared<services::facebook::FakeFacebookAppEvents>();
    std::shared_ptr<services::ads::FakeAdService> ads =
        std::make_shared<services::ads::FakeAdService>();
};

// Two runs over the same prefs: EndRun() destroys the objects but the stored values stay, so the
// second Start() sees a returning player. The grant, the session count and the download event are
// each compared between the runs.
TEST_F(LoadingSceneTest, AFreshInstallGetsItsGrantOnceAndTheSecondStartNothing) {
    Start();
    EXPECT_EQ(Coins(), InitializeGame::kFirstInstallCoins);
    // The flag reads true once the first start is over, which is also how the test below poses as
    // a player who already had the grant.
    EXPECT_TRUE(Common()->isFirstInstall);
    EXPECT_EQ(Common()->sessionCount, 1);
    EXPECT_EQ(Count(gameAnalytics->DesignIds(), "AppDownloadSource"), 1);
    // Asserted, not just expected, because front() on an empty list of events would be undefined.
    ASSERT_EQ(Count(facebook->AppEventNames(), "AppDownloadSource"), 1);
    const auto& event = facebook->events().front();
    ASSERT_EQ(event.name, "AppDownloadSource");
    ASSERT_TRUE(event.parameters.has_value());
    using Params = services::facebook::AppEventParameters;
    // The whole parameter list is compared, so an added, missing or renamed parameter fails here,
    // as does a duration sent as a number and not as text.
    EXPECT_EQ(*event.parameters, (Params{{"InstallSource", std::string("null")},
                                         {"InstallTarget", std::string("Linux")},
                                         {"Duration", std::string("0")}}));
    EndRun();
    // Spelled out as a key and a number, so a change to the storage key or to the grant's size
    // shows up here even if the code stays consistent with itself.
    EXPECT_EQ(engine::Prefs::GetInt("Inventory_Coin"), 100);

    // Without clearing, the event of the first run would still be counted and the check for zero
    // below would fail.
    gameAnalytics->Clear();
    facebook->Clear();
    Start();
    EXPECT_EQ(Coins(), 100) << "a second start grants nothing";
    EXPECT_EQ(Common()->sessionCount, 2);
    EXPECT_EQ(Count(facebook->AppEventNames(), "AppDownloadSource"), 0);
}

// 2147483647 is the largest 32-bit signed value, so counting this session as well would overflow.
// The start has to leave the number as it is.
TEST_F(LoadingSceneTest, ASessionCountAtTheTopStaysThere) {
    CommonData stored;
    stored.sessionCount = 2147483647;
    stored.isFirstInstall = true;
    // Written in the form the store itself reads, under the record's own name, before Start()
    // loads it.
    engine::Prefs::SetString("CommonData", engine::json::Write(stored));
    Start();
    EXPECT_EQ(Common()->sessionCount, 2147483647);
}

// The stored level 3 can reach selectedLevel only if the record is read back from prefs; a start
// that fell back to default data would select another level.
TEST_F(LoadingSceneTest, RecordsAreRegisteredBeforeTheStoreLoadsAndTheCurrentLevelIsSelected) {
    LevelData stored;
    stored.currentLevel = 3;
    engine::Prefs::SetString("LevelData", engine::json::Write(stored));
    Start();
    ASSERT_NE(GameManager::Instance()->selectedLevel, nullptr);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 3);
}

// Winning the last level moves currentLevel one past the end. Level 4 does not exist here, so the
// selection has to fall back to 3 and must not be null.
TEST_F(LoadingSceneTest, ProgressPastTheLastLevelOpensTheLastLevel) {
    LevelData stored;
    stored.currentLevel = 4;  // the fixture's file holds levels 1 to 3, all won
    engine::Prefs::SetString("LevelData", engine::json::Write(stored));
    Start();
    ASSERT_NE(GameManager::Instance()->selectedLevel, nullptr);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 3);
}

// Loads the scene directly, because Start() would run past the frames in question. The order to
// keep is data store, then GameManager, then LevelManager, each ready before the next is relied
// on.
TEST_F(LoadingSceneTest, TheSwitchedOffManagersStartOnlyWhenTheStartUpSwitchesThemOn) {
    ASSERT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
    EXPECT_FALSE(GameManager::Instance()->enabled());
    EXPECT_FALSE(LevelManager::Instance()->enabled());
    EXPECT_TRUE(DataManager::Instance()->enabled());
    // One frame is enough for the store but not for GameManager, which shows that the latter waits
    // for the former.
    Tick();
    EXPECT_TRUE(DataManager::Instance()->IsReady());
    EXPECT_FALSE(GameManager::Instance()->IsReady()) << "not before the store is ready";
    ASSERT_TRUE(AdvanceUntil([] { return LevelManager::Instance()->IsReady(); }));
    EXPECT_TRUE(GameManager::Instance()->enabled());
    EXPECT_TRUE(GameManager::Instance()->IsReady());
}

TEST_F(LoadingSceneTest, LoggersLibrariesAndTheAdProviderAreSetUp) {
    // Has to precede Start(), which reads the seed while starting up.
    GameRunDesc::Install(engine(), {.fixedSeed = 42});
    Start();
    std::vector<std::string> loggers;
    for (const auto& logger : LogManager::loggerList()) loggers.push_back(*logger->loggerName);
    // Compared as an ordered list, so the order of registration counts as well as the names.
    EXPECT_EQ(loggers, (std::vector<std::string>{"GameAnalytics", "Facebook"}));

    const engine::TweenSettings& tweens = engine::Tweens::Settings();
    EXPECT_EQ(tweens.tweenersCapacity, 200);
    EXPECT_EQ(tweens.sequencesCapacity, 50);
    EXPECT_TRUE(tweens.recycleAllByDefault);
    EXPECT_TRUE(tweens.useSafeMode);
    EXPECT_EQ(tweens.logLevel, engine::TweenLogLevel::ErrorsOnly);

    AdmobManager* adManager = AdmobManager::Instance();
    ASSERT_NE(adManager->admobHelper, nullptr);
    EXPECT_EQ(adManager->admobHelper->GetBannerAtPosition(), 1);
    // The ad manager may become ready later than the start-up itself, so it gets its own wait of
    // up to 5 seconds. The size check after it guards the index and shows that the provider was
    // initialised once.
    ASSERT_TRUE(AdvanceUntil([&] { return adManager->IsReady(); }, 5.0));
    ASSERT_EQ(ads->appIds.size(), 1u);
    EXPECT_EQ(ads->appIds[0], adManager->admobHelper->GetAdmobAppId());
}

TEST_F(LoadingSceneTest, AFixedSeedSeedsTheGeneratorAndOtherwiseTheClockDoes) {
    GameRunDesc::Install(engine(), {.fixedSeed = 42});
    EXPECT_EQ(InitializeGame::StartSeed(), 42);
    Start();
    engine::RandomState expected(42);
    // The first number drawn after the start equals the first of a fresh generator seeded with 42.
    // That holds only while nothing in the start-up draws a random number after seeding.
    EXPECT_EQ(engine::Random::State().NextUInt(), expected.NextUInt());

    // An empty description takes the fixed seed away again.
    GameRunDesc::Install(engine(), {});
    // The clock's ticks count 100 ns from the year 1 in local time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Undoes the tick conversion: 1e7 ticks make a second, 62135596800 seconds lie between the
    // year 1 and 1970, and tm_gmtoff turns local time into UTC. At UTC+2 with now = 1700000000,
    // the ticks give 63835604000 s; less 62135596800 is 1700007200, less 7200 is now again.
    const double seconds = static_cast<double>(InitializeGame::LocalTicks()) / 1e7 - 62135596800.0 -
                           static_cast<double>(local.tm_gmtoff);
    // The two clocks are read at different moments and std::time drops the fraction of a second,
    // hence the tolerance of 2 seconds.
    EXPECT_NEAR(seconds, static_cast<double>(now), 2.0);
}

// Covers the case where the start-up beats the bar: a single frame after readiness takes the bar
// to 100, though most of its duration is still left.
TEST_F(LoadingSceneTest, TheBarJumpsToFullWhenTheStartUpIsReadyFirstAndGameSceneFollows) {
    InitializeGame& initializer = Start();
    LoadingUI* screen = engine::FindObjectOfType<LoadingUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadingDuration, LoadingScene::kLoadingDuration);
    EXPECT_LT(engine::Time::realtimeSinceStartup(), 1.0f) << "ready well before 2 s";
    EXPECT_TRUE(initializer.isReady);
    Tick();
    EXPECT_EQ(screen->progressVal, 100);
    EXPECT_TRUE(screen->isFinished);
    EXPECT_EQ(screen->progressText->text(), "%100");
    EXPECT_FLOAT_EQ(screen->progessImage->fillAmount(), 1.0f);
    // The short limit of 0.1 s proves that the switch follows the jump and does not wait for the
    // loading duration to run out.
    EXPECT_TRUE(AdvanceUntil([] { return engine::Scenes::ActiveName() == "GameScene"; }, 0.1));
    EXPECT_EQ(Count(gameAnalytics->DesignIds(), "LoadingCompleted"), 1);
}

TEST_F(LoadingSceneTest, TheDescriptionsLoadingDurationReachesTheScreenNegativeMeansTwoSeconds) {
    // Zero is a real value and must come through as 0, not be taken as unset; only the negative
    // one becomes 2. No frame is run, so the duration must already be set when the scene has
    // loaded.
    for (const auto& [given, expected] :
         std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {0.5f, 0.5f}, {-1.0f, 2.0f}}) {
        GameRunDesc::Install(engine(), {.loadingDurationSeconds = given});
        ASSERT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
        LoadingUI* screen = engine::FindObjectOfType<LoadingUI>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->loadingDuration, expected) << given;
    }
}

TEST_F(LoadingSceneTest, LabelsShowTheVersionAndThePlayerIdOnceTheIdentityServiceIsReady) {
    ASSERT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
    LoadingUI* screen = engine::FindObjectOfType<LoadingUI>();
    ASSERT_NE(screen, nullptr);
    // Read before the first frame, while the label still holds its placeholder.
    EXPECT_EQ(screen->playerId->text(), "Player ID: -") << "the scene's text first";
    AdvanceFrames(3);
    EXPECT_EQ(screen->appVersion->text(), "Version: " + engine::App::Version());
    const std::string id = PlayFabManager::Instance()->PlayFabId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(screen->playerId->text(), "Player ID: " + id);
    // The id is stored under its key, so a later start can show the same player.
    EXPECT_EQ(engine::Prefs::GetString(PlayFabManager::kPlayerIdKey), id) << "kept for next time";
}

TEST_F(LoadingSceneTest, TheSocialManagerIsSwitchedOnAfterTheLevelManagerWithTheGamesLinks) {
    ASSERT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
    SocialManager* social = SocialManager::Instance();
    EXPECT_FALSE(social->enabled());
    ASSERT_TRUE(AdvanceUntil([] { return LevelManager::Instance()->IsReady(); }));
    // Checked in the very frame in which LevelManager turns ready; the social manager is switched
    // on in a later one, but before the start-up reports ready.
    EXPECT_FALSE(social->enabled()) << "not in the level manager's ready frame";
    InitializeGame* initializer = engine::FindObjectOfType<InitializeGame>();
    ASSERT_TRUE(AdvanceUntil([&] { return initializer->isReady; }, 5.0));
    EXPECT_TRUE(social->enabled());
    ASSERT_NE(social->socialHelper, nullptr);
    EXPECT_FALSE(social->socialHelper->GetAppDownloadLink().empty());
    EXPECT_FALSE(social->GOOGLE_PLAY_SHARER.empty());
    EXPECT_TRUE(AchievementManager::Instance()->IsReady());
    EXPECT_NE(AchievementManager::Instance()->achievementHelper, nullptr);
    EXPECT_TRUE(GooglePlayManager::Instance()->IsReady());
}

}  // namespace
}  // namespace tumblix::test
