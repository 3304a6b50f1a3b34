/*
 * Gives the house ad cards and the login pop-up their translated labels, click sounds and
 * countdown wording from outside the services that own them. Two tables name the targets by root
 * object and child path. The passes over them can run again and again: a target that is not in the
 * scene is skipped until it appears, and a component on the object shows that it has been handled.
 * The countdown works the other way round, as a callback the local ad service calls.
 */
#include "content/HouseAdTexts.h"

#include <iterator>
#include <string>

#include "content/LocalizedLabels.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdCards.h"
#include "services/ads/LocalAdService.h"
#include "services/social/SocialLoginScreen.h"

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
const int HouseAdTexts::kEntryCount = static_cast<int>(std::size(kEntries));

namespace {

using services::social::SocialLoginScreen;

// Marks a button that has been given the click, so it gets it once.
class ClickSoundGiven final : public engine::Component {};

}  // namespace

// The key stays empty because AddClickSounds reads only the root and the path.
const HouseAdTexts::Entry HouseAdTexts::kClickButtons[] = {
    {HouseAdCards::kInterstitialName, "Card/AdCloseButton", ""},
    {HouseAdCards::kRewardedName, "Card/AdSkipButton", ""},
    {SocialLoginScreen::kRootName, "Card/LoginAcceptButton", ""},
    {SocialLoginScreen::kRootName, "Card/LoginCancelButton", ""},
};

void HouseAdTexts::InstallCountdownWords(engine::Engine& engine) {
    const auto local = std::dynamic_pointer_cast<services::ads::LocalAdService>(
        services::ads::AdService::Of(engine));
    // The cast gives null for any other ad service, which then keeps its own wording.
    if (!local) return;
    // Captures nothing and looks the manager up on each call, so the wording follows whether
    // localization is running at that moment.
    local->SetCountdownWords([](int secondsLeft) {
        // English fallback without the manager: 5 gives "Reward in 5", 0 or less gives "Playing".
        if (!LocalizationManager::IsManagerActive())
            return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft)
                                   : std::string("Playing");
        LocalizationManager* texts = LocalizationManager::Instance();
        if (secondsLeft <= 0) return texts->GetLocalizedString("ui.ads.rewarded.playing");
        return texts->GetLocalizedString("ui.ads.rewarded.countdown",
                                         {"seconds", std::to_string(secondsLeft)});
    });
}

void HouseAdTexts::AddClickSounds() {
    engine::Engine* owner = engine();
    if (owner == nullptr) return;
    for (const Entry& entry : kClickButtons) {
        engine::SceneObject* object = owner->Find(std::string(entry.root) + "/" + entry.path);
        // The marker sits on the button's own object, so a newly created button has none and gets
        // its sound, while a repeated pass adds no second one.
        if (object == nullptr || object->GetComponent<ClickSoundGiven>() != nullptr) continue;
        object->AddComponent<ClickSoundGiven>();
        UiParts::AddClickSound(object->GetComponent<engine::Button>());
    }
}

void HouseAdTexts::LocalizeOpenCards() {
    engine::Engine* owner = engine();
    if (owner == nullptr) return;
    for (const Entry& entry : kEntries) {
        // A path from a root: a look at the roots and down one branch, cheap every frame.
        engine::SceneObject* label = owner->Find(std::string(entry.root) + "/" + entry.path);
        // The null test must come first, as a closed card has no label to ask for its component.
        if (label == nullptr || label->GetComponent<LocalizedUI>() != nullptr) continue;
        LocalizedLabels::Localize(label->GetComponent<engine::Text>(), entry.key);
    }
}

}  // namespace tumblix
