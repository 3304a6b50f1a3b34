#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/localization/ILocalizationSubscriber.h"

namespace tumblix {

/// Writes the translation of its key into a text label and rewrites it whenever the language
/// changes. Placed on every label whose words come from the translation tables; the label
/// shrinks its font to fit its rectangle, since translations differ in length.
class LocalizedUI : public engine::Component, public ILocalizationSubscriber {
  public:
    /// The key looked up in the active table.
    std::string localizationKey;
    /// Parameters as name and value in turn, or none.
    std::optional<std::vector<std::string>> localizationParameters;
    /// The label written to; found on the same object when unset.
    engine::Ref<engine::Text> text;

    /// Takes `key` when it is not empty, always takes `parameters`, then writes the label.
    void RefreshText(const std::string& key, std::optional<std::vector<std::string>> parameters);
    /// Rewrites the label in the new language.
    void LanguageChanged(engine::SystemLanguage language) override;
    /// Adds this label to the localization manager's subscribers when that manager is active.
    void Subscribe() override;
    /// Removes it again when that manager is active.
    void CancelSubscribe() override;
    /// True once the label has been written.
    bool isRefreshed() const { return isRefreshed_; }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine StartRoutineBody();
    void CheckTextComponent();

    bool isRefreshed_ = false;
    bool subscribed_ = false;
};

}  // namespace tumblix
