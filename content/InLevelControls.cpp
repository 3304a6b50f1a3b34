#include "content/InLevelControls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/ScreenLayout.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/ShowBannerAd.h"
#include "game/localization/LocalizationConstants.h"
#include "game/presentation/ArrowUI.h"
#include "game/presentation/Direction.h"
#include "game/presentation/RefusalMessage.h"
#include "game/puzzle/GoalUI.h"
#include "game/puzzle/HintUI.h"
#include "game/puzzle/InLevelKeys.h"
#include "game/puzzle/LevelUI.h"
#include "game/puzzle/MainUI.h"
#include "game/puzzle/NextMoveUI.h"
#include "game/puzzle/ScoreboardUI.h"
#include "game/puzzle/UndoUI.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr float kBadgeSize = 64.0f;

// Reasons shown when a switched-off control is tapped.
constexpr const char* kNoUndosLeftKey = "ui.undo.noneLeft";
constexpr const char* kNoVideoKey = "ui.hint.noVideo";

// Emoji on the buttons.
constexpr const char* kRestartIcon = "\U0001F504";   // anticlockwise arrows
constexpr const char* kCoinIcon = "\U0001FA99";      // coin
constexpr const char* kUndoIcon = "\U000021A9";      // leftwards arrow with hook
constexpr const char* kHintIcon = "\U0001F4A1";      // light bulb
constexpr const char* kNextMoveIcon = "\U0001F9ED";  // compass
constexpr const char* kLiftArrow = "\u2B06\uFE0F";   // upwards arrow: take the top ball
constexpr const char* kDropArrow = "\u2B07\uFE0F";   // downwards arrow: drop it here

// The next-move pointers: small enough to stand in the gap between the two rows of a large
// board (BoardLayout::kRowGap), bobbing on the tutorial's beat.
constexpr float kPointerSize = 72.0f;
constexpr int kPointerDistance = 18;
constexpr float kPointerDuration = 0.9f;
constexpr float kPointerAboveTube = 0.0f;

// The rectangle of one of the labels above the board, on the canvas.
struct LabelRect {
    const char* name;
    Vec2 anchor;
    Vec2 size;
    Vec2 offset;
};

// Rows of the table below.
enum LabelRow : std::size_t { kLevelLabelRow, kMoveCounterRow, kStarTargetRow, kCoinCountRow };

// The move counter: its caption at the left, the count at the right. The panel is its designed
// width, or wider where the caption's room would hold less than the longest caption
// ("MOVIMIENTOS") at the smallest label, points.
constexpr float kCounterWidth = 360.0f;
constexpr float kCaptionPoints = 92.0f;
constexpr float kCountWidth = 150.0f;
constexpr float kCounterInset = 20.0f;
// The labels beside the counter: their designed width, their gap to it and to the canvas edge.
constexpr float kSideLabelWidth = 330.0f;
constexpr float kSideLabelGap = 25.0f;
constexpr float kSideLabelEdge = 5.0f;

float CounterWidth(const ScreenLayout& layout) {
    return layout.pointsPerUnit > 0.0f
               ? std::max(kCounterWidth, kCaptionPoints / layout.pointsPerUnit + kCountWidth +
                                             2.0f * kCounterInset)
               : kCounterWidth;
}

// A label beside the counter, on the side `sign` (-1 left, +1 right): the rest of the row.
LabelRect SideLabel(const char* name, const ScreenLayout& layout, float sign) {
    const float counterHalf = CounterWidth(layout) * 0.5f;
    const float width = std::min(
        kSideLabelWidth, layout.canvas.x * 0.5f - kSideLabelEdge - counterHalf - kSideLabelGap);
    return {name,
            {0.5f, 1.0f},
            {width, 120.0f},
            {sign * (counterHalf + kSideLabelGap + width * 0.5f), layout.secondRowY}};
}

