/*
 * Requests, shows and renews the game's banner, interstitial and rewarded video through the
 * installed ad service. The start routine waits for the saved remove-ads state and a short delay,
 * then makes the first requests. From then on ad events drive the cycle: the handlers answer
 * waiting callbacks and start delayed routines that create the next ad. The interstitial callback
 * runs on close, or at once when nothing is shown; the rewarded one gets true from the reward and
 * false from a failed show. Two flags link the show calls with the handlers, so the order in which
 * they are set matters.
 */
#include "game/ads/AdmobManager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/ads/AdsRemovalStore.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LogVelmoraConstants.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdService.h"
#include "services/ads/AdSize.h"

namespace tumblix {

namespace {

using services::ads::AdEventArgs;
using services::ads::IInterstitialAd;
using services::ads::IRewardedAd;

/// The pacing's clock: unscaled, so that a slowed game does not stretch the quiet.
double Now() {
    return engine::Time::unscaledTimeAsDouble();
}

// A handler for an ad event that calls `handler` on the manager while it lives: the ad (and
// events it has queued) may outlive the manager.
template <class Sender, class Args>
auto Bind(AdmobManager* manager, void (AdmobManager::*handler)(Sender&, const Args&)) {
    engine::Ref<AdmobManager> self(manager);
    return [self, handler](Sender& sender, const Args& args) {
        if (AdmobManager* live = self.get()) (live->*handler)(sender, args);
    };
}

}  // namespace

void AdmobManager::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine AdmobManager::StartUp() {
    co_await DataManager::WaitForActivation();
    const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>();
    // Must be known before Initialize(), which skips the banner and interstitial requests when it
    // is true. A missing record counts as ads not removed.
    removeAds = common && common->isAdsRemoved;
    co_await engine::WaitForSeconds(kStartDelay);
    // Tested only after the delay, so the provider may be installed at any time up to then.
    // Leaving here skips SetManagerReady(), and whoever waits for activation keeps waiting.
    if (!admobHelper) {
        engine::Log::Error(kMissingHelperError);
        co_return;
    }
    Initialize();
    SetManagerReady();
}

// The provider is checked before the service, so a caller that gets a non-null result may use
// admobHelper without a test of its own. The service is looked up anew on each call, not cached.
std::shared_ptr<services::ads::IAdService> AdmobManager::Service(const char* operation) const {
    if (!admobHelper) {
        engine::Log::Error(kMissingHelperError);
        return nullptr;
    }
    std::shared_ptr<services::ads::IAdService> service = services::ads::AdService::Current();
    if (!service) {
        engine::Log::Error(std::string("AdmobManager :: ") + operation +
                           " :: no ad service is installed");
    }
    return service;
}

void AdmobManager::Initialize() {
    const std::shared_ptr<services::ads::IAdService> service = Service("Initialize");
    if (!service) return;
    service->Initialize(admobHelper->GetAdmobAppId());
    // Replaces the whole pacing object, so anything recorded on the earlier one is dropped. It
    // stands before the requests so that the provider's settings hold for the first ad.
    pacing = InterstitialPacing(admobHelper->GetInterstitialPacing());
    if (!removeAds) {
        if (admobHelper->EnableBanner()) RequestBanner();
        if (admobHelper->EnableInterstitial()) RequestInterstitial();
    }
    if (admobHelper->EnableRewardedVideo()) InitializeRewardedVideoAd();
}

// ---- banner ----

void AdmobManager::RequestBanner() {
    const std::shared_ptr<services::ads::IAdService> service = Service("RequestBanner");
    if (!service) return;
    const int number = admobHelper->GetBannerAtPosition();
    std::optional<services::ads::AdPosition> position = services::ads::AdPositionFromNumber(number);
    // A number outside the range costs only the placement, not the banner: 7, for example, gives
    // no position, is logged and becomes Bottom.
    if (!position) {
        engine::Log::Error("AdmobManager :: RequestBanner :: banner position " +
                           std::to_string(number) + " is not 0..6; the banner goes to the bottom");
        position = services::ads::AdPosition::Bottom;
    }
    if (bannerView) bannerView->Destroy();  // one banner on screen, never two
    bannerView = service->CreateBanner(admobHelper->GetAdmobBannerId(),
                                       services::ads::AdSize::SmartBanner(), *position);
    bannerView->LoadAd(services::ads::AdRequest{});
}

void AdmobManager::ShowBannerAd() {
    if (removeAds || !bannerView) return;
    bannerView->Show();
}

void AdmobManager::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdmobManager::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
}

