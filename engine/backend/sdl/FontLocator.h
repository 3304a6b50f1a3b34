#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

/// Finds the font files the renderer needs: DejaVu Sans for text and Noto Color Emoji for emoji.
/// Fontconfig is asked first; when it finds nothing of that family the Debian install path is
/// tried. Failing both, the error names the font and the Debian package that provides it.
class FontLocator {
  public:
    /// Path of DejaVu Sans, or none with `error` set.
    static std::optional<std::string> TextFont(std::string& error);
    /// Path of Noto Color Emoji, or none with `error` set.
    static std::optional<std::string> EmojiFont(std::string& error);

    /// One face of a font file (a .ttc holds several).
    struct Face {
        std::string path;
        int index = 0;
    };
    /// Faces that draw what DejaVu Sans lacks, in the order they are tried: Noto Sans CJK SC
    /// (Japanese kana and the Han characters of Chinese and Japanese). Fonts not installed are
    /// left out; each one missing logs a warning naming its Debian package.
    static std::vector<Face> FallbackFaces();

    /// The file of font `family`: fontconfig's match when it really is that family, else
    /// `debianPath` when it exists; otherwise none, with `error` naming the font, the path and
    /// the Debian `package` to install.
    static std::optional<std::string> Find(const std::string& family, const std::string& debianPath,
                                           const std::string& package, std::string& error);

    /// Debian path of DejaVu Sans (used when fontconfig finds nothing).
    static constexpr const char* kTextFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Debian path of Noto Color Emoji.
    static constexpr const char* kEmojiFontPath =
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    /// Debian path of the Noto Sans CJK collection (face 2 is the Simplified Chinese one).
    static constexpr const char* kCjkFontPath =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr int kCjkScFace = 2;
};

}  // namespace engine::sdl
