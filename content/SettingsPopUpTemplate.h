#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

/// The settings pop-up's template ("Prefabs/PopUps/SettingsPopUp"). Its window holds, top
/// down, the list "SettingsOptions" with the pop-up's own rows (ContinueButton, RestartButton,
/// MainMenuButton, one every kRowHeight), then "AudioOptions" with the sound, music, language and
/// reduce-motion rows of AudioLanguageSettings, then "SocialOptions" with the rows of
/// SocialSettings. All of them fit the canvas at once: where one column of rows tall enough to
/// tap would not fit (a small window), and on tablets and in landscape, the social rows stand
/// in a second column beside the others.
class SettingsPopUpTemplate {
  public:
    static constexpr const char* kOptionsName = "SettingsOptions";
    static constexpr const char* kAudioOptionsName = "AudioOptions";
    static constexpr const char* kSocialOptionsName = "SocialOptions";
    /// Rows the own list holds, and the designed height of one (reference pixels of the canvas;
    /// a row grows where the window needs a taller button).
    static constexpr int kRowCapacity = 3;
    static constexpr float kRowHeight = 115.0f;
    static constexpr float kRowWidth = 800.0f;
    static constexpr float kButtonHeight = 100.0f;

    /// Builds the template under `root`.
    static void Build(engine::SceneObject& root);
    /// The row container of a built pop-up (or its template root), or nullptr.
    static engine::SceneObject* Options(engine::SceneObject& popUpRoot);
    /// Adds a button row below the rows already in `options`; nullptr when the list is full.
    static engine::Button* AddRow(engine::SceneObject* options, const std::string& name,
                                  const std::string& caption, const std::string& icon,
                                  engine::Color color, std::function<void()> onClick);
};

}  // namespace tumblix
