/*
 * Decides whether the game scene needs its error screen, and builds it as one opaque, stretched
 * panel with a title and a reason under it. Needed only reads the level manager, while Build
 * creates new objects on each call and does not ask Needed itself.
 */
#include "content/NoLevelScreen.h"

#include <string>

#include "content/Palette.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelFile.h"
#include "game/progress/LevelManager.h"

namespace tumblix {

namespace {

// Our own choices: a dark panel that hides the empty board, a title and a smaller reason.
constexpr int kTitleSize = 72;
constexpr int kReasonSize = 40;

}  // namespace

bool NoLevelScreen::Needed() {
    // False while no level manager is active, so an absent manager does not count as an empty
    // level list.
    return LevelManager::IsManagerActive() && LevelManager::Instance()->levelInfoList.empty();
}

engine::SceneObject* NoLevelScreen::Build(engine::Engine& engine, engine::SceneObject* canvas) {
    engine::SceneObject* panel = UiParts::Stretched(engine, kName, canvas);
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(Palette::kErrorPanel);  // catches the pointer: nothing under it can be dragged

    engine::SceneObject* title = UiParts::Placed(engine, "NoLevelTitle", panel, {0.5f, 0.58f},
                                                 {960.0f, 120.0f}, {0.0f, 0.0f});
    // Both labels are children of the panel, so removing or hiding the panel takes the whole
    // message with it.
    UiParts::AddLabel(title, kTitle, kTitleSize, Palette::kErrorTitle, true);
    engine::SceneObject* reason = UiParts::Placed(engine, "NoLevelReason", panel, {0.5f, 0.48f},
                                                  {960.0f, 240.0f}, {0.0f, 0.0f});
    // The path comes from LevelFile, so the message follows the constant when the file is moved.
    UiParts::AddLabel(reason,
                      std::string("The level file \"") + LevelFile::kResourcePath +
                          "\" holds no level the game can play.\nThe log (tumblix.log in the data "
                          "folder) names each level and why.",
                      kReasonSize, Palette::kErrorText);
    return panel;
}

}  // namespace tumblix
