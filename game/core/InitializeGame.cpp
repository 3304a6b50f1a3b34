#include "game/core/InitializeGame.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/App.h"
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
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/rewards/InventoryItem.h"
#include "game/rewards/InventoryManager.h"
#include "game/util/Constants.h"
#include "game/util/SaturatingCounter.h"

namespace tumblix {

namespace {

// Ticks (100 ns) from 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

std::optional<int>& FixedSeed() {
    static std::optional<int> seed;
    return seed;
}

// Seconds since the app started, whole (fraction cut off), in decimal.
std::string WholeSecondsSinceStart() {
    const double seconds = std::floor(engine::Time::realtimeSinceStartup());
    return std::to_string(static_cast<long long>(seconds < 0.0 ? 0.0 : seconds));
}

}  // namespace

void InitializeGame::SetFixedSeed(std::optional<int> seed) {
    FixedSeed() = seed;
}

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
    if (FixedSeed()) return *FixedSeed();
    return static_cast<int>(static_cast<std::uint32_t>(LocalTicks() & 0xffffffffLL));
}

void InitializeGame::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine InitializeGame::StartUp() {
    // 1-2: the random generator and the tween library.
    engine::Random::InitState(StartSeed());
    engine::Tweens::Init(engine::TweenSettings{.tweenersCapacity = kTweenCapacity,
                                               .sequencesCapacity = kSequenceCapacity,
                                               .recycleAllByDefault = true,
                                               .useSafeMode = true,
                                               .logLevel = engine::TweenLogLevel::ErrorsOnly});
    // 3: the connectivity monitor's log period is set here once the monitor is part of the game.

    // 4: the analytics loggers, GameAnalytics first.
    LogManager::AddLogger(std::make_shared<GameAnalyticsLogHelper>());
    LogManager::AddLogger(std::make_shared<FacebookLogHelper>());

    // 5: the record types, before the data store loads (the bonus record joins with the bonus
    // meter).
    DataManager::Instance()->AddDataType<LevelData>("LevelData");

    // 6: the data store.
    co_await DataManager::WaitForActivation();

    // 7-10: the session, the game manager, the coin item, the level manager.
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

    // 11: the inventory, then the level manager (the social manager is switched on after this
    // once it is part of the game).
    co_await InventoryManager::WaitForActivation();
    co_await LevelManager::WaitForActivation();

    // 13: the first-install grant.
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

    // 15-16: the ad settings provider and the current level (local notifications, pop-ups and
    // the bonus meter are switched on around these once they are part of the game).
    AdmobManager::Instance()->admobHelper = std::make_shared<AdmobHelper>();
    GameManager::Instance()->SelectLevel(0);

    isReady = true;
}

}  // namespace tumblix
