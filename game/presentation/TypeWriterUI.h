#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/localization/LocalizedUI.h"

namespace tumblix {

/// Types translated sentences letter by letter into a row of labels, one label after the
/// other, once per creation of its object. The labels are localized labels, so the sentences
/// are those of the display language (the localization manager's active table).
class TypeWriterUI : public engine::Component {
  public:
    /// Default seconds between two typing steps.
    static constexpr float kDurationBetweenLetters = 0.03f;

    /// The labels, one per sentence, in typing order; set by the scene.
    std::vector<engine::Ref<LocalizedUI>> targetTextUIList;
    /// Seconds between two typing steps; default 0.03.
    float durationBetweenLetters = kDurationBetweenLetters;

    /// Refresh routine: at the end of the frame, has each label write its translation (its key
    /// kept, its parameters cleared), takes the sentences from the labels, empties the labels
    /// and starts typing.
    engine::Routine Refresh();
    /// Types the sentence at `currentIndex` into its label: from empty to the whole sentence
    /// in n + 1 steps (n 16-bit characters), `durationBetweenLetters` apart; then NextSentence().
    engine::Routine AnimateText();
    /// Moves to the next sentence and types it, or stops after the last.
    void NextSentence();

    /// The sentences taken from the labels.
    const std::vector<std::string>& sentences() const { return targetTextList; }

    /// The first `count` UTF-16 code units of UTF-8 `text`, as UTF-8 (a count that ends inside
    /// a surrogate pair keeps the whole character out).
    static std::string Utf16Prefix(const std::string& text, std::size_t count);
    /// Length of UTF-8 `text` in UTF-16 code units.
    static std::size_t Utf16Length(const std::string& text);

  protected:
    void OnCreate() override;

  private:
    std::vector<std::string> targetTextList;
    int currentIndex = 0;
};

}  // namespace tumblix
