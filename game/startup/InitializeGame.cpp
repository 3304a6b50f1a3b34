#include "game/startup/InitializeGame.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdmobHelper.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/FacebookLogHelper.h"
#include "game/analytics/GameAnalyticsLogHelper.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "game/daily/DailyPuzzleData.h"
#include "game/daily/DailyPuzzleManager.h"
#include "game/notifications/ConnectionManager.h"
#include "game/notifications/MobileNotificationManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/InventoryItem.h"
#include "game/rewards/InventoryManager.h"
#include "game/social/SocialStartUp.h"
#include "game/util/Constants.h"
#include "game/util/SaturatingCounter.h"
#include "game/util/VelmoraConstants.h"

namespace tumblix {

namespace {

// Ticks (100 ns) from 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// Seconds since the app started, whole (fraction cut off), in decimal.
std::string WholeSecondsSinceStart() {
    const double seconds = std::floor(engine::Time::realtimeSinceStartup());
    return std::to_string(static_cast<long long>(seconds < 0.0 ? 0.0 : seconds));
}

}  // namespace

std::int64_t InitializeGame::LocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t offset = local.tm_gmtoff;  // seconds east of UTC, daylight saving included
    const std::int64_t sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
    return kTicksToUnixEpoch + (sinceEpoch * 10) + offset * kTicksPerSecond;
}

int InitializeGame::StartSeed() {
    if (const std::optional<int> fixed = GameRunDesc::Current().fixedSeed) return *fixed;
    return static_cast<int>(static_cast<std::uint32_t>(LocalTicks() & 0xffffffffLL));
}

void InitializeGame::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine InitializeGame::StartUp() {
    // The random generator (fixed seed or the clock) and the tween library's capacities. The
    // seed is logged so that a run that went wrong can be played again with --seed.
    const int seed = StartSeed();
    engine::Random::InitState(seed);
    engine::Log::Info("random seed " + std::to_string(seed), "InitializeGame");
    engine::Tweens::Init(engine::TweenSettings{.tweenersCapacity = kTweenCapacity,
                                               .sequencesCapacity = kSequenceCapacity,
                                               .recycleAllByDefault = true,
                                               .useSafeMode = true,
                                               .logLevel = engine::TweenLogLevel::ErrorsOnly});
    // The connectivity monitor logs its state every 30 seconds.
    ConnectionManager::Instance()->logPeriod = kConnectionLogPeriod;

    // The analytics loggers, GameAnalytics first.
    LogManager::AddLogger(std::make_shared<GameAnalyticsLogHelper>());
    LogManager::AddLogger(std::make_shared<FacebookLogHelper>());

    // The record types the store must know before it loads.
    DataManager::Instance()->AddDataType<LevelData>(VelmoraConstants::DATA_KEY_LEVEL);
    DataManager::Instance()->AddDataType<BonusData>("BonusData");
    DataManager::Instance()->AddDataType<DailyPuzzleData>(DailyPuzzleData::kKey);

    // Wait for the data store to load.
    co_await DataManager::WaitForActivation();
    // The audio manager reads the sound switch from the data store when it starts.
    if (AudioManager::IsManagerActive()) AudioManager::Instance()->SetEnabled(true);

    // Count the session, switch on the game manager, add the coin item, switch on the levels.
    const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>();
    if (common) {
        SaturatingCounter::Increment(common->sessionCount);
    } else {
        engine::Log::Error(
            "InitializeGame --> no general-state record; the session is not counted");
    }
    GameManager::Instance()->SetEnabled(true);
    InventoryManager::Instance()->AddInventoryItem(
        InventoryItem(InventoryItemType::Coin, Constants::COIN_MAX));
    LevelManager::Instance()->SetEnabled(true);

    // Wait for the inventory, then for the level manager.
    co_await InventoryManager::WaitForActivation();
    co_await LevelManager::WaitForActivation();

    // The social-network manager, with the game's links.
    SocialStartUp::SwitchOn();

    // The first start on this device: the welcome coins and the install-source event.
    if (common && !common->isFirstInstall) {
        InventoryManager::Instance()->IncreaseInventoryItem(InventoryItemType::Coin,
                                                            kFirstInstallCoins);
        const std::string installer = engine::App::InstallerPackageName();
        LogManager::LogCustom(
            LogConstants::EVENT_APP_DOWLOAD_SOURCE,
            LogParameters{{"InstallSource", installer.empty() ? kNoInstaller : installer},
                          {"InstallTarget", engine::App::Platform()},
                          {"Duration", WholeSecondsSinceStart()}});
        common->isFirstInstall = true;
        // The coins and the flag are committed together, so a kill cannot keep one alone.
        DataManager::Instance()->SaveImmediate();
    }

    // The reminders: cancelled now, scheduled when the player leaves.
    MobileNotificationManager::Instance()->SetEnabled(true);

    // The ad settings provider, then the current level.
    AdmobManager::Instance()->admobHelper = std::make_shared<AdmobHelper>();
    GameManager::Instance()->SelectLevel(0);

    // The pop-up manager, then the bonus manager.
    PopUpManager::Instance()->SetEnabled(true);
    BonusManager::Instance()->SetEnabled(true);
    // The daily puzzle's record, and today's board made ahead off the frame.
    DailyPuzzleManager::Instance()->SetEnabled(true);

    isReady = true;
}

}  // namespace tumblix
