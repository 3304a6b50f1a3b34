#pragma once

#include "content/SettingsRows.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The sound, music, language and reduce-motion switches of the settings pop-up.
class AudioLanguageSettings {
  public:
    /// Object names of the switches (a script can `click` them).
    static constexpr const char* kSoundButton = "SoundButton";
    static constexpr const char* kMusicButton = "MusicButton";
    static constexpr const char* kLanguageButton = "LanguageButton";
    static constexpr const char* kReduceMotionButton = "ReduceMotionButton";
    /// Number of rows AddRows places.
    static constexpr int kRowCount = 4;
    /// Height of one row at the designed size, reference pixels.
    static constexpr float kRowHeight = 100.0f;

    /// Adds the kRowCount rows (label and switch each) to `parent`, the first centred `top`
    /// reference pixels below the parent's top edge, one every RowHeight(rows).
    static void AddRows(engine::Engine& engine, engine::SceneObject* parent, float top,
                        const SettingsRows& rows = {});
    /// Height of one row sized by `rows`.
    static float RowHeight(const SettingsRows& rows);
};

}  // namespace tumblix
