#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ChangeSignal.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/util/VelmoraConstants.h"

namespace tumblix {

/// The player's online account. The game has no online service for it, so the manager comes up
/// offline: its player id is made locally once (16 hexadecimal digits, stored under
/// kPlayerIdKey) and kept from then on, the "server" time is the local clock, and display-name
/// updates report false. It is ready as soon as the id is known, so the loading screen's label
/// and the routines that wait for it go on. Main thread only.
class PlayFabManager final : public SingletonComponent<PlayFabManager> {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int PLAYFAB_DISPLAYNAME_MIN_LENGTH = 3;
    static constexpr int PLAYFAB_DISPLAYNAME_MAX_LENGTH = 25;
    static constexpr const char* kTitleMissing = "PlayfabTitle is not assigned!!!";
    /// Preferences key tested (never written) for a chosen display name.
    static constexpr const char* kPlayerNameKey = VelmoraConstants::PLAYERPREFS_PLAYERNAME;
    /// Preferences key of the locally made player id.
    static constexpr const char* kPlayerIdKey = "PlayFabId";
    /// Digits of a locally made player id.
    static constexpr int kLocalIdLength = 16;
    /// Seconds before the player name is checked.
    static constexpr float kCheckPlayerNameDelay = 10.0f;
    /// Seconds between two readings of the server time while online.
    static constexpr float kServerTimeSyncPeriod = 60.0f;

    /// Never true in this game (no online service).
    bool isOnline = false;
    /// The service's title id; a setting written before the manager starts.
    std::string playFabTitleId;
    /// The player's display name; nothing sets it in this game.
    std::optional<std::string> playerName;
    /// The last "server" time (the local clock).
    TimePoint lastRetrievedServerTime{};

    /// The player's id: empty until the manager started, then the local id.
    const std::string& PlayFabId() const { return playFabId; }
    bool IsOnline() const { return false; }
    /// Ordinal, case-sensitive equality with the player's id.
    bool IsMyPlayfabId(std::string_view pId) const { return pId == playFabId; }
    void SetPlayfabTitle(std::string title) { playFabTitleId = std::move(title); }
    /// Offline: logs the name it could not send and runs the callback with false, if given.
    void UpdateDisplayName(const std::string& displayName,
                           const std::function<void(bool)>& callback);
    /// No online service: these do nothing.
    void AuthenticateWithPlayFab() {}
    void LoginWithCustomId() {}
    void LoginWithFacebook() {}
    /// The app's identifier on this device: the local player id.
    std::string GetUniqueIdentifier() const { return playFabId; }
    /// `size` random capital letters from a generator seeded by the clock; empty for 0 or less.
    static std::string RandomString(int size);
    /// No title data offline: the callback is not run.
    void GetTitleData(
        const std::function<void(const std::map<std::string, std::string>&)>& callback);
    /// No online service: does nothing.
    static void SendEvent(std::string_view eventName,
                          const std::map<std::string, std::string>& dict);
    TimePoint GetServerTime() const { return lastRetrievedServerTime; }
    /// Day of the year (1 to 366) of the server time in local time.
    int GetServerTimeDayOfYear() const { return DayOfYear(lastRetrievedServerTime); }
    /// Day of the year (1 to 366) of `time` in local time.
    static int DayOfYear(TimePoint time);
    /// Reads the local clock into lastRetrievedServerTime; the callback is not run.
    void GetServerTimeImmediate(const std::function<void(TimePoint)>& callback);
    /// Holds once the manager is ready and online (never in this game). For this manager's own
    /// routines. The condition is asked again only when onlineChanged is raised (the manager
    /// becoming ready; the service's state, were there one), not every frame, so a waiting
    /// routine never keeps an idle window awake.
    engine::WaitUntilSignalled WaitForOnline();
    /// Raised when readiness or the online state changes.
    const engine::ChangeSignal& onlineChanged() const { return onlineChanged_; }
    /// Marks the manager ready and raises onlineChanged.
    void SetManagerReady() override;
    /// A new local player id: kLocalIdLength upper-case hexadecimal digits.
    static std::string MakeLocalPlayerId();

    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override;

  private:
    engine::Routine StartRoutineBody();
    engine::Routine SyncTimeWithServer();
    engine::Routine NameNewPlayer();
    engine::Routine CheckPlayerName();

    std::string playFabId;
    engine::ChangeSignal onlineChanged_;
};

}  // namespace tumblix
