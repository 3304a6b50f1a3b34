#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/TextFit.h"

namespace {

using engine::sdl::LayoutLines;

// Ten pixels a character (a code point), whatever the script: the lines depend only on where
// a break may go.
int TenACharacter(std::string_view s) {
    int count = 0;
    for (unsigned char c : s) count += (c & 0xC0) != 0x80;
    return 10 * count;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LayoutLines, BreaksAtSpacesAndBetweenTheCharactersOfScriptsWithoutSpaces) {
    const WrapCase cases[] = {
        {"fits_whole", "Hint", 100, {"Hint"}},
        {"at_spaces", "Zacznij poziom od nowa", 150, {"Zacznij poziom", "od nowa"}},
        {"a_long_word_keeps_its_line",
         "Recommencer le niveau",
         60,
         {"Recommencer", "le", "niveau"}},
        {"newline_always", "a\nb c", 100, {"a", "b c"}},
        {"japanese_between_characters", "レベルをやり直す", 50, {"レベルをや", "り直す"}},
        {"latin_word_inside_cjk_stays_whole", "使用Facebook登录", 100, {"使用Facebook", "登录"}},
        {"marks_stay_with_their_neighbours",
         "ページに「いいね！」",
         40,
         {"ページに", "「いい", "ね！」"}},
        {"opening_mark_stays_with_the_character_after", "ab「cd」", 30, {"ab", "「cd」"}},
        {"stars_after_kana", "10手以内で★★★", 60, {"10手以内で", "★★★"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutLines(c.text, true, c.width, TenACharacter), c.lines);
        // Without wrapping only the newlines break.
        EXPECT_EQ(LayoutLines(c.text, false, c.width, TenACharacter).size(),
                  std::count(c.text, c.text + std::string_view(c.text).size(), '\n') + 1u);
    }
}

TEST(FitText, AShrinkingLabelStopsAtTheSmallestReadableSize) {
    std::string error;
    auto fonts = engine::sdl::FontLibrary::Open(error);
    ASSERT_NE(fonts, nullptr) << error;
    engine::DrawItem item;
    item.kind = engine::DrawKind::Text;
    item.bold = true;
    item.fontSize = 40.0f;
    item.size = {400.0f, 60.0f};
    item.shrinkToFit = true;
    // Short enough: drawn at its size.
    item.text = "Hint";
    EXPECT_EQ(engine::sdl::FitText(*fonts, item, 1.0f).pixelSize, 40);
    // Too long at 40 px: smaller until it fits, on as many lines as the box holds.
    item.text = "Recommencer le niveau";
    const auto shrunk = engine::sdl::FitText(*fonts, item, 1.0f);
    EXPECT_LT(shrunk.pixelSize, 40);
    EXPECT_TRUE(shrunk.Fits());
    // Far too long: it stops at 11 points (11 px at 96 dpi) and says it does not fit.
    item.size = {30.0f, 14.0f};
    const auto floor = engine::sdl::FitText(*fonts, item, 1.0f);
    EXPECT_EQ(floor.pixelSize, 11);
    EXPECT_FALSE(floor.Fits());
}

}  // namespace
