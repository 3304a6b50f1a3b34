#include "content/GameBackgrounds.h"

#include <array>
#include <string>

#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/presentation/BackgroundController.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;

// One variant: the gradient from the bottom colour to the top colour, and an optional pattern.
struct Variant {
    Color bottom;
    Color top;
    enum Pattern { None, Dots, Rings } pattern;
    Color patternColor;
};

// Dark, low-saturation colours: every ball colour of the emoji set stays well apart from them.
constexpr std::array<Variant, GameBackgrounds::kCount> kVariants{{
    {{0.09f, 0.10f, 0.22f, 1.0f}, {0.22f, 0.16f, 0.34f, 1.0f}, Variant::None, Color::Clear()},
    {{0.04f, 0.13f, 0.15f, 1.0f},
     {0.10f, 0.24f, 0.26f, 1.0f},
     Variant::Dots,
     {1.0f, 1.0f, 1.0f, 0.06f}},
    {{0.16f, 0.07f, 0.15f, 1.0f},
     {0.29f, 0.15f, 0.24f, 1.0f},
     Variant::Rings,
     {1.0f, 0.85f, 0.9f, 0.05f}},
}};

// Horizontal bands of the gradient: enough that no step shows at the window's size.
constexpr int kBands = 48;
// The pattern grid in reference pixels (1080 x 1920).
constexpr float kDotSpacing = 120.0f;
constexpr float kDotSize = 22.0f;
constexpr float kRingSpacing = 270.0f;
constexpr float kRingSize = 190.0f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

void AddBands(engine::Engine& engine, SceneObject* variantObject, const Variant& v) {
    for (int i = 0; i < kBands; ++i) {
        SceneObject* band = engine.CreateObject("Band_" + std::to_string(i), variantObject);
        engine::RectTransform rect(band);
        rect.SetAnchors({0.0f, static_cast<float>(i) / kBands},
                        {1.0f, static_cast<float>(i + 1) / kBands});
        // A pixel of overlap so no seam shows between bands at odd window sizes.
        rect.SetOffsetMin({0.0f, -1.0f});
        rect.SetOffsetMax({0.0f, 1.0f});
        auto* image = band->AddComponent<engine::Image>();
        image->SetColor(Mix(v.bottom, v.top, (static_cast<float>(i) + 0.5f) / kBands));
        image->SetRaycastTarget(false);
    }
}

void AddPattern(engine::Engine& engine, SceneObject* variantObject, const Variant& v) {
    if (v.pattern == Variant::None) return;
    const bool dots = v.pattern == Variant::Dots;
    const float spacing = dots ? kDotSpacing : kRingSpacing;
    const float size = dots ? kDotSize : kRingSize;
    const int side = static_cast<int>(size);
    engine::ShapeParams params;
    params.kind = dots ? engine::ShapeKind::Circle : engine::ShapeKind::Ring;
    params.fill = Color::White();
    params.thickness = 10.0f;
    const auto sprite =
        engine::Sprite::Shape(dots ? "BackgroundDot" : "BackgroundRing", side, side, params);
    SceneObject* pattern = UiParts::Stretched(engine, "Pattern", variantObject);
    int n = 0;
    for (float y = -960.0f + spacing * 0.5f; y < 960.0f; y += spacing) {
        // Every other row shifted by half a step, so the pattern reads as a lattice.
        const float shift = (n % 2 == 0) ? 0.0f : spacing * 0.5f;
        for (float x = -540.0f + spacing * 0.5f - shift; x < 540.0f + spacing * 0.5f;
             x += spacing) {
            SceneObject* mark =
                UiParts::Placed(engine, "Mark", pattern, {0.5f, 0.5f}, {size, size}, {x, y});
            auto* image = mark->AddComponent<engine::Image>();
            image->SetSprite(sprite);
            image->SetColor(v.patternColor);
            image->SetRaycastTarget(false);
        }
        ++n;
    }
}

}  // namespace

SceneObject* GameBackgrounds::Build(engine::Engine& engine, SceneObject* parent) {
    SceneObject* root = UiParts::Stretched(engine, "Background", parent);
    std::vector<engine::Ref<SceneObject>> variants;
    for (int i = 0; i < kCount; ++i) {
        SceneObject* variant = UiParts::Stretched(engine, "Background_" + std::to_string(i), root);
        AddBands(engine, variant, kVariants[static_cast<std::size_t>(i)]);
        AddPattern(engine, variant, kVariants[static_cast<std::size_t>(i)]);
        variants.emplace_back(variant);
    }
    // Made inactive, filled, then activated: the controller picks its background when it is
    // created, with its list in place.
    root->SetActive(false);
    root->AddComponent<BackgroundController>()->backgroundList = std::move(variants);
    root->SetActive(true);
    return root;
}

}  // namespace tumblix
