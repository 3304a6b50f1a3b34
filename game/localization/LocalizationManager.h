#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SystemLanguage.h"
#include "game/core/SingletonComponent.h"
#include "game/localization/ILocalizationSubscriber.h"
#include "game/localization/Language.h"
#include "game/localization/Translation.h"

namespace tumblix {

/// Decides the display language (the stored one, else the device's, else English), loads its
/// translation table from "Localization/Translation-<Name>" and answers the text of a key with
/// its "[[name]]" parameters filled in. Subscribers are told of every change. Main thread only.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
  public:
    /// Folder of the language list and the tables in the app resources.
    static constexpr const char* localizationFileFolder = "Localization/";
    /// Extension of these resources in the project folder.
    static constexpr const char* jsonSuffix = ".json";
    /// Preferences key of the chosen language's name.
    static constexpr const char* kSelectedLanguageKey = "SelectedLanguage";

    /// The active entries of the language list, in file order.
    std::vector<Language> languageList;
    /// The table of the active language; null before the first load.
    std::shared_ptr<Translation> translation;
    /// Not set or read by any operation.
    Language activeLanguage;
    /// The active language; default English.
    engine::SystemLanguage activeLanguageKey = engine::SystemLanguage::English;

    /// The text for `localizationKey` in the active language, parameters (name, value, ...)
    /// filled in; loads the active table first when none is loaded. A key the table lacks gives
    /// the key itself and logs one warning per key and language.
    std::string GetLocalizedString(std::string_view localizationKey,
                                   const std::vector<std::string>& parameters = {});
    /// Makes `language` active when the list offers it (storing its name under
    /// "SelectedLanguage" when `forceSave`), else English without storing; loads its table and
    /// tells the subscribers.
    void ChangeLanguage(engine::SystemLanguage language, bool forceSave);
    /// Adds the subscriber's LanguageChanged to the callback list (twice added, twice called).
    void AddDelegate(ILocalizationSubscriber* subscriber);
    /// Removes one entry of the subscriber from the callback list.
    void RemoveDelegate(ILocalizationSubscriber* subscriber);
    /// Number of entries in the callback list.
    std::size_t DelegateCount() const { return languageChanged_.size(); }

    /// Reads the language list, then chooses the stored or the device's language.
    void LoadData() override;
    /// Nothing: the language is saved when it is chosen.
    void SaveData() override {}

    /// The wait that holds once the manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

    /// True when the file "Translation-<langName>.json" exists under `dataFolder`/Resources/
    /// Localization (an editor check; the game does not call it).
    static bool CheckLanguageFile(const std::string& dataFolder, std::string_view langName);

  protected:
    void OnStart() override;

  private:
    bool HasLanguage(engine::SystemLanguage lang) const;
    void LoadLanguages();
    void LoadTranslation();
    void NotifyDelegates();

    std::vector<ILocalizationSubscriber*> languageChanged_;
    engine::SystemLanguage defaultLanguage_ = engine::SystemLanguage::English;
    std::set<std::pair<std::string, std::string>> warnedKeys_;
};

}  // namespace tumblix
