/*
 * Chooses the display language, loads its table and hands out texts from it. At start the language
 * list is read first, because ChangeLanguage accepts only a language found there; it then loads
 * the table and tells the subscribers, in that order, so that they already read the new texts when
 * called. Failures are logged and replaced by a fallback: English for a language that is not
 * offered or cannot be read, and an empty table when English fails too. Lookups therefore have a
 * table to work with even when resources are missing.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

constexpr const char* kLanguageList = "Localization/Languages";
constexpr const char* kTranslationPrefix = "Localization/Translation-";

// Field names in the content files match regardless of case; the values, such as a language's
// Name, are left as written.
const engine::json::ReadOptions ContentOptions(const std::string& source) {
    return engine::json::ReadOptions{.keys = engine::json::KeyMatch::IgnoreCase, .source = source};
}

// Reads one table; throws with a message naming the resource when it is missing or malformed.
std::shared_ptr<Translation> ReadTable(engine::SystemLanguage language) {
    // For English this gives "Localization/Translation-English", without an extension.
    const std::string path = kTranslationPrefix + std::string(engine::SystemLanguageName(language));
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("no translation table " + path);
    auto table = std::make_shared<Translation>();
    engine::json::ParseInto(*text, *table, ContentOptions(path));
    // Must follow the parse: lookups go through KeyDict, which LoadDict builds from the parsed
    // KeyList. Of two entries with the same key, the first one wins.
    table->LoadDict();
    return table;
}

}  // namespace

void LocalizationManager::OnStart() {
    // Loading comes before the ready signal, so whoever waits for activation finds the language
    // and table in place.
    LoadData();
    SetManagerReady();
}

void LocalizationManager::LoadData() {
    LoadLanguages();
    engine::SystemLanguage language = engine::App::GetSystemLanguage();
    if (engine::Prefs::HasKey(kSelectedLanguageKey)) {
        const std::string stored =
            engine::ReadStoredText(kSelectedLanguageKey, "", "LocalizationManager");
        // A stored text that names no language is kept aside: the device's language is used.
        if (auto parsed = engine::ParseSystemLanguage(stored)) {
            language = *parsed;
        } else if (engine::Prefs::HasKey(kSelectedLanguageKey)) {
            // Reached only if the key still exists after the read, so a value that is no longer
            // there is not reported as a bad name.
            engine::RecoverUnreadable({.key = kSelectedLanguageKey,
                                       .who = "LocalizationManager",
                                       .operation = "LoadData",
                                       .why = "stored language '" + stored +
                                              "' is not a language name; using the device's"},
                                      std::nullopt);
        }
    }
    // Saving here also stores a device language that the list offers, so later starts use that
    // name even if the device's setting changes. A language that is not offered stores nothing.
    ChangeLanguage(language, true);
}

void LocalizationManager::LoadLanguages() {
    // Cleared first so that a failed reload leaves no old entries. With an empty list HasLanguage
    // is false for each language, and ChangeLanguage falls back to English.
    languageList.clear();
    const std::optional<std::string> text = engine::Resources::LoadText(kLanguageList);
    if (!text) {
        engine::Log::Exception("LocalizationManager", "LoadLanguages",
                               std::string("no language list ") + kLanguageList);
        return;
    }
    try {
        languageList =
            engine::json::Parse<std::vector<Language>>(*text, ContentOptions(kLanguageList));
    } catch (const std::exception& error) {
        engine::Log::Exception("LocalizationManager", "LoadLanguages", error.what());
        languageList.clear();
    }
    // Inactive entries are dropped here once, which is why HasLanguage need not look at IsActive.
    std::erase_if(languageList, [](const Language& entry) { return !entry.IsActive; });
}

// The comparison is exact and case-sensitive: an entry named "english" does not offer English.
bool LocalizationManager::HasLanguage(engine::SystemLanguage lang) const {
    const std::string_view name = engine::SystemLanguageName(lang);
    return std::any_of(languageList.begin(), languageList.end(),
                       [&](const Language& entry) { return entry.Name == name; });
}

void LocalizationManager::ChangeLanguage(engine::SystemLanguage language, bool forceSave) {
    if (HasLanguage(language)) {
        activeLanguageKey = language;
        if (forceSave) {
            // Stored before the table is loaded, so the chosen name stays in the preferences even
            // if LoadTranslation then falls back to English.
            engine::Prefs::SetString(kSelectedLanguageKey, engine::SystemLanguageName(language));
            engine::Prefs::Save();
        }
    } else {
        activeLanguageKey = defaultLanguage_;
    }
    LoadTranslation();
    NotifyDelegates();
}

// Leaves `translation` non-null on every path. If German's table is missing, for example, the
// error is logged, the active key becomes English and the English table is read; if English was
// already active, the second attempt is skipped.
void LocalizationManager::LoadTranslation() {
    try {
        // ReadTable throws before the assignment, so the previous table stays in place until
        // another one replaces it.
        translation = ReadTable(activeLanguageKey);
        return;
    } catch (const std::exception& error) {
        engine::Log::Exception("LocalizationManager", "LoadTranslation", error.what());
    }
    // A table that cannot be read leaves the game in English rather than without any text.
    if (activeLanguageKey != defaultLanguage_) {
        activeLanguageKey = defaultLanguage_;
        try {
            translation = ReadTable(activeLanguageKey);
            return;
        } catch (const std::exception& error) {
            engine::Log::Exception("LocalizationManager", "LoadTranslation", error.what());
        }
    }
    // With no entries, each lookup returns its own key, so labels show key names instead of
    // failing on a null table.
    translation = std::make_shared<Translation>();
}

std::string LocalizationManager::GetLocalizedString(std::string_view localizationKey,
                                                    const std::vector<std::string>& parameters) {
    // Covers a lookup made before LoadData has run: the table of the current activeLanguageKey,
    // initially English, is loaded without telling subscribers.
    if (!translation) LoadTranslation();
    if (!translation->HasKey(localizationKey)) {
        const std::string language(engine::SystemLanguageName(activeLanguageKey));
        // emplace reports true only for a new pair, so a label refreshed repeatedly warns once,
        // yet the same key warns again in another language.
        if (warnedKeys_.emplace(std::string(localizationKey), language).second) {
            engine::Log::Warning("LocalizationManager --> no text for key '" +
                                 std::string(localizationKey) + "' in " + language);
        }
    }
    return translation->GetLocalizedString(localizationKey, parameters);
}

void LocalizationManager::AddDelegate(ILocalizationSubscriber* subscriber) {
    // The list holds plain pointers and does not own them; a subscriber must be removed before it
    // is destroyed.
    if (subscriber) languageChanged_.push_back(subscriber);
}

void LocalizationManager::RemoveDelegate(ILocalizationSubscriber* subscriber) {
    const auto found = std::find(languageChanged_.begin(), languageChanged_.end(), subscriber);
    if (found != languageChanged_.end()) languageChanged_.erase(found);
}

void LocalizationManager::NotifyDelegates() {
    // A copy: a subscriber may add or remove subscribers while it is told.
    const std::vector<ILocalizationSubscriber*> list = languageChanged_;
    for (ILocalizationSubscriber* subscriber : list) {
        // Looked up again in the live list, so a subscriber removed by an earlier callback is not
        // called through a stale pointer. One added during the pass waits for the next change.
        if (std::find(languageChanged_.begin(), languageChanged_.end(), subscriber) !=
            languageChanged_.end())
            subscriber->LanguageChanged(activeLanguageKey);
    }
}

bool LocalizationManager::CheckLanguageFile(const std::string& dataFolder,
                                            std::string_view langName) {
    // With "Data" and "English" the path is Data/Resources/Localization/Translation-English.json.
    // The parentheses join the last part as text, so the suffix does not become a path element of
    // its own.
    const std::filesystem::path file = std::filesystem::path(dataFolder) / "Resources" /
                                       "Localization" /
                                       ("Translation-" + std::string(langName) + jsonSuffix);
    return std::filesystem::exists(file);
}

}  // namespace tumblix
