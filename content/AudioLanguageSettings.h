#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The sound, music and language switches of the settings, and (until the settings pop-up
/// holds them) a small settings panel in the game scene that shows them.
class AudioLanguageSettings {
  public:
    /// Object names of the three switches (a script can `click` them).
    static constexpr const char* kSoundButton = "SoundButton";
    static constexpr const char* kMusicButton = "MusicButton";
    static constexpr const char* kLanguageButton = "LanguageButton";
    /// The top-bar button that opens the panel, the panel and its close button.
    static constexpr const char* kOpenButton = "SettingsButton";
    static constexpr const char* kPanel = "SettingsPanel";
    static constexpr const char* kCloseButton = "SettingsCloseButton";
    /// Height of one row, reference pixels.
    static constexpr float kRowHeight = 150.0f;

    /// Adds the three rows (label and switch each) to `parent`, the first centred `top`
    /// reference pixels below the parent's top edge, one every kRowHeight.
    static void AddRows(engine::Engine& engine, engine::SceneObject* parent, float top);
    /// The open button in the top bar of `canvas` and the panel it opens (inactive at first).
    static engine::SceneObject* AddPanel(engine::Engine& engine, engine::SceneObject* canvas);
};

}  // namespace tumblix
