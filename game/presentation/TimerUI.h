#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace tumblix {

/// Counts down whole seconds and shows the rest as minutes and seconds ("2 min 5 sec").
/// At most one countdown runs; a new SetSecondsLeft replaces it.
class TimerUI : public engine::Component {
  public:
    /// The label showing the time left; set by the scene.
    engine::Ref<engine::Text> targetLabel;
    /// Called once when the countdown reaches 0; may be empty.
    std::function<void()> onComplete;

    /// Starts (or restarts) the countdown from `secLeft`; 0 or less is ignored (a running
    /// countdown goes on).
    void SetSecondsLeft(int secLeft);
    /// Shows `secondsLeft` in the label.
    void RefreshLabel();
    /// Every second: one second less and the label; at 0, onComplete and the end.
    engine::Routine Countdown();

    /// The label text for `seconds`: "M min " when there are whole minutes, then "S sec" when
    /// there are no whole minutes or the seconds are not 0 (125 gives "2 min 5 sec", 120 gives
    /// "2 min ", 59 gives "59 sec", 0 gives "0 sec"). Below 0 reads as 0.
    static std::string FormatTime(int seconds);
    /// Whole seconds left.
    int SecondsLeft() const { return secondsLeft; }
    /// True while a countdown runs.
    bool IsCounting() const { return counting_; }

  private:
    int secondsLeft = 0;
    engine::RoutineHandle countdownRoutine;
    int min = 0;
    int sec = 0;
    bool counting_ = false;
};

}  // namespace tumblix
