/*
 * Starts a localization manager on a chosen device language and stored setting, then checks which
 * language it shows, what it leaves in the preferences and what it logs. StartManager returns the
 * manager once it is ready, so the tests can look up texts straight away. A broken table or
 * language list is expected to end in English with an error line, not in a failed start. The last
 * test reads the game's own resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/localization/LocalizationTestSupport.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

using engine::SystemLanguage;

// An empty `stored` means nothing is written before the start, which is not the same as storing an
// empty string.
struct ChoiceCase {
    const char* name;
    SystemLanguage device;
    std::optional<std::string> stored;
    SystemLanguage expected;
    std::optional<std::string> storedAfter;  // none: the key stays absent
};

class LanguageChoiceTest : public LocalizationFixture,
                           public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, StoredThenDeviceThenEnglish) {
    const ChoiceCase& c = GetParam();
    LocalizationManager* manager = StartManager(c.device, c.stored);
    EXPECT_EQ(manager->activeLanguageKey, c.expected);
    const bool has = engine::Prefs::HasKey(LocalizationManager::kSelectedLanguageKey);
    EXPECT_EQ(has, c.storedAfter.has_value());
    // Both sides are tested because a failed EXPECT_EQ does not stop the test, and dereferencing
    // an empty storedAfter would be undefined.
    if (has && c.storedAfter) {
        EXPECT_EQ(engine::Prefs::GetString(LocalizationManager::kSelectedLanguageKey),
                  *c.storedAfter);
    }
}

// German and Klingon differ on a French device: German is a real language, so the manager shows
// English and leaves the setting, while Klingon names none, so the device's French is used and
// stored over it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        ChoiceCase{"DeviceListedAndActiveIsStored", SystemLanguage::French, std::nullopt,
                   SystemLanguage::French, "French"},
        ChoiceCase{"DeviceNotListedGivesEnglishAndStoresNothing", SystemLanguage::Korean,
                   std::nullopt, SystemLanguage::English, std::nullopt},
        ChoiceCase{"DeviceUnknownGivesEnglish", SystemLanguage::Unknown, std::nullopt,
                   SystemLanguage::English, std::nullopt},
        ChoiceCase{"StoredWinsOverDevice", SystemLanguage::English, "French",
                   SystemLanguage::French, "French"},
        ChoiceCase{"StoredInactiveGivesEnglishAndKeepsTheStoredValue", SystemLanguage::French,
                   "German", SystemLanguage::English, "German"},
        ChoiceCase{"StoredTextThatNamesNoLanguageFallsToTheDevice", SystemLanguage::French,
                   "Klingon", SystemLanguage::French, "French"},
        // A name that is no language is kept aside (the store's rule) and the key removed.
        ChoiceCase{"StoredNameIsCaseSensitive", SystemLanguage::Korean, "french",
                   SystemLanguage::English, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

/// Counts the languages it is told of.
class Listener : public ILocalizationSubscriber {
  public:
    void LanguageChanged(SystemLanguage language) override { told.push_back(language); }
    // Left empty because the test adds and removes the listener itself through AddDelegate and
    // RemoveDelegate.
    void Subscribe() override {}
    void CancelSubscribe() override {}
    std::vector<SystemLanguage> told;
};

TEST_F(LocalizationFixture, SubscribersAreToldOfEveryChangeOncePerEntry) {
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    Listener once, twice;
    manager->AddDelegate(&once);
    manager->AddDelegate(&twice);
    // A second entry for the same listener is kept, so one change calls it twice.
    manager->AddDelegate(&twice);
    manager->ChangeLanguage(SystemLanguage::French, true);
    EXPECT_EQ(once.told, std::vector<SystemLanguage>{SystemLanguage::French});
    EXPECT_EQ(twice.told.size(), 2u);
    EXPECT_EQ(manager->GetLocalizedString("greeting"), "Bonjour");

    manager->RemoveDelegate(&twice);  // one of its two entries
    manager->RemoveDelegate(&once);
    // The one entry left brings twice.told from 2 to 3, and it is told English, the language
    // really shown. The stored choice stays French from the change before.
    manager->ChangeLanguage(SystemLanguage::German, true);  // inactive: English
    EXPECT_EQ(once.told.size(), 1u);
    ASSERT_EQ(twice.told.size(), 3u);
    EXPECT_EQ(twice.told.back(), SystemLanguage::English);
    EXPECT_EQ(engine::Prefs::GetString(LocalizationManager::kSelectedLanguageKey), "French");
}

TEST_F(LocalizationFixture, AMissingKeyShowsTheKeyAndWarnsOncePerKeyAndLanguage) {
    LocalizationManager* manager = StartManager(SystemLanguage::French);
    EXPECT_EQ(manager->GetLocalizedString("echo"), "echo");  // only in the English table
    EXPECT_EQ(manager->GetLocalizedString("echo"), "echo");
    manager->ChangeLanguage(SystemLanguage::English, false);
    EXPECT_EQ(manager->GetLocalizedString("nothing.here"), "nothing.here");
    int warnings = 0;
    // Three lookups give two warnings: the repeated 'echo' in French is silent, and 'nothing.here'
    // in English adds its own. Other log lines are skipped by their text.
    for (const auto& line : log().Lines()) {
        if (line.text.find("no text for key") == std::string::npos) continue;
        ++warnings;
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no text for key 'echo' in French"));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "no text for key 'nothing.here' in English"));
}

TEST_F(LocalizationFixture, AMalformedTableIsLoggedAndEnglishIsShown) {
    // Italian is listed as active, so the list does not rule it out; it is loading its table that
    // fails, and the manager then falls back to English.
    LocalizationManager* manager = StartManager(SystemLanguage::Italian);
    EXPECT_EQ(manager->activeLanguageKey, SystemLanguage::English);
    EXPECT_EQ(manager->GetLocalizedString("greeting"), "Hello");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "LocalizationManager :: LoadTranslation :: Exception --> "));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Localization/Translation-Italian"));
}

TEST_F(LocalizationFixture, AnUnreadableLanguageListIsLoggedAndGivesEnglish) {
    TempDir root;
    std::filesystem::create_directories(root / "Localization");
    // The JSON stops after the first name, so parsing fails. The temporary stream is closed at the
    // end of this statement, which writes the text out before the manager reads it.
    std::ofstream(root / "Localization" / "Languages.json") << "[{\"Name\":\"French\",";
    std::filesystem::copy_file(TUMBLIX_FIXTURES_DIR
                               "/localization/Localization/Translation-English.json",
                               root / "Localization" / "Translation-English.json");
    // Has to come before StartManager: the engine then already has the French device, so
    // StartManager keeps it and does not make a new one on the default tables.
    UseDevice(SystemLanguage::French, root.Path());
    LocalizationManager* manager = StartManager(SystemLanguage::French);
    EXPECT_TRUE(manager->languageList.empty());
    EXPECT_EQ(manager->activeLanguageKey, SystemLanguage::English);
    EXPECT_EQ(manager->GetLocalizedString("greeting"), "Hello");
    EXPECT_FALSE(engine::Prefs::HasKey(LocalizationManager::kSelectedLanguageKey));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "LocalizationManager :: LoadLanguages :: Exception --> "));
}

TEST_F(LocalizationFixture, OnlyActiveLanguagesAreListed) {
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    std::vector<std::string> names;
    for (const Language& entry : manager->languageList) names.push_back(entry.Name);
    // German is in the list file but inactive, so it is left out; the order is checked too.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "French", "Italian"}));
}

TEST_F(LocalizationFixture, ParametersAreFilledThroughTheManager) {
    LocalizationManager* manager = StartManager(SystemLanguage::French);
    // Parameters go in pairs of name and value: level becomes 3 and total becomes 10.
    EXPECT_EQ(manager->GetLocalizedString("progress", {"level", "3", "total", "10"}),
              "Niveau 3 sur 10");
}

}  // namespace
}  // namespace tumblix::test

namespace tumblix::test {
namespace {

TEST_F(LocalizationFixture, TheShippedEnglishLevelLabelReadsLevelDashNumber) {
    UseDevice(engine::SystemLanguage::English, std::string(TUMBLIX_SOURCE_DIR) + "/resources");
    LocalizationManager* manager = StartManager(engine::SystemLanguage::English);
    EXPECT_EQ(manager->GetLocalizedString("ui.game.level", {"level", "2"}), "LEVEL - 2");
}

}  // namespace
}  // namespace tumblix::test
