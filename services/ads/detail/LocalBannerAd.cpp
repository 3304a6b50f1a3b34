/*
 * Puts a banner strip on screen and takes it off according to three flags: loaded, hidden and
 * destroyed. Show(), Hide() and a finished load may come in either order, since each updates its
 * flag and the strip is built once the banner is loaded and not hidden. Destroy() is final,
 * because later loads, shows and pending load answers check its flag.
 */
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
    LoadHouseAd(
        *state, unitId_, *this, &LocalBannerAd::loadGeneration_,
        [](const LocalBannerAd& ad) { return ad.destroyed_; },
        [](LocalBannerAd& ad) {
            ad.loaded_ = true;
            // A Hide() during the load delay is respected: the ad counts as loaded, and the next
            // Show() attaches it.
            if (!ad.hidden_) ad.Attach();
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
    // Keeps a second Show() or a reload from building another strip over the one already up.
    if (strip_) return;
    const std::shared_ptr<HouseAdState> state = state_.lock();
    if (!state || state->engine == nullptr) return;
    strip_.Reset(HouseAdCards::BuildBanner(*state->engine, position_));
}

// Works without the shared state, so the destructor can remove the strip after the service is
// gone.
void LocalBannerAd::Detach() {
    if (engine::SceneObject* strip = strip_.get()) strip->engine()->Destroy(strip);
    strip_.Reset();
}

}  // namespace services::ads::detail
