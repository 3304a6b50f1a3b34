/*
 * Walks a fixed table of label paths once per update, looks each one up in the running engine, and
 * hands the labels found without a LocalizedUI to LocalizedLabels with their text key.
 */
#include "content/HouseAdTexts.h"

#include <iterator>
#include <string>

#include "content/LocalizedLabels.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedUI.h"
#include "services/ads/HouseAdCards.h"

namespace tumblix {

using services::ads::HouseAdCards;

const HouseAdTexts::Entry HouseAdTexts::kEntries[] = {
    {HouseAdCards::kBannerName, "Strip/AdBadge", "ui.ads.badge"},
    {HouseAdCards::kBannerName, "Strip/Message", "ui.ads.banner.message"},
    {HouseAdCards::kInterstitialName, "Card/AdBadge", "ui.ads.badge"},
    {HouseAdCards::kInterstitialName, "Card/Body", "ui.ads.interstitial.body"},
    {HouseAdCards::kInterstitialName, "Card/Footer", "ui.ads.interstitial.footer"},
    {HouseAdCards::kRewardedName, "Card/AdBadge", "ui.ads.badge"},
    {HouseAdCards::kRewardedName, "Card/Title", "ui.ads.rewarded.title"},
    {HouseAdCards::kRewardedName, "Card/Body", "ui.ads.rewarded.body"},
    {HouseAdCards::kRewardedName, "Card/AdSkipButton/Caption", "ui.ads.rewarded.skip"},
};
// Taken from the array itself, so a new row is counted without a second edit; the rows above give
// 9.
const int HouseAdTexts::kEntryCount = static_cast<int>(std::size(kEntries));

void HouseAdTexts::LocalizeOpenCards() {
    engine::Engine* owner = engine();
    if (owner == nullptr) return;
    for (const Entry& entry : kEntries) {
        // A path from a root: a look at the roots and down one branch, cheap every frame.
        engine::SceneObject* label = owner->Find(std::string(entry.root) + "/" + entry.path);
        // A card that is not up gives null here. A label that already has a LocalizedUI is passed
        // over, otherwise it would be localized again on every update.
        if (label == nullptr || label->GetComponent<LocalizedUI>() != nullptr) continue;
        LocalizedLabels::Localize(label->GetComponent<engine::Text>(), entry.key);
    }
}

}  // namespace tumblix
