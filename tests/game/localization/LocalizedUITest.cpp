/*
 * Checks that labels show the text of their key in the active language, whether they are made
 * before or after the manager. Label builds one on its own SceneObject; once subscribed, it is
 * rewritten on a language change, and it leaves the manager's list when destroyed. The selector
 * tests cover which language follows which, and a selection that changes the stored choice and the
 * label together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LanguageSelectorUI.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "tests/game/localization/LocalizationTestSupport.h"

namespace tumblix::test {
namespace {

using engine::SystemLanguage;

class LocalizedUITest : public LocalizationFixture {
  protected:
    /// A label with a text and a LocalizedUI of `key` (the text field left unset).
    LocalizedUI* Label(const std::string& key,
                       std::optional<std::vector<std::string>> parameters = std::nullopt) {
        // Built inactive, as a scene build does, so the creation handler sees the key.
        engine::SceneObject* object = engine().CreateObject("Label_" + key);
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        // A placeholder: reading a different text later proves that LocalizedUI wrote it.
        text->SetText("editor text");
        auto* label = object->AddComponent<LocalizedUI>();
        label->localizationKey = key;
        label->localizationParameters = std::move(parameters);
        object->SetActive(true);
        return label;
    }
};

TEST_F(LocalizedUITest, ALabelMadeBeforeTheManagerIsWrittenAtTheEndOfItsStart) {
    // The device is set before the label is built, because remaking the engine afterwards would
    // discard the label.
    UseDevice(SystemLanguage::French);
    LocalizedUI* label = Label("progress", std::vector<std::string>{"level", "2", "total", "5"});
    EXPECT_FALSE(label->isRefreshed());
    StartManager(SystemLanguage::French);
    AdvanceFrames(2);
    ASSERT_TRUE(label->text);  // found on its own object
    EXPECT_EQ(label->text->text(), "Niveau 2 sur 5");
    EXPECT_TRUE(label->text->shrinkToFit());
}

TEST_F(LocalizedUITest, ALabelMadeAfterTheManagerIsWrittenAtOnce) {
    StartManager(SystemLanguage::English);
    // No frame is advanced between building the label and reading it, so the text must be written
    // during activation.
    LocalizedUI* label = Label("greeting");
    EXPECT_EQ(label->text->text(), "Hello");
}

TEST_F(LocalizedUITest, RefreshWithAnEmptyKeyKeepsTheKeyAndReplacesTheParameters) {
    StartManager(SystemLanguage::English);
    LocalizedUI* label = Label("progress", std::vector<std::string>{"level", "1", "total", "9"});
    // The new list replaces the old one as a whole: total is no longer given, so its placeholder
    // stays visible as [[total]].
    label->RefreshText("", std::vector<std::string>{"level", "4"});
    EXPECT_EQ(label->localizationKey, "progress");
    EXPECT_EQ(label->text->text(), "Level 4 of [[total]]");
    label->RefreshText("greeting", std::nullopt);
    EXPECT_EQ(label->text->text(), "Hello");
    EXPECT_FALSE(label->localizationParameters.has_value());
}

TEST_F(LocalizedUITest, EverySubscribedLabelFollowsALanguageChange) {
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    LocalizedUI* greeting = Label("greeting");
    LocalizedUI* progress = Label("progress", std::vector<std::string>{"level", "3", "total", "4"});
    AdvanceFrames(2);
    manager->ChangeLanguage(SystemLanguage::French, true);
    EXPECT_EQ(greeting->text->text(), "Bonjour");
    EXPECT_EQ(progress->text->text(), "Niveau 3 sur 4");
}

TEST_F(LocalizedUITest, ADestroyedLabelLeavesTheSubscribers) {
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    LocalizedUI* label = Label("greeting");
    AdvanceFrames(2);
    // The count is compared with its value just before, and read without a frame in between, so
    // the label must leave during DestroyImmediate itself.
    const std::size_t subscribed = manager->DelegateCount();
    engine().DestroyImmediate(label->gameObject());
    EXPECT_EQ(manager->DelegateCount(), subscribed - 1);
    manager->ChangeLanguage(SystemLanguage::French, true);  // no call into the freed label
}

TEST_F(LocalizedUITest, ALabelDestroyedBeforeTheManagerWasReadyNeverSubscribed) {
    LocalizedUI* label = Label("greeting");
    // Runs a frame with no manager, so the label is destroyed after it has started but before it
    // had anything to subscribe to.
    Tick();
    engine().DestroyImmediate(label->gameObject());
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    EXPECT_EQ(manager->DelegateCount(), 0u);
}

TEST(LanguageSelector, NextLanguageWrapsAndStartsOverForAnUnlistedOne) {
    // With this list English (0) gives French (1), Italian (2) wraps to English, and the unlisted
    // Korean starts at the first entry. An empty list returns the language passed in.
    const std::vector<Language> list = {
        {"English", "en", true}, {"French", "fr", true}, {"Italian", "it", true}};
    EXPECT_EQ(LanguageSelectorUI::NextLanguage(list, SystemLanguage::English),
              SystemLanguage::French);
    EXPECT_EQ(LanguageSelectorUI::NextLanguage(list, SystemLanguage::Italian),
              SystemLanguage::English);
    EXPECT_EQ(LanguageSelectorUI::NextLanguage(list, SystemLanguage::Korean),
              SystemLanguage::English);
    EXPECT_EQ(LanguageSelectorUI::NextLanguage({}, SystemLanguage::Korean), SystemLanguage::Korean);
}

TEST_F(LocalizedUITest, TheLanguageButtonStoresTheChoiceAndRelabelsAtOnce) {
    LocalizationManager* manager = StartManager(SystemLanguage::English);
    LocalizedUI* greeting = Label("greeting");
    engine::SceneObject* button = engine().CreateObject("LanguageButton");
    auto* selector = button->AddComponent<LanguageSelectorUI>();
    AdvanceFrames(2);
    // French follows English in the fixture's list. The checks come without another frame, so
    // setting, manager and label must all change within this call.
    selector->SelectNextLanguage();
    EXPECT_EQ(manager->activeLanguageKey, SystemLanguage::French);
    EXPECT_EQ(engine::Prefs::GetString(LocalizationManager::kSelectedLanguageKey), "French");
    EXPECT_EQ(greeting->text->text(), "Bonjour");
}

}  // namespace
}  // namespace tumblix::test
