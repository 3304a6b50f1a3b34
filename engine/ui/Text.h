#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// A UI text: a UTF-8 string drawn in its rectangle with the UI font. `\n` breaks lines; with
/// wrapping on, long lines also break at spaces to fit the rectangle's width. Texts do not catch
/// the pointer unless switched on (so a label lets clicks through to its button).
class Text : public Graphic {
  public:
    Text();

    /// A label that shrinks to fit stays at least this many points high (the smallest size a
    /// player reads at arm's length); longer text then overflows its rectangle.
    static constexpr float kMinShrunkPoints = 11.0f;

    /// The string shown.
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// Font size in reference pixels (the height of a line); default 40. At least 1.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }

    /// Placement in the rectangle; default MiddleCenter.
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

    /// Breaks long lines to fit the width when true; default true.
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }

    /// Bold face when true; default false.
    bool bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    /// Draws with a smaller font when the text would not fit its rectangle at fontSize (a
    /// translation longer than the words the label was laid out for); default false.
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool on) { shrinkToFit_ = on; }

  private:
    std::string text_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
    bool shrinkToFit_ = false;
};

}  // namespace engine
