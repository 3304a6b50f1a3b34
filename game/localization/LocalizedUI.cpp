/*
 * Writes the text of a key into a label as early as possible and again after each language change.
 * OnCreate writes at once when the manager is ready and a key is set; the routine from OnStart
 * waits for the manager, subscribes, and writes if that has not happened yet. RefreshText stores
 * the key and parameters it is given, and later language changes reuse them.
 */
#include "game/localization/LocalizedUI.h"

#include "engine/core/SceneObject.h"
#include "game/localization/LocalizationManager.h"

namespace tumblix {

namespace {

bool ManagerReady() {
    return LocalizationManager::IsManagerActive() && LocalizationManager::Instance()->IsReady();
}

}  // namespace

void LocalizedUI::OnCreate() {
    CheckTextComponent();
    // A component added at run time gets its key after this: nothing to look up yet.
    if (ManagerReady() && !localizationKey.empty())
        RefreshText(localizationKey, localizationParameters);
}

void LocalizedUI::OnStart() {
    StartRoutine(StartRoutineBody());
}

engine::Routine LocalizedUI::StartRoutineBody() {
    co_await LocalizationManager::WaitForActivation();
    Subscribe();
    // The flag saves a second lookup when OnCreate or a caller of RefreshText has already written
    // the text.
    if (!isRefreshed_) RefreshText(localizationKey, localizationParameters);
}

void LocalizedUI::OnDestroy() {
    CancelSubscribe();
}

void LocalizedUI::CheckTextComponent() {
    if (!text && gameObject()) text = gameObject()->GetComponent<engine::Text>();
    if (text) text->SetShrinkToFit(true);
}

void LocalizedUI::RefreshText(const std::string& key,
                              std::optional<std::vector<std::string>> parameters) {
    if (!key.empty()) localizationKey = key;
    localizationParameters = std::move(parameters);
    CheckTextComponent();
    // The key and parameters are stored before this return, so a call made while no manager is
    // active is not lost: the start routine writes them later.
    if (!LocalizationManager::IsManagerActive()) return;
    const std::string shown = LocalizationManager::Instance()->GetLocalizedString(
        localizationKey, localizationParameters.value_or(std::vector<std::string>{}));
    if (text) text->SetText(shown);
    isRefreshed_ = true;
}

void LocalizedUI::LanguageChanged(engine::SystemLanguage language) {
    (void)language;
    // The empty key keeps the stored one; the parameters are handed back in because RefreshText
    // overwrites them in any case.
    RefreshText(std::string(), localizationParameters);
}

void LocalizedUI::Subscribe() {
    if (!LocalizationManager::IsManagerActive() || subscribed_) return;
    LocalizationManager::Instance()->AddDelegate(this);
    subscribed_ = true;
}

void LocalizedUI::CancelSubscribe() {
    if (!LocalizationManager::IsManagerActive() || !subscribed_) return;
    LocalizationManager::Instance()->RemoveDelegate(this);
    subscribed_ = false;
}

}  // namespace tumblix
