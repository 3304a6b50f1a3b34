#include "content/TutorialStarter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/BoardLayout.h"
#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/ScreenLayout.h"
#include "content/UiParts.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPlacement.h"
#include "game/localization/LocalizationConstants.h"
#include "game/presentation/ArrowUI.h"
#include "game/puzzle/TutorialUI.h"
#include "game/util/PrefabConstants.h"

namespace tumblix {

namespace {

using engine::SceneObject;
using engine::Vec2;

// The card: at most this size, between the top bar and the pointers above the tubes.
constexpr Vec2 kCardSize{1400.0f, 200.0f};
constexpr float kCardMinHeight = 120.0f;
constexpr float kHandSize = 110.0f;
// How far and how fast the hands bob: a short nod a little slower than once a second.
constexpr int kHandDistance = 36;
constexpr float kHandDuration = 0.9f;
// Level 1 has four tubes; the hands stand just above the mouths of the ones they point at.
constexpr int kLevelOneTubes = 4;
constexpr float kAboveTubeMouth = 60.0f;

constexpr const char* kPickHand = "\U0001F447";     // backhand index pointing down
constexpr const char* kDropArrow = "\u2B07\uFE0F";  // downwards arrow

// Centre x of tube `number` (1-based) of level 1 and the y just above the tubes' mouths, in
// `layout`.
Vec2 AboveTube(const ScreenLayout& layout, int number) {
    const auto places = BoardLayout::PlacesFor(kLevelOneTubes, layout.board);
    const BoardLayout::Place& place = places[static_cast<std::size_t>(number - 1)];
    return {place.position.x,
            place.position.y + BoardLayout::kTubeHeight * place.scale * 0.5f + kAboveTubeMouth};
}

// A pointer: an object that stands above a tube (moved when the layout changes) holding the
// bobbing picture (its tween moves the picture about its own place).
void AddPointer(engine::Engine& engine, SceneObject* step, const std::string& name,
                const char* glyph) {
    SceneObject* stand =
        UiParts::Placed(engine, name, step, {0.5f, 0.5f}, {kHandSize, kHandSize}, {0.0f, 0.0f});
    SceneObject* hand = UiParts::Placed(engine, "Picture", stand, {0.5f, 0.5f},
                                        {kHandSize, kHandSize}, {0.0f, 0.0f});
    auto* image = hand->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Emoji("Tutorial" + name, glyph, static_cast<int>(kHandSize)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* arrow = hand->AddComponent<ArrowUI>();
    arrow->distance = kHandDistance;
    arrow->duration = kHandDuration;
    arrow->direction = Direction::Down;
}

void Place(SceneObject* object, Vec2 size, Vec2 offset) {
    if (!object) return;
    engine::RectTransform rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

// Puts the card and the pointers of a step where `layout` has the top bar and the tubes.
// Wide windows take the text in fewer lines; the card sits in the room between the move
// counter's row and the pointers.
void LayOutStep(SceneObject* step, const ScreenLayout& layout, int from, int to) {
    const float topBarBottom = layout.canvas.y * 0.5f + layout.secondRowY - 60.0f;
    const float pointersTop = AboveTube(layout, 1).y + kHandSize * 0.5f;
    const Vec2 size{std::min(kCardSize.x, layout.canvas.x - 80.0f),
                    std::clamp(topBarBottom - pointersTop - 10.0f, kCardMinHeight, kCardSize.y)};
    SceneObject* card = step->FindChild("Card");
    Place(card, size, {0.0f, (topBarBottom + pointersTop) * 0.5f});
    if (SceneObject* text = card ? card->FindChild("Text") : nullptr) {
        Place(text, {size.x - 60.0f, size.y - 20.0f}, {0.0f, 0.0f});
        if (auto* label = text->GetComponent<engine::Text>()) label->SetFontSize(layout.Font(44));
    }
    Place(step->FindChild("PickHand"), {kHandSize, kHandSize}, AboveTube(layout, from));
    Place(step->FindChild("DropArrow"), {kHandSize, kHandSize}, AboveTube(layout, to));
}

SceneObject* AddStep(engine::Engine& engine, SceneObject* root, const char* name, const char* key,
                     int from, int to) {
    SceneObject* step = UiParts::Stretched(engine, name, root);
    const ScreenLayout layout = ScreenLayout::Current();
    SceneObject* card = UiParts::Placed(engine, "Card", step, {0.5f, 0.5f}, kCardSize, {});
    UiParts::AddRoundedShape(card, "TutorialCard", kCardSize, Palette::kTutorialCard, 40.0f)
        ->SetRaycastTarget(false);
    engine::Text* text = UiParts::AddLabel(
        UiParts::Placed(engine, "Text", card, {0.5f, 0.5f}, kCardSize, {0.0f, 0.0f}), key,
        layout.Font(44), Palette::kTutorialText, true);
    LocalizedLabels::Localize(text, key);
    AddPointer(engine, step, "PickHand", kPickHand);
    AddPointer(engine, step, "DropArrow", kDropArrow);
    LayOutStep(step, layout, from, to);
    return step;
}

// Keeps the steps laid out for the window: when it changes size or shape (a phone turned), the
// card and the pointers move to the new layout of the top bar and the tubes.
class TutorialLayoutFollower : public engine::Component {
  public:
    struct Step {
        engine::Ref<SceneObject> object;
        int from = 0;
        int to = 0;
    };
    std::vector<Step> steps;

    void OnStart() override {
        canvas_ = engine::Camera::MainViewport().CanvasSize();
        pointsPerUnit_ = engine::UiPlacement::PointsPerUnit();
    }
    void OnUpdate() override {
        const Vec2 canvas = engine::Camera::MainViewport().CanvasSize();
        const float pointsPerUnit = engine::UiPlacement::PointsPerUnit();
        if (canvas == canvas_ && pointsPerUnit == pointsPerUnit_) return;
        canvas_ = canvas;
        pointsPerUnit_ = pointsPerUnit;
        const ScreenLayout layout = ScreenLayout::For(canvas, pointsPerUnit);
        for (const Step& step : steps)
            if (step.object) LayOutStep(step.object.get(), layout, step.from, step.to);
    }

  private:
    Vec2 canvas_{0.0f, 0.0f};
    float pointsPerUnit_ = 0.0f;
};

}  // namespace

void TutorialStarter::Register() {
    engine::Templates::Register(PrefabConstants::PREFAB_TUTORIAL_STARTER, Build);
}

void TutorialStarter::Build(SceneObject& root) {
    engine::Engine& engine = *root.engine();
    engine::RectTransform rect(&root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});

    // Level 1: tube 1 holds three bells over a mushroom, tube 2 three mushrooms over a bell.
    // Step 1 shows the first move of its solution (1 -> 3), step 2 the second (2 -> 1).
    SceneObject* first =
        AddStep(engine, &root, kStep1, LocalizationConstants::UI_TUTORIAL_STEP1, 1, 3);
    SceneObject* second =
        AddStep(engine, &root, kStep2, LocalizationConstants::UI_TUTORIAL_STEP2, 2, 1);
    second->SetActive(false);

    auto* tutorial = root.AddComponent<TutorialUI>();
    tutorial->stepList = {first, second};
    root.AddComponent<TutorialLayoutFollower>()->steps = {{engine::Ref<SceneObject>(first), 1, 3},
                                                          {engine::Ref<SceneObject>(second), 2, 1}};
}

}  // namespace tumblix
