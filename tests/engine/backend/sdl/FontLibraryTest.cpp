/*
 * Checks that a line of text is split between the main font and a fallback face, and that
 * characters from the fallback really draw. Both tests open the installed fonts through one
 * helper, then compare either the runs or the rendered pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"

namespace {

using engine::sdl::FontLibrary;
using engine::sdl::TextRun;

// An expectation, because a fatal assertion can't be used in a function that returns a value. Null
// can therefore reach the callers, which assert before they go on.
std::unique_ptr<FontLibrary> Fonts() {
    std::string error;
    auto fonts = FontLibrary::Open(error);
    EXPECT_NE(fonts, nullptr) << error;
    return fonts;
}

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::pair<std::string, int>> runs;  // text and fallback face (-1: main font)
};

TEST(FontLibrary, CharactersTheMainFontLacksGoToTheFallbackFace) {
    auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    const SplitCase cases[] = {
        {"latin_cyrillic_turkish_stay", "Aa Жж Şİğ", {{"Aa Жж Şİğ", -1}}},
        {"kana_and_han_fall_back", "Level レベル 1", {{"Level ", -1}, {"レベル ", 0}, {"1", -1}}},
        {"chinese", "第 1 关", {{"第 ", 0}, {"1 ", -1}, {"关", 0}}},
        {"full_width_punctuation", "完成！", {{"完成！", 0}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, int>> got;
        for (const TextRun& run : fonts->Split(c.line)) {
            EXPECT_FALSE(run.emoji);
            got.emplace_back(run.text, run.fallback);
        }
        EXPECT_EQ(got, c.runs);
    }
}

TEST(FontLibrary, AJapaneseGlyphIsDrawnAndNotTheMissingGlyphBox) {
    auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    // U+0378 is unassigned: every font draws its missing-glyph box for it.
    const auto box = fonts->RenderLine("\u0378", 40);
    for (const char* glyph : {"漢", "あ", "简"}) {
        SCOPED_TRACE(glyph);
        const auto drawn = fonts->RenderLine(glyph, 40);
        ASSERT_FALSE(drawn.empty());
        // Sizes are compared first, so the bytes are walked only when both pictures have the same
        // width and height.
        const bool same =
            drawn.width() == box.width() && drawn.height() == box.height() &&
            std::equal(drawn.data(), drawn.data() + drawn.pitch() * drawn.height(), box.data());
        EXPECT_FALSE(same);
        // At size 40 these glyphs must be wider than half the size.
        EXPECT_GT(fonts->Measure(glyph, 40).first, 20);
    }
}

}  // namespace