// ---- interstitial ----

void AdmobManager::RequestInterstitial() {
    const std::shared_ptr<services::ads::IAdService> service = Service("RequestInterstitial");
    if (!service) return;
    // An interstitial on screen stays: its close still has to reach the waiting callback.
    if (interstitial && !isInterstitialShowed) interstitial->Destroy();
    interstitial = service->CreateInterstitial(admobHelper->GetAdmobInterstitialId());
    // Subscribed before the load and on a newly created ad, so each interstitial reports its close
    // to the handler once.
    interstitial->closed.Subscribe(Bind(this, &AdmobManager::HandleOnAdClosedInterstitial));
    interstitial->LoadAd(services::ads::AdRequest{});
}

engine::Routine AdmobManager::RequestInterstitialAfterSeconds(float sec) {
    co_await engine::WaitForSeconds(sec);
    RequestInterstitial();
}

void AdmobManager::ShowInterstitialAd(std::function<void()> callback) {
    // Stored before the test because both outcomes run it from the member: the close handler after
    // a show, or the call at the end when nothing can be shown.
    interstitialCallback = std::move(callback);
    if (!removeAds && interstitial && interstitial->IsLoaded()) {
        // The flag, the pacing and the callback are all in place before Show(), so a close event
        // raised during that call would already find them.
        isInterstitialShowed = true;
        pacing.InterstitialShown(Now());
        LogManager::LogCustom(LogVelmoraConstants::EVENT_INTERSTITIAL_AD_SHOW);
        interstitial->Show();
        return;
    }
    NotifyInterstitialCallback();
}

bool AdmobManager::ShowPacedInterstitial(bool afterWin) {
    const double now = Now();
    // Asking the pacing does not count as showing. The show is recorded in ShowInterstitialAd, so
    // an allowed moment with no loaded ad is not entered as an interstitial.
    if (!(afterWin ? pacing.AllowsAfterWin(now) : pacing.Allows(now))) {
        // The stored callback outlives its run, so without this a later notification could run one
        // that belongs to an earlier show.
        interstitialCallback = nullptr;
        return false;
    }
    ShowInterstitialAd(nullptr);
    return isInterstitialShowed;
}

// Assigning to the member while its target runs would destroy that target's captures underneath
// it; the local copy keeps them alive until the call returns.
void AdmobManager::NotifyInterstitialCallback() {
    if (!interstitialCallback) return;
    const std::function<void()> callback = interstitialCallback;  // it may replace itself
    callback();
}

// The pointer is kept, so after a close RequestInterstitial() finds the same ad a second later,
// with the shown flag now false, and calls Destroy() on it again. Destroy() therefore has to
// accept a repeated call.
void AdmobManager::DestroyInterstitialAd() {
    if (interstitial) interstitial->Destroy();
    StartRoutine(RequestInterstitialAfterSeconds(kInterstitialRequestDelay));
}

// ---- rewarded video ----

void AdmobManager::InitializeRewardedVideoAd() {
    const std::shared_ptr<services::ads::IAdService> service = Service("InitializeRewardedVideoAd");
    if (!service) return;
    // Each round uses a new ad object, so the four subscriptions below do not pile up. They
    // precede the load so that an early failure still reaches its handler.
    rewardedAd = service->CreateRewarded(admobHelper->GetAdmobRewardedVideoId());
    rewardedAd->earnedReward.Subscribe(Bind(this, &AdmobManager::HandleRewardBasedVideoRewarded));
    rewardedAd->closed.Subscribe(Bind(this, &AdmobManager::HandleRewardBasedVideoClosed));
    rewardedAd->failedToLoad.Subscribe(
        Bind(this, &AdmobManager::HandleRewardBasedVideoFailedToLoad));
    rewardedAd->failedToShow.Subscribe(
        Bind(this, &AdmobManager::HandleRewardBasedVideoFailedToShow));
    RequestRewardedVideo();
}

