/*
 * Checks how a font file is found: first by family name through fontconfig, then at a fixed path.
 * The machine needs the text and emoji fonts installed for these tests to pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/FontLocator.h"

namespace {

using engine::sdl::FontLocator;

TEST(FontLocator, FindsTheGameFontsOnThisMachine) {
    std::string error;
    auto text = FontLocator::TextFont(error);
    ASSERT_TRUE(text) << error;
    EXPECT_TRUE(std::filesystem::exists(*text));
    // The path itself is checked, since a file that merely exists could belong to a substitute
    // font.
    EXPECT_NE(text->find("DejaVuSans"), std::string::npos) << *text;
    auto emoji = FontLocator::EmojiFont(error);
    ASSERT_TRUE(emoji) << error;
    EXPECT_NE(emoji->find("NotoColorEmoji"), std::string::npos) << *emoji;
}

TEST(FontLocator, AMissingFontNamesItselfItsPathAndThePackage) {
    std::string error;
    // Fontconfig answers every query with some font; it must not be taken for this family.
    auto found =
        FontLocator::Find("Tumblix No Such Face", "/nonexistent/NoSuch.ttf", "fonts-nosuch", error);
    // Both ways fail here, the family and the path, and the message has to name each of them.
    EXPECT_FALSE(found);
    EXPECT_EQ(error,
              "font Tumblix No Such Face not found (fontconfig has no such family and "
              "/nonexistent/NoSuch.ttf is missing); install it with: apt-get install fonts-nosuch");
}

TEST(FontLocator, TheDebianPathServesWhenFontconfigKnowsNoSuchFamily) {
    std::string error;
    // The invented family rules out the first way, so a result can only come from the path.
    auto found = FontLocator::Find("Tumblix No Such Face", FontLocator::kTextFontPath,
                                   "fonts-dejavu-core", error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, FontLocator::kTextFontPath);
}

}  // namespace