// The one table of where the labels above the board stand for a layout; Build places them
// by it and ApplyLayout moves them by it when the window changes.
std::array<LabelRect, 4> LabelRects(const ScreenLayout& layout) {
    return {{
        {"LevelLabel", {0.5f, 1.0f}, {layout.levelLabelWidth, 110.0f}, {0.0f, layout.topRowY}},
        {"MoveCounter", {0.5f, 1.0f}, {CounterWidth(layout), 120.0f}, {0.0f, layout.secondRowY}},
        SideLabel("StarTarget", layout, 1.0f),
        {"CoinCount", {0.0f, 1.0f}, {250.0f, 110.0f}, {155.0f, layout.topRowY}},
    }};
}

// The counter's caption: what the panel leaves beside the count.
engine::Vec2 CounterCaptionSize(float counterWidth) {
    return {counterWidth - kCountWidth - 2.0f * kCounterInset, 100.0f};
}

// The next-move message: left of the move counter, mirroring the star target on its right, so
// that it stays clear of the board (long texts shrink to fit).
LabelRect NextMoveMessageRect(const ScreenLayout& layout) {
    return SideLabel(InLevelControls::kNextMoveMessage, layout, -1.0f);
}

SceneObject* PlaceLabel(engine::Engine& engine, SceneObject* canvas, const LabelRect& rect) {
    return UiParts::Placed(engine, rect.name, canvas, rect.anchor, rect.size, rect.offset);
}

// The labels' designed font sizes (reference pixels).
constexpr int kLevelFont = 76;
constexpr int kMovesCaptionFont = 38;
constexpr int kMoveCountFont = 64;
constexpr int kGoalFont = 42;
constexpr int kCoinIconFont = 60;
constexpr int kCoinCountFont = 52;
constexpr int kUndoBadgeFont = 40;
constexpr int kNextMoveMessageFont = 42;
constexpr int kNextMovePriceFont = 34;

// A label of the controls by its path of object names from the canvas, and its designed size.
struct DesignedLabel {
    std::array<const char*, 3> path;
    int fontSize;
};

const std::vector<DesignedLabel>& DesignedLabels() {
    static const std::vector<DesignedLabel> labels = {
        {{"LevelLabel", nullptr, nullptr}, kLevelFont},
        {{"MoveCounter", "Caption", nullptr}, kMovesCaptionFont},
        {{"MoveCounter", "MoveCount", nullptr}, kMoveCountFont},
        {{"StarTarget", nullptr, nullptr}, kGoalFont},
        {{"CoinCount", "Icon", nullptr}, kCoinIconFont},
        {{"CoinCount", "Count", nullptr}, kCoinCountFont},
        {{"Controls", InLevelControls::kRestartButton, "Caption"}, UiParts::kButtonCaptionSize},
        {{"Controls", InLevelControls::kUndoButton, "Caption"}, UiParts::kButtonCaptionSize},
        {{"Controls", InLevelControls::kHintButton, "Caption"}, UiParts::kButtonCaptionSize},
        {{"Controls", InLevelControls::kNextMoveButton, "Caption"}, UiParts::kButtonCaptionSize},
        {{"Controls", InLevelControls::kUndoButton, "UndoCount"}, kUndoBadgeFont},
        {{"Controls", InLevelControls::kNextMoveButton, "NextMovePrice"}, kNextMovePriceFont},
        {{InLevelControls::kNextMoveMessage, nullptr, nullptr}, kNextMoveMessageFont},
    };
    return labels;
}

// A hidden pointer of the next-move hint: the object NextMoveUI places, and a bobbing arrow in it.
SceneObject* AddNextMovePointer(engine::Engine& engine, SceneObject* canvas, const char* name,
                                const char* glyph, Direction bob) {
    SceneObject* pointer = UiParts::Placed(engine, name, canvas, {0.5f, 0.5f},
                                           {kPointerSize, kPointerSize}, {0.0f, 0.0f});
    SceneObject* arrowObject = UiParts::Placed(engine, "Arrow", pointer, {0.5f, 0.5f},
                                               {kPointerSize, kPointerSize}, {0.0f, 0.0f});
    auto* image = arrowObject->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Emoji(std::string("NextMove") + name, glyph,
                                           static_cast<int>(kPointerSize)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* arrow = arrowObject->AddComponent<ArrowUI>();
    arrow->distance = kPointerDistance;
    arrow->duration = kPointerDuration;
    arrow->direction = bob;
    pointer->SetActive(false);
    return pointer;
}

}  // namespace

