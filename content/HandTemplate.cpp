#include "content/HandTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tumblix {

namespace {

// A hand pointing up with its index finger; its tip is near the top left of the glyph, which
// sits to the right of and a little below the pressed point.
constexpr const char* kHandGlyph = "\xF0\x9F\x91\x86";  // U+1F446
constexpr int kHandPixels = 160;

}  // namespace

void HandTemplate::Register() {
    if (!engine::Templates::Exists(kPath)) engine::Templates::Register(kPath, Build);
}

void HandTemplate::Build(engine::SceneObject& root) {
    engine::RectTransform(&root).SetSizeDelta({kSize, kSize});
    auto* image = root.AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Emoji("Hand", kHandGlyph, kHandPixels));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
}

}  // namespace tumblix
