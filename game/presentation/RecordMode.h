#pragma once

namespace engine {
class Engine;
}

namespace tumblix {

/// Whether the game scene records touches (a RecordModeController with its foreground canvas):
/// switched on for one engine by the --record-touches flag, or by the preferences key
/// "RecordTouches" set to 1.
class RecordMode {
  public:
    /// Preferences key of the setting (int, 1 on).
    static constexpr const char* kPrefsKey = "RecordTouches";
    /// Switches record mode on or off for `engine`.
    static void Enable(engine::Engine& engine, bool on);
    /// True when the current engine has it on, or the setting is 1.
    static bool IsOn();

  private:
    bool on_ = false;
};

}  // namespace tumblix
