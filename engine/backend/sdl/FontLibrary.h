#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/PixelBuffer.h"

namespace engine::sdl {

/// One piece of a text line drawn with one font.
struct TextRun {
    std::string text;    ///< UTF-8
    bool emoji = false;  ///< drawn with the colour emoji font
    int fallback = -1;   ///< index of the fallback face drawing it; -1 for the main font
};

/// The fonts of the renderer: DejaVu Sans at any pixel size, fallback faces (Noto Sans CJK) for
/// the characters DejaVu lacks, and Noto Color Emoji, a bitmap font that only opens at 109 px and
/// is scaled to the size asked. Rasterises text to RGBA pictures.
class FontLibrary {
  public:
    /// Finds and opens both fonts (TTF_Init included). Null with `error` naming the missing font
    /// and its Debian package.
    static std::unique_ptr<FontLibrary> Open(std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Splits a line into runs of plain text and runs of emoji (emoji code points with their
    /// joiners, variation selectors, skin tones and keycaps); a plain character the main font
    /// lacks goes to the first fallback face that has it.
    std::vector<TextRun> Split(std::string_view line) const;
    /// Width and height in pixels of one line at the given pixel size (no line breaks).
    std::pair<int, int> Measure(std::string_view line, int pixelSize, bool bold = false);
    /// Line height in pixels at a pixel size (what one line of text advances).
    int LineHeight(int pixelSize, bool bold = false);
    /// Draws one line in white at a pixel size, emoji in their colours; empty for an empty line.
    /// Bold uses DejaVu Sans Bold when installed beside the regular face, else a drawn bold.
    PixelBuffer RenderLine(std::string_view line, int pixelSize, bool bold = false);
    /// Draws an emoji glyph (or sequence) as a picture about `pixelSize` pixels high.
    PixelBuffer RenderEmoji(std::string_view glyph, int pixelSize);

    /// Pixel size at which the emoji font opens.
    static constexpr int kEmojiFontSize = 109;

  private:
    FontLibrary() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
