#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/DrawItem.h"

namespace engine::sdl {

class FontLibrary;

/// A text laid out in its box as the renderer draws it: the pixel size after any shrinking, the
/// lines after wrapping, and the room they take.
struct FittedText {
    int pixelSize = 1;               ///< font size drawn, screen pixels
    int lineHeight = 0;              ///< what one line advances, screen pixels
    std::vector<std::string> lines;  ///< the lines drawn, top down
    int widest = 0;                  ///< width of the widest line, screen pixels
    float boxWidth = 0.0f;           ///< the box, screen pixels
    float boxHeight = 0.0f;

    /// True when every line fits the box's width and the lines its height (half a pixel spare).
    bool Fits() const {
        return static_cast<float>(widest) <= boxWidth + 0.5f &&
               static_cast<float>(lineHeight) * static_cast<float>(lines.size()) <=
                   boxHeight + 0.5f;
    }
};

/// Splits a string at '\n' and, when `wrap` and a width are given, at spaces and between the
/// characters of scripts written without spaces (Japanese, Chinese, Korean; punctuation stays
/// with its neighbour) so that no line is wider than `maxWidth` (a single word wider than the
/// box keeps a line of its own).
std::vector<std::string> LayoutLines(std::string_view text, bool wrap, float maxWidth,
                                     const std::function<int(std::string_view)>& width);

/// Lays out a text draw item at `scale` screen pixels a world unit with `fonts`: wrapped at its
/// box, and for a shrinking text in steps of about 8 % until it fits, never below the smallest
/// label a player can read (Text::kMinShrunkPoints at the screen's dpi).
FittedText FitText(FontLibrary& fonts, const DrawItem& item, float scale);

}  // namespace engine::sdl
