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

/// The settings pop-up's template ("Prefabs/PopUps/SettingsPopUp"). Its window holds the
/// vertical list "SettingsOptions": one row per option, top down, each kRowHeight high. The
/// template fills the first three rows (ContinueButton, RestartButton, MainMenuButton); at
/// least kFreeRows more fit below them. Further options (sound, music, language, social) add
/// their rows with AddRow at the end of Build, in the block marked there.
class SettingsPopUpTemplate {
  public:
    static constexpr const char* kOptionsName = "SettingsOptions";
    /// Rows the list holds in all, and the height of one (reference pixels of the canvas).
    static constexpr int kRowCapacity = 10;
    static constexpr int kOwnRows = 3;
    static constexpr int kFreeRows = kRowCapacity - kOwnRows;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kRowWidth = 760.0f;
    static constexpr float kButtonHeight = 112.0f;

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