void InLevelControls::Build(engine::Engine& engine, SceneObject* canvas) {
    const ScreenLayout layout = ScreenLayout::Current();
    const std::array<LabelRect, 4> rects = LabelRects(layout);

    // Above the board: the level label and the move counter.
    SceneObject* label = PlaceLabel(engine, canvas, rects[kLevelLabelRow]);
    engine::Text* levelText =
        UiParts::AddLabel(label, "LEVEL - ", layout.Font(kLevelFont), Palette::kLevelLabel, true);
    levelText->SetShrinkToFit(true);
    LocalizedLabels::Localize(levelText, LocalizationConstants::UI_GAME_LEVEL);
    label->AddComponent<LevelUI>()->currentLevel = levelText;

    SceneObject* counter = PlaceLabel(engine, canvas, rects[kMoveCounterRow]);
    UiParts::AddRoundedShape(counter, "MoveCounterPanel", rects[kMoveCounterRow].size,
                             Palette::kControlPanel, 60.0f)
        ->SetRaycastTarget(false);
    const Vec2 movesCaption = CounterCaptionSize(rects[kMoveCounterRow].size.x);
    engine::Text* caption =
        UiParts::AddLabel(UiParts::Placed(engine, "Caption", counter, {0.0f, 0.5f}, movesCaption,
                                          {kCounterInset + movesCaption.x * 0.5f, 0.0f}),
                          "MOVES", layout.Font(kMovesCaptionFont), Palette::kCaption, true);
    caption->SetShrinkToFit(true);
    LocalizedLabels::Localize(caption, LocalizationConstants::UI_GAME_MOVES);
    SceneObject* moves =
        UiParts::Placed(engine, "MoveCount", counter, {1.0f, 0.5f}, {kCountWidth, 100.0f},
                        {-kCounterInset - kCountWidth * 0.5f, 0.0f});
    counter->AddComponent<ScoreboardUI>()->moveCountText =
        UiParts::AddLabel(moves, "0", layout.Font(kMoveCountFont), Color::White(), true);

    // The goal in sight: the three-star target beside the counter, the coins at the top left.
    auto* goal = counter->AddComponent<GoalUI>();
    SceneObject* target = PlaceLabel(engine, canvas, rects[kStarTargetRow]);
    goal->goalText =
        UiParts::AddLabel(target, "", layout.Font(kGoalFont), Palette::kLevelLabel, true);
    goal->goalText->SetShrinkToFit(true);
    SceneObject* coins = PlaceLabel(engine, canvas, rects[kCoinCountRow]);
    UiParts::AddRoundedShape(coins, "CoinPanel", rects[kCoinCountRow].size, Palette::kControlPanel,
                             55.0f)
        ->SetRaycastTarget(false);
    // The icon shows a change of the coins ("+3", "-10") for a moment while the panel pulses.
    goal->coinIconText = UiParts::AddLabel(
        UiParts::Placed(engine, "Icon", coins, {0.0f, 0.5f}, {90.0f, 90.0f}, {60.0f, 0.0f}),
        kCoinIcon, kCoinIconFont, Color::White());
    goal->coinIconText->SetShrinkToFit(true);
    goal->coinText = UiParts::AddLabel(
        UiParts::Placed(engine, "Count", coins, {1.0f, 0.5f}, {150.0f, 100.0f}, {-85.0f, 0.0f}),
        "0", layout.Font(kCoinCountFont), Color::White(), true);
    goal->coinPanel = coins;

    // Restart, undo, hint: a row below the board, or a column beside a landscape board. Each
    // listener reaches its control through a weak reference, as the scene owns both.
    SceneObject* row = UiParts::Placed(engine, "Controls", canvas, layout.groupAnchor,
                                       layout.groupSize, layout.groupOffset);
    const Vec2 size = layout.buttonSize;
    const int captionSize = layout.Font(UiParts::kButtonCaptionSize);
    engine::Button* restart =
        UiParts::AddButton(engine, kRestartButton, row, {0.5f, 0.5f}, size, layout.buttonOffsets[0],
                           "Restart", kRestartIcon, Palette::kAgainButton, nullptr, captionSize);
    engine::Button* undo =
        UiParts::AddButton(engine, kUndoButton, row, {0.5f, 0.5f}, size, layout.buttonOffsets[1],
                           "Undo", kUndoIcon, Palette::kUndoButton, nullptr, captionSize);
    engine::Button* hint =
        UiParts::AddButton(engine, kHintButton, row, {0.5f, 0.5f}, size, layout.buttonOffsets[2],
                           "Hint", kHintIcon, Palette::kHintButton, nullptr, captionSize);

    LocalizedLabels::LocalizeChild(restart->gameObject(), "Caption",
                                   LocalizationConstants::UI_GAME_RESTART);
    LocalizedLabels::LocalizeChild(undo->gameObject(), "Caption",
                                   LocalizationConstants::UI_GAME_UNDO);
    LocalizedLabels::LocalizeChild(hint->gameObject(), "Caption",
                                   LocalizationConstants::UI_GAME_HINT);

    auto* mainUI = restart->gameObject()->AddComponent<MainUI>();
    restart->onClick().AddListener([ref = engine::Ref<MainUI>(mainUI)] {
        if (ref) ref->RestartButtonClicked();
    });

    SceneObject* badge = UiParts::Placed(engine, "UndoCount", undo->gameObject(), {1.0f, 1.0f},
                                         {kBadgeSize, kBadgeSize}, {-18.0f, -14.0f});
    UiParts::AddRoundedShape(badge, "UndoBadge", {kBadgeSize, kBadgeSize}, Palette::kBadge,
                             kBadgeSize * 0.5f)
        ->SetRaycastTarget(false);
    auto* undoUI = undo->gameObject()->AddComponent<UndoUI>();
    undoUI->undoText = UiParts::AddLabel(badge, std::to_string(UndoUI::kUndoAllowance),
                                         layout.Font(kUndoBadgeFont), Color::White(), true);
    undoUI->undoButton = undo;
    undo->onClick().AddListener([ref = engine::Ref<UndoUI>(undoUI)] {
        if (ref) ref->UndoMoveClicked();
    });

    auto* hintUI = hint->gameObject()->AddComponent<HintUI>();
    hintUI->hintButton = hint;
    hint->SetInteractable(false);  // until the first check finds a video
    hint->onClick().AddListener([ref = engine::Ref<HintUI>(hintUI)] {
        if (ref) ref->HintButtonClicked();
    });

    // The next-move hint: its button beside the hint, its message below the move counter.
    engine::Button* nextMove = UiParts::AddButton(
        engine, kNextMoveButton, row, {0.5f, 0.5f}, size, layout.buttonOffsets[3], "Next move",
        kNextMoveIcon, Palette::kHintButton, nullptr, captionSize);
    LocalizedLabels::LocalizeChild(nextMove->gameObject(), "Caption",
                                   LocalizationConstants::UI_GAME_NEXT_MOVE);
    auto* nextMoveUI = nextMove->gameObject()->AddComponent<NextMoveUI>();
    nextMoveUI->button = nextMove;
    if (SceneObject* captionObject = nextMove->gameObject()->FindChild("Caption"))
        nextMoveUI->caption = captionObject->GetComponent<engine::Text>();
    engine::Text* nextMoveText =
        UiParts::AddLabel(PlaceLabel(engine, canvas, NextMoveMessageRect(layout)), "",
                          layout.Font(kNextMoveMessageFont), Palette::kLevelLabel, true);
    nextMoveText->SetShrinkToFit(true);
    nextMoveUI->message = nextMoveText;
    nextMoveUI->fromPointer =
        AddNextMovePointer(engine, canvas, "NextMoveFrom", kLiftArrow, Direction::Up);
    nextMoveUI->toPointer =
        AddNextMovePointer(engine, canvas, "NextMoveTo", kDropArrow, Direction::Down);
    nextMoveUI->pointerAboveTube = kPointerAboveTube;
    // The price badge where the undo button has its count; wider, for the video's "+20".
    const Vec2 priceSize{kBadgeSize * 1.6f, kBadgeSize};
    SceneObject* price = UiParts::Placed(engine, "NextMovePrice", nextMove->gameObject(),
                                         {1.0f, 1.0f}, priceSize, {-22.0f, 8.0f});
    UiParts::AddRoundedShape(price, "NextMovePriceBadge", priceSize, Palette::kBadge,
                             kBadgeSize * 0.5f)
        ->SetRaycastTarget(false);
    nextMoveUI->priceText =
        UiParts::AddLabel(price, "", layout.Font(kNextMovePriceFont), Color::White(), true);
    price->SetActive(false);  // until a coin item is there
    nextMove->onClick().AddListener([ref = engine::Ref<NextMoveUI>(nextMoveUI)] {
        if (ref) ref->NextMoveClicked();
    });

    // A tap on a switched-off undo or hint says why.
    for (const auto& [button, key] :
         {std::pair{undo, kNoUndosLeftKey}, std::pair{hint, kNoVideoKey}}) {
        auto* refusal = button->gameObject()->AddComponent<RefusalMessage>();
        refusal->button = button;
        refusal->messageKey = key;
        refusal->keepBelow = {label, counter, target};
    }

    auto* keys = row->AddComponent<InLevelKeys>();
    keys->undoButton = undo;
    keys->restartButton = restart;
    keys->hintButton = hint;
    keys->nextMoveButton = nextMove;

    // The banner strip below the controls.
    canvas->AddComponent<ShowBannerAd>();
}

