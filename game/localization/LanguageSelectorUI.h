#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/localization/ILocalizationSubscriber.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizedUI.h"

namespace tumblix {

/// The language button: shows the active language in its own words and, when clicked, makes
/// the next active language of the list the display language (stored under
/// "SelectedLanguage"); every subscribed label changes at once.
class LanguageSelectorUI : public engine::Component, public ILocalizationSubscriber {
  public:
    /// The label that shows the language's name.
    engine::Ref<LocalizedUI> languageLabel;

    /// Switches to the language after the active one in the list (the first after the last).
    void SelectNextLanguage();
    /// The language after `current` in `list`, wrapping round; the first one when `current` is
    /// not listed; `current` when the list is empty.
    static engine::SystemLanguage NextLanguage(const std::vector<Language>& list,
                                               engine::SystemLanguage current);

    void LanguageChanged(engine::SystemLanguage language) override;
    void Subscribe() override;
    void CancelSubscribe() override;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine StartBody();
    void ShowLanguage(engine::SystemLanguage language);

    bool subscribed_ = false;
};

}  // namespace tumblix
