/*
 * Runs a once-a-second countdown as a routine and writes the time left to a label. SetSecondsLeft
 * stores the count, shows it at once and starts the routine, which lowers and redraws it until it
 * reaches 0.
 */
#include "game/presentation/TimerUI.h"

#include "engine/ui/Text.h"

namespace tumblix {

namespace {

constexpr int kSecondsPerMinute = 60;

}  // namespace

std::string TimerUI::FormatTime(int seconds) {
    // A negative count would read "-5 sec"; the timer never shows less than nothing.
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / kSecondsPerMinute;
    const int rest = seconds % kSecondsPerMinute;
    std::string label;
    if (minutes > 0) label += std::to_string(minutes) + " min ";
    if (minutes == 0 || rest != 0) label += std::to_string(rest) + " sec";
    return label;
}

void TimerUI::SetSecondsLeft(int secLeft) {
    if (secLeft <= 0) return;
    secondsLeft = secLeft;
    RefreshLabel();
    // Two routines running together would each take a second off the same count.
    if (countdownRoutine) StopRoutine(countdownRoutine);
    countdownRoutine = StartRoutine(Countdown());
    counting_ = true;
}

void TimerUI::RefreshLabel() {
    const int shown = secondsLeft < 0 ? 0 : secondsLeft;
    min = shown / kSecondsPerMinute;
    sec = shown % kSecondsPerMinute;
    if (targetLabel) targetLabel->SetText(FormatTime(shown));
}

engine::Routine TimerUI::Countdown() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        --secondsLeft;
        RefreshLabel();
        if (secondsLeft <= 0) {
            // The state is cleared before the callback, so onComplete may itself call
            // SetSecondsLeft: the empty handle keeps this routine from being stopped from within,
            // and the new countdown's flag is not overwritten.
            counting_ = false;
            countdownRoutine = {};
            if (onComplete) onComplete();
            co_return;
        }
    }
}

}  // namespace tumblix