void InLevelControls::ApplyLayout(SceneObject* canvas, const ScreenLayout& layout) {
    if (!canvas) return;
    auto place = [](SceneObject* object, Vec2 anchor, Vec2 size, Vec2 offset) {
        if (!object) return;
        engine::RectTransform rect(object);
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
    };
    for (const LabelRect& rect : LabelRects(layout))
        place(canvas->FindChild(rect.name), rect.anchor, rect.size, rect.offset);
    const Vec2 captionSize = CounterCaptionSize(CounterWidth(layout));
    place(canvas->FindChild("MoveCounter/Caption"), {0.0f, 0.5f}, captionSize,
          {kCounterInset + captionSize.x * 0.5f, 0.0f});
    SceneObject* row = canvas->FindChild("Controls");
    place(row, layout.groupAnchor, layout.groupSize, layout.groupOffset);
    const char* buttons[] = {kRestartButton, kUndoButton, kHintButton, kNextMoveButton};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject* button = row ? row->FindChild(buttons[i]) : nullptr;
        if (!button) continue;
        UiParts::ResizeButton(button, layout.buttonSize);
        engine::RectTransform(button).SetAnchoredPosition(layout.buttonOffsets[i]);
    }
    const LabelRect message = NextMoveMessageRect(layout);
    place(canvas->FindChild(message.name), message.anchor, message.size, message.offset);
    const float side = layout.topButtonSide;
    if (SceneObject* settings = canvas->FindChild("SettingsButton")) {
        place(settings, {1.0f, 1.0f}, {side, side},
              {-(ScreenLayout::kEdgeMargin + side * 0.5f), layout.topRowY});
    }
    // Every label back at its designed size, grown where this window would show it too small
    // (a size grown for one window is never kept for the next).
    for (const DesignedLabel& label : DesignedLabels()) {
        SceneObject* object = canvas;
        for (const char* name : label.path) {
            if (!object || !name) break;
            object = object->FindChild(name);
        }
        if (!object) continue;
        if (auto* text = object->GetComponent<engine::Text>())
            text->SetFontSize(layout.Font(label.fontSize));
    }
}

}  // namespace tumblix
