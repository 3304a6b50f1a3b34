#pragma once

#include "engine/core/Routine.h"
#include "game/analytics/LogParameters.h"
#include "game/core/SingletonComponent.h"
#include "services/reachability/NetworkStatus.h"

namespace tumblix {

/// Watches internet reachability through the checker installed on the engine
/// (services::reachability::Reachability): a return from no connection to connected logs
/// "Connection_OfflineToOnline" and re-initialises the ads; every `logPeriod` seconds the last
/// status seen is logged as "ConnectionStatus". Main thread only.
class ConnectionManager final : public SingletonComponent<ConnectionManager> {
  public:
    using ConnectionStatus = services::reachability::NetworkStatus;
    static constexpr const char* EVENT_CONNECTION_OFFLINE_TO_ONLINE = "Connection_OfflineToOnline";
    static constexpr const char* EVENT_CONNECTION_STATUS = "ConnectionStatus";
    static constexpr const char* PARAM_CONNECTION_STATE = "ConnectionState";

    /// The status seen at the last change notification; default PendingCheck.
    ConnectionStatus currentState = ConnectionStatus::PendingCheck;
    /// Seconds between two status events; 0 or less when the manager starts switches them off.
    /// Read anew for every wait. The start-up sets 30.
    float logPeriod = 0.0f;
    /// Parameters of the status event, reused for every event.
    LogParameters logDict;

    /// Handler of the checker's status-change notification.
    void OnConnectionStatusChanged();
    /// The periodic status event, for as long as the manager exists.
    engine::Routine LogConnectionStatus();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace tumblix
