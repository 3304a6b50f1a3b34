#include "content/UnsavedNotice.h"

#include <string>

#include "content/Palette.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tumblix {

namespace {

// Our own choices: an amber strip (Palette::kUnsavedStrip) that reads as a warning.
constexpr int kTextSize = 34;
constexpr float kStripHeight = 90.0f;
constexpr float kStripCentre = 0.215f;  // fraction of the canvas height from the bottom

}  // namespace

engine::SceneObject* UnsavedNotice::BuildIfNeeded(engine::Engine& engine,
                                                  engine::SceneObject* canvas) {
    const std::string reason = engine::Prefs::Backend().NotSavedReason();
    if (reason.empty()) return nullptr;
    // Between the board and the buttons, where it hides neither.
    engine::SceneObject* strip = UiParts::Placed(engine, kName, canvas, {0.5f, kStripCentre},
                                                 {1080.0f, kStripHeight}, {0.0f, 0.0f});
    auto* image = strip->AddComponent<engine::Image>();
    image->SetColor(Palette::kUnsavedStrip);
    image->SetRaycastTarget(false);
    engine::SceneObject* label = UiParts::Stretched(engine, "UnsavedNoticeText", strip);
    UiParts::AddLabel(label, reason, kTextSize, Palette::kUnsavedText);
    return strip;
}

}  // namespace tumblix
