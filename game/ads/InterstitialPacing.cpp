/*
 * Decides whether an interstitial may show, from the times its caller passes in and a count of won
 * levels.
 */
#include "game/ads/InterstitialPacing.h"

#include <algorithm>

namespace tumblix {

// The count starts full, so with 3 levels per interstitial the first win gives min(3 + 1, 3) = 3
// and passes at once.
InterstitialPacing::InterstitialPacing(InterstitialPacingSettings settings)
    : settings_(settings), wonSinceInterstitial_(settings.wonLevelsPerInterstitial) {}

void InterstitialPacing::FullWindowAd(double now) {
    // The later time is kept, so a report that arrives out of order cannot shorten the quiet.
    lastFullWindowAd_ = lastFullWindowAd_ ? std::max(*lastFullWindowAd_, now) : now;
}

void InterstitialPacing::InterstitialShown(double now) {
    FullWindowAd(now);
    lastInterstitial_ = lastInterstitial_ ? std::max(*lastInterstitial_, now) : now;
    wonSinceInterstitial_ = 0;
}

void InterstitialPacing::LevelWon() {
    // Saturates at the threshold: a long run without ads cannot overflow the count.
    wonSinceInterstitial_ = std::min(wonSinceInterstitial_ + 1, settings_.wonLevelsPerInterstitial);
}

// With the defaults, an interstitial shown at 100 and closed at 130 blocks until 280: the quiet
// ends at 250, the spacing at 280.
bool InterstitialPacing::Allows(double now) const {
    const bool quietOver = !lastFullWindowAd_ || now - *lastFullWindowAd_ >= settings_.quietSeconds;
    const bool spaced =
        !lastInterstitial_ || now - *lastInterstitial_ >= settings_.interstitialSpacingSeconds;
    return quietOver && spaced;
}

bool InterstitialPacing::AllowsAfterWin(double now) const {
    return Allows(now) && wonSinceInterstitial_ >= settings_.wonLevelsPerInterstitial;
}

}  // namespace tumblix
