#include "game/social/PlayFabManager.h"

#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "game/social/SocialManager.h"
#include "game/util/VelmoraUtilities.h"

namespace tumblix {

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // Also keeps the index in the loop below within the text.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // tolower() is undefined for negative values, which a plain char can hold for non-ASCII
        // text.
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(prefix[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// A stored id is kept when it looks like one this manager made; anything else is replaced.
bool IsLocalPlayerId(std::string_view id) {
    if (id.size() != static_cast<std::size_t>(PlayFabManager::kLocalIdLength)) return false;
    // Lower-case digits are refused as well, because MakeLocalPlayerId() writes only upper case.
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace

void PlayFabManager::OnStart() {
    StartRoutine(StartRoutineBody());
}

engine::Routine PlayFabManager::StartRoutineBody() {
    lastRetrievedServerTime = std::chrono::system_clock::now();
    if (playFabTitleId.empty()) engine::Log::Error(kTitleMissing);

    // Offline: the player id is this device's own, made once and kept.
    const std::string stored = engine::ReadStoredText(kPlayerIdKey, "", "PlayFabManager");
    if (IsLocalPlayerId(stored)) {
        playFabId = stored;
    } else {
        playFabId = MakeLocalPlayerId();
        if (engine::Prefs::HasKey(kPlayerIdKey)) {
            engine::RecoverUnreadable({.key = kPlayerIdKey,
                                       .who = "PlayFabManager",
                                       .operation = "Start",
                                       .why = "the stored player id is not one of ours; a new "
                                              "one is made"},
                                      playFabId);
        } else {
            engine::Prefs::SetString(kPlayerIdKey, playFabId);
            engine::Prefs::Save();
        }
    }
    // The name is only tested for presence; a number under its key is damage all the same.
    engine::ReadStoredText(kPlayerNameKey, "", "PlayFabManager");
    engine::Log::Info("PlayFabManager --> offline, local player id " + playFabId);
    SetManagerReady();

    co_await WaitForActivation();
    StartRoutine(SyncTimeWithServer());
    StartRoutine(NameNewPlayer());
    StartRoutine(CheckPlayerName());
}

engine::Routine PlayFabManager::NameNewPlayer() {
    // A display name can only be set on the service: offline the attempt waits for it, rather
    // than drawing names from the game's random generator that would go nowhere.
    co_await WaitForOnline();
    if (engine::Prefs::HasKey(kPlayerNameKey)) co_return;
    const engine::Ref<PlayFabManager> self(this);
    // If the first name is refused, one random player name is tried. That second call has no
    // callback, so a further refusal ends the attempts.
    UpdateDisplayName(VelmoraUtilities::GenerateNickName(), [self](bool success) {
        if (!success && self)
            self->UpdateDisplayName(VelmoraUtilities::GenerateRandomPlayerName(), nullptr);
    });
}

engine::Routine PlayFabManager::SyncTimeWithServer() {
    co_await WaitForOnline();
    // Reads the time at once when online, then every kServerTimeSyncPeriod seconds; the loop has
    // no exit of its own.
    while (true) {
        GetServerTimeImmediate(nullptr);
        co_await engine::WaitForSeconds(kServerTimeSyncPeriod);
    }
}

engine::Routine PlayFabManager::CheckPlayerName() {
    co_await engine::WaitForSeconds(kCheckPlayerNameDelay);
    co_await SocialManager::WaitForActivation();
    SocialManager* social = SocialManager::Instance();
    // The optional is tested before it is dereferenced. Case is ignored, so "player_17" matches
    // too, while "Player17" does not.
    if (social && social->IsLoggedIn() && playerName && !playerName->empty() &&
        StartsWithIgnoreCase(*playerName, "Player_")) {
        social->RequestMyDetails();
    }
}

void PlayFabManager::UpdateDisplayName(const std::string& displayName,
                                       const std::function<void(bool)>& callback) {
    // Offline: the name reaches no service; the line tells a maintainer what was asked.
    engine::Log::Info("PlayFabManager --> offline, display name not sent: " + displayName);
    // Runs before this method returns, so a callback may not count on anything the caller does
    // after the call.
    if (callback) callback(false);
}

std::string PlayFabManager::RandomString(int size) {
    std::string result;
    if (size <= 0) return result;
    // A generator of its own leaves the sequence of the game's random generator undisturbed.
    std::mt19937 random(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    result.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        // Scales a draw from 0 up to 1 to a letter index: 0.5 gives 13, which is 'N'. The cap
        // keeps a draw rounded up to 1.0 at 'Z'.
        const int index = std::min(25, static_cast<int>(unit(random) * 26.0));
        result += static_cast<char>('A' + index);
    }
    return result;
}

std::string PlayFabManager::MakeLocalPlayerId() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Digits 0 to 15 index kHex without reaching its terminating null. The result has the form
    // IsLocalPlayerId() accepts, so it is kept at the next start.
    for (int i = 0; i < kLocalIdLength; ++i) id += kHex[digit(device)];
    return id;
}

void PlayFabManager::GetTitleData(
    const std::function<void(const std::map<std::string, std::string>&)>& callback) {
    (void)callback;
}

void PlayFabManager::SendEvent(std::string_view eventName,
                               const std::map<std::string, std::string>& dict) {
    (void)eventName;
    (void)dict;
}

int PlayFabManager::DayOfYear(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // Fills the caller's own struct instead of the shared buffer that localtime() uses.
    localtime_r(&seconds, &local);
    // tm_yday counts from 0: 1 January gives 1, and 31 December of a leap year gives 366.
    return local.tm_yday + 1;
}

void PlayFabManager::GetServerTimeImmediate(const std::function<void(TimePoint)>& callback) {
    (void)callback;
    lastRetrievedServerTime = std::chrono::system_clock::now();
}

void PlayFabManager::SetManagerReady() {
    SingletonComponent<PlayFabManager>::SetManagerReady();
    onlineChanged_.Raise();
}

engine::WaitUntilSignalled PlayFabManager::WaitForOnline() {
    // Awaited by this manager's own routines, which end with it: `this` outlives the wait. Both
    // readings change only where onlineChanged_ is raised (IsOnline is constant offline).
    return engine::WaitUntilSignalled(onlineChanged_, [this] { return IsReady() && IsOnline(); });
}

}  // namespace tumblix