void AdmobManager::RequestRewardedVideo() {
    if (rewardedAd) rewardedAd->LoadAd(services::ads::AdRequest{});
}

engine::Routine AdmobManager::RequestRewardedVideoAfterSeconds(float sec) {
    co_await engine::WaitForSeconds(sec);
    InitializeRewardedVideoAd();
}

void AdmobManager::ShowRewardedVideoAd(std::function<void(bool)> callback) {
    if (!IsRewardedVideoAvailable()) return;
    rewardedVideoCallback = std::move(callback);
    // Recorded here and again at the close: a video shown at 100 s and closed at 130 s is entered
    // with both times.
    pacing.FullWindowAd(Now());
    LogManager::LogCustom(LogVelmoraConstants::EVENT_REWARDED_VIDEO_AD_SHOW);
    rewardedAd->Show();
}

bool AdmobManager::IsRewardedVideoAvailable() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

// Reached with the flag true from the reward event and false from a failed show. The flag is
// copied and cleared before the call, so the callback gets this video's result and a later round
// starts from false.
void AdmobManager::GiveReward() {
    if (rewardedVideoCallback) {
        const std::function<void(bool)> callback = rewardedVideoCallback;  // may replace itself
        const bool completed = isRewardedVideoCompleted;
        isRewardedVideoCompleted = false;  // cleared even if the callback throws
        callback(completed);
        return;
    }
    isRewardedVideoCompleted = false;
}

// ---- removal ----

void AdmobManager::RemoveAds() {
    // Set and saved before the subscribers run, so one that asks IsAdsRemoved() already gets true.
    // An interstitial loaded earlier stays in memory, but ShowInterstitialAd no longer shows it.
    removeAds = true;
    SaveAdsRemoved("AdmobManager");
    if (OnRemoveAds.HasSubscribers()) OnRemoveAds.Invoke();
    HideBannerAd();
    LogManager::LogCustom(LogVelmoraConstants::EVENT_REMOVE_ADS);
}

// ---- event handlers ----

void AdmobManager::HandleOnAdClosedInterstitial(IInterstitialAd&, const AdEventArgs&) {
    if (isInterstitialShowed) pacing.FullWindowAd(Now());
    if (isInterstitialShowed) DestroyInterstitialAd();
    // Cleared before the callback runs; if it were cleared afterwards, a show started inside the
    // callback would lose its own true. A close that arrives with the flag already false requests
    // nothing new but still runs the callback.
    isInterstitialShowed = false;
    NotifyInterstitialCallback();  // the callback stays stored until the next show replaces it
}

void AdmobManager::HandleRewardBasedVideoRewarded(IRewardedAd&, const services::ads::Reward&) {
    isRewardedVideoCompleted = true;
    GiveReward();
}

void AdmobManager::HandleRewardBasedVideoClosed(IRewardedAd&, const AdEventArgs&) {
    pacing.FullWindowAd(Now());
    StartRoutine(RequestRewardedVideoAfterSeconds(kRewardedVideoRequestDelay));
}

// While loads keep failing this forms a loop without a limit: wait, create, load, fail, wait
// again. It ends when a load succeeds or when no ad service is installed at the next attempt.
void AdmobManager::HandleRewardBasedVideoFailedToLoad(IRewardedAd&,
                                                      const services::ads::AdErrorEventArgs&) {
    StartRoutine(RequestRewardedVideoAfterSeconds(kRewardedVideoRequestDelay));
}

void AdmobManager::HandleRewardBasedVideoFailedToShow(IRewardedAd&,
                                                      const services::ads::AdErrorEventArgs&) {
    // GiveReward() passes the flag on, so clearing it first makes the answer false. It also leaves
    // the callback stored, and the reset after it keeps a later event from answering the same
    // request twice.
    isRewardedVideoCompleted = false;
    GiveReward();
    rewardedVideoCallback = nullptr;
    StartRoutine(RequestRewardedVideoAfterSeconds(kRewardedVideoRequestDelay));
}

}  // namespace tumblix
