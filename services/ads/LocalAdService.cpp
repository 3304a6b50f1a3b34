/*
 * Makes house ads that all work from one state object, built in the constructor and handed to each
 * banner, interstitial and rewarded video. Settings, the fill draw, the play clock and the
 * full-screen ad now showing live there, so the setters and queries here only read or write that
 * state.
 */
#include "services/ads/LocalAdService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "services/ads/AdIdForm.h"
#include "services/ads/detail/HouseAdState.h"
#include "services/ads/detail/LocalBannerAd.h"
#include "services/ads/detail/LocalInterstitialAd.h"
#include "services/ads/detail/LocalRewardedAd.h"

namespace services::ads {

namespace {

// The most play a stored total may claim (ten years); more is damage, read as this bound.
constexpr float kMaxPlaySeconds = 10.0f * 365.0f * 24.0f * 3600.0f;

}  // namespace

LocalAdService::LocalAdService(engine::Engine& engine, const HouseAdSettings& settings)
    : state_(std::make_shared<detail::HouseAdState>()) {
    state_->engine = &engine;
    state_->settings = settings.Sanitized();
    // A negative seed wraps to a large unsigned value, which still gives a repeatable draw.
    state_->fillDraw.seed(static_cast<std::mt19937::result_type>(state_->settings.seed));
    // The frequency cap counts this install's play, across runs.
    state_->clockStart = engine.time().unscaledTime;
    state_->earlierPlaySeconds = engine::ReadStoredFloat(
        detail::HouseAdState::kPlaySecondsKey, 0.0f, 0.0f, kMaxPlaySeconds, "LocalAdService");
}

// Releases only the service's own reference; the state lives on while another shared_ptr holds it.
LocalAdService::~LocalAdService() = default;

// A malformed id is only logged: it is stored and the service still counts as initialized. A
// second call replaces the id and leaves the load count and any showing ad alone.
void LocalAdService::Initialize(const std::string& appId) {
    if (!AdIdForm::IsAppId(appId)) {
        engine::Log::Warning("LocalAdService --> app id \"" + appId +
                             "\" is not a publisher id, a tilde and ten digits");
    }
    state_->initialized = true;
    state_->appId = appId;
}

std::shared_ptr<IBannerAd> LocalAdService::CreateBanner(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    return std::make_shared<detail::LocalBannerAd>(state_, unitId, size, position);
}

std::shared_ptr<IInterstitialAd> LocalAdService::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<detail::LocalInterstitialAd>(state_, unitId);
}

std::shared_ptr<IRewardedAd> LocalAdService::CreateRewarded(const std::string& unitId) {
    return std::make_shared<detail::LocalRewardedAd>(state_, unitId);
}

void LocalAdService::SetAnsweredByScript(bool on) {
    state_->answeredByScript = on;
}

// Replaces any earlier function; whatever it captures must stay valid while the state holds it.
void LocalAdService::SetCountdownWords(std::function<std::string(int secondsLeft)> words) {
    state_->countdownWords = std::move(words);
}

// False means either that no full-screen ad is showing or that the ad itself returned false.
bool LocalAdService::Answer(std::string_view answer) {
    // Hold the ad: answering takes it off the screen, which drops the state's reference.
    const std::shared_ptr<detail::HouseFullScreenAd> ad = state_->onScreen;
    return ad ? ad->Answer(answer) : false;
}

bool LocalAdService::FullScreenAdShowing() const {
    return static_cast<bool>(state_->onScreen);
}

bool LocalAdService::IsInitialized() const {
    return state_->initialized;
}

const std::string& LocalAdService::appId() const {
    return state_->appId;
}

// These are the sanitized values: a fillRate of 1.5 reads back as 1, a rewardedSeconds of 0 as 1.
const HouseAdSettings& LocalAdService::settings() const {
    return state_->settings;
}

int LocalAdService::loadCount() const {
    return state_->loadCount;
}

}  // namespace services::ads
