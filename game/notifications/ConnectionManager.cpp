/*
 * Copies the reachability checker's status into currentState at each status change, acts when a
 * lost connection returns, and logs the state at intervals if logPeriod is positive. The listener
 * is set before the checks start and is replaced by an empty one in OnDestroy, because it captures
 * this object.
 */
#include "game/notifications/ConnectionManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/LogManager.h"
#include "services/reachability/Reachability.h"

namespace tumblix {

namespace {

using services::reachability::Reachability;

}  // namespace

void ConnectionManager::OnCreate() {
    SingletonComponent::OnCreate();
    auto checker = Reachability::Current();
    if (!checker) {
        engine::Log::Warning(
            "ConnectionManager --> no reachability checker is installed; the "
            "connection state stays PendingCheck");
        return;
    }
    checker->SetStatusChangedListener([this] { OnConnectionStatusChanged(); });
    checker->StartChecks();
}

void ConnectionManager::OnStart() {
    // A period of 0 or less at this point means the routine is not started, so raising the period
    // afterwards does not begin the events.
    if (logPeriod > 0.0f) StartRoutine(LogConnectionStatus());
    SetManagerReady();
}

void ConnectionManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    if (auto checker = Reachability::Current()) checker->SetStatusChangedListener({});
}

void ConnectionManager::OnConnectionStatusChanged() {
    auto checker = Reachability::Current();
    if (!checker) return;
    const ConnectionStatus now = checker->Status();
    // currentState still holds the previous status here, which is why it is assigned last. A
    // change from PendingCheck to Connected does not count as coming back online.
    if (now == ConnectionStatus::Connected && currentState == ConnectionStatus::NoDNSConnection) {
        LogManager::LogCustom(EVENT_CONNECTION_OFFLINE_TO_ONLINE);
        AdmobManager::Instance()->Initialize();
    }
    currentState = now;
}

engine::Routine ConnectionManager::LogConnectionStatus() {
    while (true) {
        // A period lowered to 0 or less while running pauses the events instead of sending
        // one every frame.
        if (logPeriod <= 0.0f) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::WaitForSeconds(logPeriod);
        // Emplacing into a map keeps an entry that is already there, so without clearing, later
        // events would repeat the first state.
        logDict.clear();
        logDict.emplace(PARAM_CONNECTION_STATE,
                        std::string(services::reachability::NetworkStatusName(currentState)));
        LogManager::LogCustom(EVENT_CONNECTION_STATUS, logDict);
    }
}

}  // namespace tumblix
