#include "services/ads/detail/LocalBannerAd.h"

#include <utility>

#include "engine/core/Engine.h"
#include "services/ads/HouseAdCards.h"

namespace services::ads::detail {

LocalBannerAd::LocalBannerAd(std::weak_ptr<HouseAdState> state, std::string unitId, AdSize size,
                             AdPosition position)
    : state_(std::move(state)), unitId_(std::move(unitId)), size_(size), position_(position) {}

LocalBannerAd::~LocalBannerAd() {
    Detach();
}

void LocalBannerAd::LoadAd(const AdRequest&) {
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || destroyed_) return;
    const int generation = ++loadGeneration_;
    std::string error = state->DecideLoad(unitId_);
    std::weak_ptr<LocalBannerAd> self = weak_from_this();
    state->DeliverAfter(state->settings.loadDelay, [self, generation, error = std::move(error)] {
        const std::shared_ptr<LocalBannerAd> ad = self.lock();
        if (!ad || ad->destroyed_ || generation != ad->loadGeneration_) return;
        if (!error.empty()) {
            ad->failedToLoad.Raise(*ad, AdErrorEventArgs{error});
            return;
        }
        ad->loaded_ = true;
        if (!ad->hidden_) ad->Attach();
        ad->loaded.Raise(*ad, AdEventArgs{});
    });
}

void LocalBannerAd::Show() {
    if (destroyed_) return;
    hidden_ = false;
    if (loaded_) Attach();
}

void LocalBannerAd::Hide() {
    hidden_ = true;
    Detach();
}

void LocalBannerAd::Destroy() {
    destroyed_ = true;
    Detach();
}

void LocalBannerAd::Attach() {
    if (strip_) return;
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || state->engine == nullptr) return;
    strip_.Reset(HouseAdCards::BuildBanner(*state->engine, position_));
}

void LocalBannerAd::Detach() {
    if (engine::SceneObject* strip = strip_.get()) strip->engine()->Destroy(strip);
    strip_.Reset();
}

}  // namespace services::ads::detail
