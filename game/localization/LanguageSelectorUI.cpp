/*
 * Steps through the language list and shows the active language's name. SelectNextLanguage writes
 * no label itself: it asks the manager to change, and the label follows when the manager calls
 * LanguageChanged. That needs a subscription, which a routine started in OnStart makes once the
 * manager is ready.
 */
#include "game/localization/LanguageSelectorUI.h"

#include <string>

#include "game/localization/LocalizationConstants.h"
#include "game/localization/LocalizationManager.h"

namespace tumblix {

void LanguageSelectorUI::OnStart() {
    StartRoutine(StartBody());
}

engine::Routine LanguageSelectorUI::StartBody() {
    co_await LocalizationManager::WaitForActivation();
    Subscribe();
    // The manager may have chosen its language before this subscription, so the label is filled
    // here once without waiting for a change.
    ShowLanguage(LocalizationManager::Instance()->activeLanguageKey);
}

void LanguageSelectorUI::OnDestroy() {
    CancelSubscribe();
}

engine::SystemLanguage LanguageSelectorUI::NextLanguage(const std::vector<Language>& list,
                                                        engine::SystemLanguage current) {
    if (list.empty()) return current;
    const std::string_view name = engine::SystemLanguageName(current);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name != name) continue;
        // With three entries and the current one at index 2, (2 + 1) % 3 gives 0, the first entry;
        // a single entry is followed by itself.
        const Language& next = list[(i + 1) % list.size()];
        return engine::ParseSystemLanguage(next.Name).value_or(current);
    }
    return engine::ParseSystemLanguage(list.front().Name).value_or(current);
}

void LanguageSelectorUI::SelectNextLanguage() {
    if (!LocalizationManager::IsManagerActive()) return;
    LocalizationManager* manager = LocalizationManager::Instance();
    manager->ChangeLanguage(NextLanguage(manager->languageList, manager->activeLanguageKey), true);
}

void LanguageSelectorUI::LanguageChanged(engine::SystemLanguage language) {
    ShowLanguage(language);
}

void LanguageSelectorUI::ShowLanguage(engine::SystemLanguage language) {
    if (!languageLabel) return;
    languageLabel->RefreshText(
        LocalizationConstants::UI_LANGUAGE_BASE + std::string(engine::SystemLanguageName(language)),
        std::nullopt);
}

void LanguageSelectorUI::Subscribe() {
    // The flag keeps a second call from adding this object again, which would bring two calls for
    // each change.
    if (!LocalizationManager::IsManagerActive() || subscribed_) return;
    LocalizationManager::Instance()->AddDelegate(this);
    subscribed_ = true;
}

void LanguageSelectorUI::CancelSubscribe() {
    if (!LocalizationManager::IsManagerActive() || !subscribed_) return;
    LocalizationManager::Instance()->RemoveDelegate(this);
    subscribed_ = false;
}

}  // namespace tumblix
