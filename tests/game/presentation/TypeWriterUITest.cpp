/*
 * Checks how a label's text is found, cut and typed out letter by letter. Table-driven cases cover
 * the lookup with its fallbacks and the cutting of UTF-8 text by UTF-16 units. The fixture then
 * writes its own translation files, restarts the engine on that folder and waits for the
 * localization manager before a typewriter is made. From there the tests advance frames and
 * compare the changes in the labels' texts, or the time between them, with the expected typing
 * steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"
#include "game/presentation/TypeWriterUI.h"
#include "game/presentation/WidgetTexts.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace {

using tumblix::LocalizedUI;
using tumblix::TypeWriterUI;
using tumblix::WidgetTexts;

constexpr const char* kTable = R"({
  "English": {"First": "ab", "Second": "cd", "Greeting": "Hello {name}!", "Emoji": "a\ud83d\ude00"},
  "French": {"First": "\u00e9t", "Greeting": "Bonjour {name} !"}
})";

// One lookup and its result. The parameters fill placeholders such as {name}; expected texts are
// UTF-8.
struct LookupCase {
    const char* name;
    const char* language;
    const char* key;
    std::map<std::string, std::string> parameters;
    const char* text;
};

class WidgetTextLookup : public ::testing::TestWithParam<LookupCase> {};

// A missing entry never gives an empty text here: French without "Second" yields the English "cd",
// a key in neither table yields the key itself, and a placeholder without a parameter stays in the
// text as written.
TEST_P(WidgetTextLookup, FindsTheLanguageThenEnglishThenTheKey) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(WidgetTexts::Lookup(kTable, c.language, c.key, c.parameters), c.text);
}

// The closing lambda turns the name field into the test's name, so names must be unique and hold
// no spaces or punctuation. In "\xC3\xA9t" the hex escape ends before t, which is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetTextLookup,
    ::testing::Values(LookupCase{"English", "English", "First", {}, "ab"},
                      LookupCase{"French", "French", "First", {}, "\xC3\xA9t"},
                      LookupCase{"FrenchFallsBackToEnglish", "French", "Second", {}, "cd"},
                      LookupCase{"UnknownLanguage", "Klingon", "Second", {}, "cd"},
                      LookupCase{"UnknownKey", "English", "Nope", {}, "Nope"},
                      LookupCase{
                          "Parameter", "French", "Greeting", {{"name", "Ana"}}, "Bonjour Ana !"},
                      LookupCase{"ParameterMissing", "English", "Greeting", {}, "Hello {name}!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text and the prefix are UTF-8, while count is in UTF-16 units, so neither byte counts nor
// character counts fit: é is two bytes but one unit, and U+1F600 is four bytes but two units.
struct Utf16Case {
    const char* text;
    std::size_t count;
    const char* prefix;
};

class Utf16Prefix : public ::testing::TestWithParam<Utf16Case> {};

// A count beyond the end, such as 9 for "abc", returns the whole text. A count that falls inside a
// surrogate pair rounds down to the last whole character.
TEST_P(Utf16Prefix, CutsIn16BitUnitsWithoutSplittingACharacter) {
    EXPECT_EQ(TypeWriterUI::Utf16Prefix(GetParam().text, GetParam().count), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf16Prefix,
                         ::testing::Values(Utf16Case{"abc", 0, ""}, Utf16Case{"abc", 2, "ab"},
                                           Utf16Case{"abc", 9, "abc"},
                                           Utf16Case{"\xC3\xA9t", 1, "\xC3\xA9"},
                                           // U+1F600 takes two units: half of it shows nothing.
                                           Utf16Case{"a\xF0\x9F\x98\x80", 2, "a"},
                                           Utf16Case{"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80"}));

// Typewriters over localized labels whose texts come from translation tables of the test's own.
class TypeWriterUITest : public tumblix::test::EngineFixture {
  protected:
    // The files are written before Restart, so the new engine finds them in its resource folder.
    // The device language is fixed to English to make the result independent of the machine.
    // Waiting for IsReady keeps Make from creating labels before the tables can be used.
    void SetUp() override {
        const std::filesystem::path folder = resources_ / "Localization";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Languages.json")
            << R"([{"Name":"English","LanguageKey":"en","IsActive":true},)"
               R"({"Name":"French","LanguageKey":"fr","IsActive":true}])";
        std::ofstream(folder / "Translation-English.json")
            << R"({"LanguageKey":"en","KeyList":[{"Key":"First","Value":"ab"},)"
               R"({"Key":"Second","Value":"cd"},{"Key":"Emoji","Value":"a\ud83d\ude00"}]})";
        std::ofstream(folder / "Translation-French.json")
            << R"({"LanguageKey":"fr","KeyList":[{"Key":"First","Value":"\u00e9t"},)"
               R"({"Key":"Second","Value":"cd"},{"Key":"Emoji","Value":"a\ud83d\ude00"}]})";
        engine::EngineDesc desc = tumblix::test::TestEngineDesc(resources_.Path());
        desc.app.language = engine::SystemLanguage::English;
        Restart(std::move(desc));
        localization = engine()
                           .CreateObject("_LocalizationManager")
                           ->AddComponent<tumblix::LocalizationManager>();
        ASSERT_TRUE(AdvanceUntil([this] { return localization->IsReady(); }));
    }
    // A typewriter over one label per key, made in one frame.
    TypeWriterUI* Make(const std::vector<std::string>& keys) {
        engine::SceneObject* root = engine().CreateObject("TypeWriter");
        // Keeping the root inactive delays the start of the writer and the labels until the keys
        // and the target list are set; activating it starts them together.
        root->SetActive(false);
        auto* writer = root->AddComponent<TypeWriterUI>();
        for (const std::string& key : keys) {
            engine::SceneObject* object = engine().CreateObject("Label_" + key, root);
            auto* text = object->AddComponent<engine::Text>();
            // A text that no expected sequence contains: if the typewriter failed to clear its
            // labels at the start, this would show up in the first recorded state.
            text->SetText("editor text");
            auto* label = object->AddComponent<LocalizedUI>();
            label->localizationKey = key;
            labels.push_back(text);
            writer->targetTextUIList.emplace_back(label);
        }
        root->SetActive(true);
        return writer;
    }
    // The labels' texts as "first|second" after every frame where they changed, for `frames`.
    std::vector<std::string> Watch(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Tick();
            std::string now;
            for (std::size_t l = 0; l < labels.size(); ++l)
                now += (l ? "|" : "") + labels[l]->text();
            // Equal neighbours are merged, so the result gives the order of the visible states but
            // not how long they lasted. Typing steps that change nothing on screen leave no entry.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        return seen;
    }

    tumblix::LocalizationManager* localization = nullptr;
    std::vector<engine::Text*> labels;

  private:
    tumblix::test::TempDir resources_;
};

// A sentence of n units takes n + 1 steps, counting the empty one. Two sentences of two letters
// make six steps, yet five states appear, because the second label's empty step looks the same as
// "ab|". Six steps of 0.05 s end well within the 60 frames.
TEST_F(TypeWriterUITest, TypesEachSentenceLetterByLetterOneLabelAfterTheOther) {
    // 0.05 s steps: three frames of 1/60 s each, so every step is seen.
    TypeWriterUI* writer = Make({"First", "Second"});
    writer->durationBetweenLetters = 0.05f;
    EXPECT_EQ(Watch(60), (std::vector<std::string>{"|", "a|", "ab|", "ab|c", "ab|cd"}));
    EXPECT_EQ(writer->sentences(), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(TypeWriterUITest, StepsAreTheGivenDurationApartInGameTime) {
    TypeWriterUI* writer = Make({"First", "Second"});
    writer->durationBetweenLetters = 0.1f;
    std::vector<std::pair<std::string, double>> steps;
    // Starts as a text the labels never show, so the first frame's "|" is recorded as a step too.
    std::string last = "?";
    for (int i = 0; i < 60; ++i) {
        Tick();
        const std::string now = labels[0]->text() + "|" + labels[1]->text();
        if (now != last) steps.emplace_back(now, engine::Time::timeAsDouble());
        last = now;
    }
    // Stops here on a wrong count, since the loop below reads one gap for each pair of
    // neighbouring steps and gaps holds four.
    ASSERT_EQ(steps.size(), 5u);
    // "|", "a|", "ab|" 0.1 s apart; the full first sentence stays one more step (the second
    // label's empty step shows no change), then "ab|c" and "ab|cd".
    const std::vector<double> gaps{0.1, 0.1, 0.2, 0.1};
    // A change can be seen only at a frame boundary, so each gap may be off by up to one frame of
    // 1/60 s; the tiny extra absorbs rounding.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i].second - steps[i - 1].second, gaps[i - 1], 1.0 / 60.0 + 1e-6)
            << steps[i].first;
}

// The language is changed before the writer is made, so its sentences must come from the French
// table. "First" tells the two apart, being "ab" in English; "Second" is "cd" in both.
TEST_F(TypeWriterUITest, TypesTheDisplayLanguagesSentencesNotTheDevices) {
    // The device speaks English; the player chose French.
    localization->ChangeLanguage(engine::SystemLanguage::French, true);
    TypeWriterUI* writer = Make({"First", "Second"});
    Watch(60);
    EXPECT_EQ(writer->sentences(), (std::vector<std::string>{"\xC3\xA9t", "cd"}));
    EXPECT_EQ(labels[0]->text(), "\xC3\xA9t");
    EXPECT_EQ(labels[1]->text(), "cd");
}

// The text is one unit for a plus two for the emoji. The prefix of 2 units falls inside the pair
// and gives "a" once more, which Watch merges with the step before, leaving three states.
TEST_F(TypeWriterUITest, ASurrogatePairCountsAsTwoStepsAndIsNeverCut) {
    TypeWriterUI* writer = Make({"Emoji"});
    writer->durationBetweenLetters = 0.05f;
    // n = 3 units: four steps, the middle one showing "a" again.
    EXPECT_EQ(Watch(60), (std::vector<std::string>{"", "a", "a\xF0\x9F\x98\x80"}));
}

// An empty target list must end the typing without an error in the log, even after a full second
// of frames.
TEST_F(TypeWriterUITest, NoLabelsDoNothing) {
    TypeWriterUI* writer = Make({});
    AdvanceSeconds(1.0);
    EXPECT_TRUE(writer->sentences().empty());
    EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
