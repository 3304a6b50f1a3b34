/*
 * Runs as a chain of routines: OnCreate starts Refresh, which collects the sentences, and
 * AnimateText types one of them and hands over to NextSentence, which starts AnimateText again
 * until the list ends. `currentIndex` addresses both the sentence list and the label list, so the
 * two must stay aligned. Text is stored as UTF-8 but typed in UTF-16 units.
 */
#include "game/presentation/TypeWriterUI.h"

namespace tumblix {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`, and its UTF-16 code units.
std::size_t SequenceBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts as one character
}

}  // namespace

// A four-byte sequence counts as two units, any other as one. A one-byte, a two-byte and a
// four-byte character together give 1 + 1 + 2 = 4.
std::size_t TypeWriterUI::Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t bytes = SequenceBytes(static_cast<unsigned char>(text[at]));
        units += bytes == 4 ? 2 : 1;
        at += bytes;
    }
    return units;
}

std::string TypeWriterUI::Utf16Prefix(const std::string& text, std::size_t count) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t bytes = SequenceBytes(static_cast<unsigned char>(text[at]));
        const std::size_t width = bytes == 4 ? 2 : 1;
        // Stops before a character that does not fit whole. For a single four-byte character, a
        // count of 1 gives an empty string and a count of 2 gives the character.
        if (units + width > count) break;
        units += width;
        at += bytes;
    }
    return text.substr(0, at);
}

void TypeWriterUI::OnCreate() {
    StartRoutine(Refresh());
}

engine::Routine TypeWriterUI::Refresh() {
    co_await engine::EndOfFrame();
    currentIndex = 0;
    targetTextList.clear();
    for (engine::Ref<LocalizedUI>& label : targetTextUIList) {
        if (!label || !label->text) {
            // An empty sentence holds the place of a missing label, so later indices still match.
            targetTextList.emplace_back();
            continue;
        }
        label->RefreshText(std::string(), std::vector<std::string>{});
        // Has to be read before the next line empties the label.
        targetTextList.push_back(label->text->text());
        label->text->SetText("");
    }
    StartRoutine(AnimateText());
}

engine::Routine TypeWriterUI::AnimateText() {
    if (currentIndex >= static_cast<int>(targetTextList.size())) co_return;
    // A copy, so the text stays valid across the waits even if Refresh() refills the list.
    const std::string sentence = targetTextList[static_cast<std::size_t>(currentIndex)];
    const std::size_t length = Utf16Length(sentence);
    // Starts at 0 and includes `length`, so even an empty sentence takes one step and one wait.
    for (std::size_t i = 0; i <= length; ++i) {
        engine::Ref<LocalizedUI>& label = targetTextUIList[static_cast<std::size_t>(currentIndex)];
        if (label && label->text) label->text->SetText(Utf16Prefix(sentence, i));
        co_await engine::WaitForSeconds(durationBetweenLetters);
    }
    NextSentence();
}

void TypeWriterUI::NextSentence() {
    ++currentIndex;
    if (currentIndex < static_cast<int>(targetTextList.size())) StartRoutine(AnimateText());
}

}  // namespace tumblix
