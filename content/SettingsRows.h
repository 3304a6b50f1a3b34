#pragma once

#include <algorithm>

namespace tumblix {

/// How the rows of the settings pop-up are sized in the current window: their width (the
/// pop-up's column), the smallest button height the window needs for a comfortable tap, and
/// the font sizes of captions and labels. Each group of rows keeps its own designed height and
/// spacing and grows to `minButtonHeight` where that is larger.
struct SettingsRows {
    float width = 800.0f;          ///< width of a row, reference pixels; default 800
    float minButtonHeight = 0.0f;  ///< smallest button height, reference pixels; default none
    int captionSize = 44;          ///< font size of a button's caption; default 44
    int labelSize = 52;            ///< font size of a row's label; default 52
    /// A narrow column: each switch row puts its label above its switch, both the row's whole
    /// width, so that long words have room; default false (label and switch side by side).
    bool stacked = false;

    /// A button of `designed` height, grown to the smallest the window needs.
    float ButtonHeight(float designed) const { return std::max(designed, minButtonHeight); }
};

}  // namespace tumblix
