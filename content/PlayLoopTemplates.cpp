#include "content/PlayLoopTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/AudioLanguageSettings.h"
#include "content/LevelMapTemplate.h"
#include "content/LocalizedLabels.h"
#include "content/PlayLoopTexts.h"
#include "content/ScreenLayout.h"
#include "content/SettingsPopUpTemplate.h"
#include "content/SocialSettings.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationConstants.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/presentation/TweenComponents.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/puzzle/SettingsPopUp.h"
#include "game/rewards/BonusPopUp.h"
#include "game/rewards/BonusUI.h"
#include "game/util/CheckPool.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "game/util/VelmoraPrefabConstants.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.68f};
constexpr Color kWindowColor{0.17f, 0.19f, 0.36f, 1.0f};
constexpr Color kWindowBorder{1.0f, 0.78f, 0.26f, 1.0f};
constexpr Color kPanelColor{0.09f, 0.10f, 0.20f, 1.0f};
constexpr Color kTitleColor{1.0f, 0.86f, 0.35f, 1.0f};
constexpr Color kTextColor{0.88f, 0.90f, 0.98f, 1.0f};
constexpr Color kStarLit{1.0f, 0.80f, 0.16f, 1.0f};
constexpr Color kStarDark{0.30f, 0.32f, 0.48f, 1.0f};
constexpr Color kAgainColor{0.42f, 0.36f, 0.80f, 1.0f};
constexpr Color kNextColor{0.22f, 0.66f, 0.38f, 1.0f};
constexpr Color kGreyColor{0.38f, 0.40f, 0.52f, 1.0f};
constexpr Color kRateColor{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Color kFlareColor{1.0f, 0.92f, 0.55f, 0.45f};
constexpr Color kMessageColor{1.0f, 0.93f, 0.62f, 1.0f};
constexpr Color kCoinColor{1.0f, 0.82f, 0.22f, 1.0f};

constexpr const char* kSparkle = "\U00002728";             // sparkles
constexpr const char* kConfetti = "\U0001F389";            // party popper
constexpr const char* kGift = "\U0001F381";                // wrapped present
constexpr const char* kGear = "\U00002699\U0000FE0F";      // gear
constexpr const char* kReplayIcon = "\U0001F504";          // anticlockwise arrows
constexpr const char* kNextIcon = "\U000025B6\U0000FE0F";  // play button

std::string T(const char* key) {
    return PlayLoopTexts::Text(key);
}

// A text of the translation tables: the label shows its English text until the LocalizedUI
// it gets writes the active language.
struct TextKey {
    const char* key;
};

TextKey K(const char* key) {
    return TextKey{key};
}

engine::Engine& EngineOf(SceneObject& root) {
    return *root.engine();
}

engine::Image* AddShape(SceneObject* object, const std::string& sprite, Vec2 size,
                        engine::ShapeParams params, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(
        engine::Sprite::Shape(sprite, static_cast<int>(size.x), static_cast<int>(size.y), params));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* AddEmoji(engine::Engine& engine, SceneObject* parent, const std::string& name,
                        const char* glyph, float size, Vec2 offset) {
    SceneObject* object = UiParts::Placed(engine, name, parent, {0.5f, 0.5f}, {size, size}, offset);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Emoji(name + "Emoji" + std::to_string(static_cast<int>(size)),
                                           glyph, static_cast<int>(size)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* AddText(engine::Engine& engine, SceneObject* parent, const std::string& name,
                      const std::string& text, int fontSize, Color color, Vec2 size, Vec2 offset,
                      bool bold = true) {
    // Never below the smallest label this window shows readably.
    return UiParts::AddLabel(UiParts::Placed(engine, name, parent, {0.5f, 0.5f}, size, offset),
                             text, ScreenLayout::Current().Font(fontSize), color, bold);
}

engine::Text* AddText(engine::Engine& engine, SceneObject* parent, const std::string& name,
                      TextKey text, int fontSize, Color color, Vec2 size, Vec2 offset,
                      bool bold = true) {
    engine::Text* label =
        AddText(engine, parent, name, T(text.key), fontSize, color, size, offset, bold);
    LocalizedLabels::Localize(label, text.key);
    return label;
}

/// The shared frame of every pop-up: the stretched root with its dimming layer (which takes
/// the pointer, so nothing behind it is touched) and the window the opening effect scales.
SceneObject* AddFrame(SceneObject& root, PopUpBase* popUp, Vec2 windowSize) {
    engine::Engine& engine = EngineOf(root);
    engine::RectTransform rect(&root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});

    SceneObject* dim = UiParts::Stretched(engine, "Dim", &root);
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetColor(kDimColor);
    dimImage->SetRaycastTarget(true);
    popUp->transparentBG = dimImage;

    SceneObject* window = UiParts::Placed(engine, "Window", &root, {0.5f, 0.5f}, windowSize, {});
    AddShape(window,
             "PopUpWindow" + std::to_string(static_cast<int>(windowSize.x)) + "x" +
                 std::to_string(static_cast<int>(windowSize.y)),
             windowSize,
             engine::ShapeParams{.kind = engine::ShapeKind::RoundedRect,
                                 .border = kWindowBorder,
                                 .borderWidth = 8.0f,
                                 .cornerRadius = 56.0f},
             kWindowColor)
        ->SetRaycastTarget(true);
    popUp->effectTarget = window;
    return window;
}

engine::Button* AddButton(engine::Engine& engine, const std::string& name, SceneObject* parent,
                          Vec2 size, Vec2 offset, TextKey caption, const char* icon, Color color,
                          std::function<void()> onClick) {
    // As tall as this window needs for a comfortable tap.
    const ScreenLayout layout = ScreenLayout::Current();
    engine::Button* button =
        UiParts::AddButton(engine, name, parent, {0.5f, 0.5f}, {size.x, layout.Control(size.y)},
                           offset, T(caption.key), icon ? icon : "", color, std::move(onClick),
                           layout.Font(UiParts::kButtonCaptionSize));
    LocalizedLabels::LocalizeChild(button->gameObject(), "Caption", caption.key);
    return button;
}

// A row of the settings pop-up's own list whose caption comes from the translation tables.
engine::Button* AddLocalizedRow(SceneObject* options, const std::string& name, const char* key,
                                const char* icon, Color color, std::function<void()> onClick) {
    engine::Button* button =
        SettingsPopUpTemplate::AddRow(options, name, T(key), icon, color, std::move(onClick));
    if (button) LocalizedLabels::LocalizeChild(button->gameObject(), "Caption", key);
    return button;
}

engine::ShapeParams StarShape() {
    return engine::ShapeParams{.kind = engine::ShapeKind::Star, .points = 5, .innerRatio = 0.48f};
}

// ---- level completed ----

void BuildBonusMeter(engine::Engine& engine, SceneObject* window) {
    SceneObject* meter =
        UiParts::Placed(engine, "BonusUI", window, {0.5f, 0.5f}, {760.0f, 230.0f}, {0.0f, -150.0f});
    UiParts::AddRoundedShape(meter, "BonusPanel", {760.0f, 230.0f}, kPanelColor, 40.0f)
        ->SetRaycastTarget(false);
    AddText(engine, meter, "BonusCaption", K("ui.popup.levelcompleted.bonus"), 48, kTextColor,
            {300.0f, 70.0f}, {-190.0f, 55.0f});
    // The gift shows the progress: a faint copy behind, the filling one in front.
    AddEmoji(engine, meter, "GiftBack", kGift, 170.0f, {240.0f, 0.0f})
        ->SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    engine::Image* gift = AddEmoji(engine, meter, "Gift", kGift, 170.0f, {240.0f, 0.0f});
    auto* bonus = meter->AddComponent<BonusUI>();
    bonus->giftIcon = gift;
    bonus->percentageText = AddText(engine, meter, "Percentage", "%0", 56, kTitleColor,
                                    {220.0f, 80.0f}, {-250.0f, -45.0f});
    bonus->countText = AddText(engine, meter, "BonusCount", "0/8", 56, Color::White(),
                               {200.0f, 80.0f}, {-40.0f, -45.0f});
}

void BuildLevelCompleted(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<LevelCompletedPopUp>();
    SceneObject* window = AddFrame(root, popUp, {940.0f, 1300.0f});

    AddText(engine, window, "Title", K("ui.popup.levelcompleted.title"), 84, kTitleColor,
            {860.0f, 120.0f}, {0.0f, 540.0f});

    SceneObject* row =
        UiParts::Placed(engine, "StarRow", window, {0.5f, 0.5f}, {720.0f, 260.0f}, {0.0f, 330.0f});
    auto* stars = row->AddComponent<LevelCompleteStarUI>();
    const float xs[] = {-230.0f, 0.0f, 230.0f};
    const float ys[] = {-20.0f, 20.0f, -20.0f};
    const float sizes[] = {190.0f, 230.0f, 190.0f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 size{sizes[i], sizes[i]};
        SceneObject* slot = UiParts::Placed(engine, "StarSlot" + std::to_string(i + 1), row,
                                            {0.5f, 0.5f}, size, {xs[i], ys[i]});
        AddShape(slot, "StarDark" + std::to_string(static_cast<int>(size.x)), size, StarShape(),
                 kStarDark);
        SceneObject* star = UiParts::Stretched(engine, "Star" + std::to_string(i + 1), slot);
        AddShape(star, "StarLit" + std::to_string(static_cast<int>(size.x)), size, StarShape(),
                 kStarLit);
        star->SetActive(false);
        stars->starList.emplace_back(star);
    }
    popUp->starUI = stars;

    // Decorations that pulse while the pop-up is shown.
    popUp->starEffectList.emplace_back(
        AddEmoji(engine, window, "SparkleLeft", kSparkle, 110.0f, {-390.0f, 470.0f})->gameObject());
    popUp->starEffectList.emplace_back(
        AddEmoji(engine, window, "SparkleRight", kSparkle, 110.0f, {390.0f, 470.0f})->gameObject());
    popUp->starEffectList.emplace_back(
        AddEmoji(engine, window, "ConfettiLeft", kConfetti, 120.0f, {-380.0f, 200.0f})
            ->gameObject());
    popUp->starEffectList.emplace_back(
        AddEmoji(engine, window, "ConfettiRight", kConfetti, 120.0f, {380.0f, 200.0f})
            ->gameObject());

    SceneObject* moves =
        UiParts::Placed(engine, "Moves", window, {0.5f, 0.5f}, {460.0f, 130.0f}, {0.0f, 80.0f});
    UiParts::AddRoundedShape(moves, "MovesPanel", {460.0f, 130.0f}, kPanelColor, 65.0f)
        ->SetRaycastTarget(false);
    AddText(engine, moves, "MovesCaption", K("ui.game.moves"), 48, kTextColor, {240.0f, 100.0f},
            {-90.0f, 0.0f});
    popUp->moveCountText = AddText(engine, moves, "MoveCount", "0", 72, Color::White(),
                                   {180.0f, 110.0f}, {130.0f, 0.0f});

    BuildBonusMeter(engine, window);
    popUp->bonusUI = window->FindChild("BonusUI")->GetComponent<BonusUI>();

    const engine::Ref<LevelCompletedPopUp> self(popUp);
    AddButton(engine, "PlayAgainButton", window, {400.0f, 140.0f}, {-220.0f, -480.0f},
              K("ui.popup.levelcompleted.again"), kReplayIcon, kAgainColor, [self] {
                  if (self) self->RestartGame();
              });
    AddButton(engine, "NextButton", window, {400.0f, 140.0f}, {220.0f, -480.0f},
              K("ui.popup.levelcompleted.next"), kNextIcon, kNextColor, [self] {
                  if (self) self->NextLevel();
              });
}

// ---- bonus ----

void BuildBonus(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<BonusPopUp>();
    SceneObject* window = AddFrame(root, popUp, {900.0f, 1160.0f});
    AddText(engine, window, "Title", K("ui.popup.bonus.title"), 80, kTitleColor, {840.0f, 120.0f},
            {0.0f, 470.0f});

    SceneObject* flare =
        UiParts::Placed(engine, "Flare", window, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 130.0f});
    popUp->flare = AddShape(
        flare, "BonusFlare", {560.0f, 560.0f},
        engine::ShapeParams{.kind = engine::ShapeKind::Star, .points = 12, .innerRatio = 0.55f},
        kFlareColor);
    popUp->giftIcon = AddEmoji(engine, window, "Gift", kGift, 300.0f, {0.0f, 130.0f});

    AddText(engine, window, "Body", K("ui.popup.bonus.body"), 48, kTextColor, {800.0f, 160.0f},
            {0.0f, -230.0f}, false);
    const engine::Ref<BonusPopUp> self(popUp);
    AddButton(engine, "ClaimButton", window, {360.0f, 130.0f}, {-200.0f, -430.0f},
              K("ui.popup.bonus.claim"), kConfetti, kNextColor, [self] {
                  if (self) self->ClaimButtonClicked();
              });
    AddButton(engine, "ContinueButton", window, {360.0f, 130.0f}, {200.0f, -430.0f},
              K("ui.popup.bonus.continue"), nullptr, kGreyColor, [self] {
                  if (self) self->ContinueButtonClicked();
              });
}

// ---- rate us ----

void BuildRateUs(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<RateUsPopUp>();
    // Stars and buttons as large as this window needs for a comfortable tap.
    const ScreenLayout layout = ScreenLayout::Current();
    const float kStarSize = layout.Control(150.0f);
    const float kStarPitch = kStarSize + 20.0f;
    const float rateHeight = layout.Control(140.0f);
    const float closeHeight = layout.Control(120.0f);
    const float closeY = -170.0f - rateHeight * 0.5f - 30.0f - closeHeight * 0.5f;
    const Vec2 windowSize{std::max(940.0f, 5.0f * kStarPitch + 40.0f),
                          std::max(980.0f, 2.0f * (-closeY + closeHeight * 0.5f + 40.0f))};
    SceneObject* window = AddFrame(root, popUp, windowSize);
    AddText(engine, window, "Title", K("ui.popup.rateus.title"), 76, kTitleColor, {860.0f, 120.0f},
            {0.0f, 350.0f});
    AddText(engine, window, "Body", K("ui.popup.rateus.body"), 48, kTextColor, {860.0f, 90.0f},
            {0.0f, 230.0f}, false);

    const engine::Ref<RateUsPopUp> self(popUp);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "RateStar" + std::to_string(i + 1);
        SceneObject* button =
            UiParts::Placed(engine, name, window, {0.5f, 0.5f}, {kStarSize, kStarSize},
                            {(static_cast<float>(i) - 2.0f) * kStarPitch, 40.0f});
        engine::Image* dark =
            AddShape(button, "RateStarDark", {kStarSize, kStarSize}, StarShape(), kStarDark);
        dark->SetRaycastTarget(true);
        auto* starButton = button->AddComponent<engine::Button>();
        starButton->onClick().AddListener([self, i] {
            if (self) self->StarClicked(i);
        });
        SceneObject* lit = UiParts::Stretched(engine, "Lit", button);
        AddShape(lit, "RateStarLit", {kStarSize, kStarSize}, StarShape(), kStarLit);
        lit->SetActive(false);
        popUp->starList.emplace_back(lit);
    }

    engine::Button* rate =
        AddButton(engine, "RateButton", window, {440.0f, 140.0f}, {0.0f, -170.0f},
                  K("ui.popup.rateus.rate"), nullptr, kRateColor, [self] {
                      if (self) self->RateButtonClicked();
                  });
    rate->SetInteractable(false);
    if (auto* caption = rate->gameObject()->GetComponentInChildren<engine::Text>(true))
        caption->SetColor({0.55f, 0.55f, 0.60f, 1.0f});
    popUp->rateButton = rate;
    AddButton(engine, "CloseButton", window, {360.0f, 120.0f}, {0.0f, closeY},
              K("ui.popup.rateus.close"), nullptr, kGreyColor, [self] {
                  if (self) self->CloseButtonClicked();
              });
}

// ---- floating texts ----

template <class Animator>
void BuildFloatingText(SceneObject& root, Vec2 size, int fontSize, Color color, float rise,
                       const std::string& text) {
    engine::RectTransform rect(&root);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    engine::Text* label = UiParts::AddLabel(&root, text, fontSize, color, true);
    auto* animator = root.AddComponent<Animator>();
    animator->tweenText = label;
    animator->moveDiffY = rise;
    animator->fadeTarget = 0.0f;
}

void AddPoolChecker(engine::Engine& engine, const char* poolName, const char* prefab) {
    SceneObject* object = engine.CreateObject(std::string("CheckPool_") + poolName);
    auto* checker = object->AddComponent<CheckPool>();
    checker->PoolName = poolName;
    checker->Prefab = prefab;
    checker->MinPoolSize = PlayLoopTemplates::kTextPoolSize;
    checker->MaxPoolSize = PlayLoopTemplates::kTextPoolSize * 2;
}

}  // namespace

// ---- settings ----

void SettingsPopUpTemplate::Build(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<SettingsPopUp>();
    constexpr float kHeaderHeight = 170.0f;
    constexpr float kGap = 20.0f;
    constexpr float kBottom = 40.0f;
    constexpr float kEdge = 30.0f;       // between the window and the canvas edges
    constexpr float kColumnGap = 30.0f;  // between two columns and at their sides

    // Rows as tall as this window needs for a comfortable tap, labels large enough to read.
    const ScreenLayout layout = ScreenLayout::Current();
    SettingsRows rows;
    rows.minButtonHeight = layout.Control(0.0f);
    rows.captionSize = layout.Font(rows.captionSize);
    rows.labelSize = layout.Font(rows.labelSize);
    const float ownButton = rows.ButtonHeight(kButtonHeight);
    const float ownHeight = kRowCapacity * (ownButton + (kRowHeight - kButtonHeight));
    const float audioHeight = static_cast<float>(AudioLanguageSettings::kRowCount) *
                              AudioLanguageSettings::RowHeight(rows);
    const float socialHeight = SocialSettings::RowsHeight(rows);

    // One column where it fits a portrait phone; else (a small window, a tablet, landscape)
    // the own and audio rows at the left and the social rows at the right.
    const float room = layout.canvas.y - ScreenLayout::kBannerHeight - 2.0f * kEdge;
    const float oneColumn =
        kHeaderHeight + ownHeight + kGap + audioHeight + kGap + socialHeight + kBottom;
    const bool twoColumns = oneColumn > room || layout.canvas.x >= 1400.0f;
    Vec2 windowSize{900.0f, oneColumn};
    if (twoColumns) {
        rows.width =
            std::min(kRowWidth, (layout.canvas.x - 2.0f * kEdge - 3.0f * kColumnGap) * 0.5f);
        windowSize = {
            2.0f * rows.width + 3.0f * kColumnGap + 20.0f,
            kHeaderHeight + std::max(ownHeight + kGap + audioHeight, socialHeight) + kBottom};
    }
    SceneObject* window = AddFrame(root, popUp, windowSize);
    // Clear of the banner strip at the bottom of the canvas.
    engine::RectTransform(window).SetAnchoredPosition({0.0f, ScreenLayout::kBannerHeight * 0.5f});
    AddText(engine, window, "Title", K(LocalizationConstants::UI_SETTINGS_TITLE), layout.Font(76),
            kTitleColor, {windowSize.x - 100.0f, 110.0f}, {0.0f, windowSize.y * 0.5f - 90.0f});

    const float columnX = twoColumns ? -(rows.width + kColumnGap) * 0.5f - 5.0f : 0.0f;
    float top = kHeaderHeight;
    SceneObject* options =
        UiParts::Placed(engine, kOptionsName, window, {0.5f, 1.0f}, {rows.width, ownHeight},
                        {columnX, -top - ownHeight * 0.5f});
    const engine::Ref<SettingsPopUp> self(popUp);
    AddLocalizedRow(options, "ContinueButton", "ui.settings.continue", kNextIcon, kNextColor,
                    [self] {
                        if (self) self->ContinueButtonClicked();
                    });
    AddLocalizedRow(options, "RestartButton", "ui.settings.restart", kReplayIcon, kAgainColor,
                    [self] {
                        if (self) self->RestartButtonClicked();
                    });
    engine::Button* mainMenu =
        AddLocalizedRow(options, "MainMenuButton", "ui.settings.mainmenu", "", kGreyColor, [self] {
            if (self) self->MainMenuButtonClicked();
        });
    // A second handler on the same button: the main menu opens the level map.
    if (mainMenu) {
        mainMenu->onClick().AddListener([self] {
            if (self) LevelMapPopUp::Open(self.get());
        });
    }
    top += ownHeight + kGap;

    // Sound, music, language and reduce motion: label and switch per row.
    SceneObject* audio =
        UiParts::Placed(engine, kAudioOptionsName, window, {0.5f, 1.0f}, {rows.width, audioHeight},
                        {columnX, -top - audioHeight * 0.5f});
    AudioLanguageSettings::AddRows(engine, audio, AudioLanguageSettings::RowHeight(rows) * 0.5f,
                                   rows);
    top += audioHeight + kGap;

    // Log-in, sharing, like and the achievements: below, or the right-hand column.
    if (twoColumns) top = kHeaderHeight;
    SceneObject* social = UiParts::Placed(
        engine, kSocialOptionsName, window, {0.5f, 1.0f}, {rows.width, socialHeight},
        {twoColumns ? -columnX : 0.0f, -top - socialHeight * 0.5f});
    SocialSettings::AddRows(engine, social, rows);
}

SceneObject* SettingsPopUpTemplate::Options(SceneObject& popUpRoot) {
    return popUpRoot.FindChild(std::string("Window/") + kOptionsName);
}

engine::Button* SettingsPopUpTemplate::AddRow(SceneObject* options, const std::string& name,
                                              const std::string& caption, const std::string& icon,
                                              Color color, std::function<void()> onClick) {
    if (!options || static_cast<int>(options->childCount()) >= kRowCapacity) return nullptr;
    // The list's rectangle holds kRowCapacity rows: their width and pitch follow from it.
    const Vec2 list = engine::RectTransform(options).size();
    const float pitch = list.y / kRowCapacity;
    const float index = static_cast<float>(options->childCount());
    const float y = list.y * 0.5f - pitch * (index + 0.5f);
    const int captionSize = ScreenLayout::Current().Font(UiParts::kButtonCaptionSize);
    return UiParts::AddButton(*options->engine(), name, options, {0.5f, 0.5f},
                              {list.x, pitch - (kRowHeight - kButtonHeight)}, {0.0f, y}, caption,
                              icon, color, std::move(onClick), captionSize);
}

void PlayLoopTemplates::Register() {
    engine::Templates::Register(PrefabConstants::POPUP_LEVEL_COMPLETED, BuildLevelCompleted);
    engine::Templates::Register(PrefabConstants::POPUP_BONUS, BuildBonus);
    engine::Templates::Register(PrefabConstants::POPUP_RATE_US, BuildRateUs);
    engine::Templates::Register(PrefabConstants::POPUP_SETTINGS, SettingsPopUpTemplate::Build);
    LevelMapTemplate::Register();

    engine::Templates::Register(VelmoraPrefabConstants::PREFAB_TWEEN_MESSAGE, [](SceneObject& root) {
        BuildFloatingText<TweenUI>(root, {1000.0f, 260.0f}, 64, kMessageColor, 140.0f, "");
        root.GetComponent<TweenUI>()->SetDuration(2.5f, 2.5f);
    });
    engine::Templates::Register(VelmoraPrefabConstants::PREFAB_TWEEN_COIN, [](SceneObject& root) {
        BuildFloatingText<TweenUI>(root, {300.0f, 100.0f}, 60, kCoinColor, 120.0f, "+0");
    });
    engine::Templates::Register(kPooledMessage, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {1000.0f, 260.0f}, 64, kMessageColor, 140.0f, "");
    });
    engine::Templates::Register(kPooledHitPoint, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {300.0f, 100.0f}, 60, Color::White(), 120.0f, "");
    });
    engine::Templates::Register(kPooledCoin, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {300.0f, 100.0f}, 60, kCoinColor, 120.0f, "+0");
    });
    engine::Templates::Register(kPooledMotivation, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {1000.0f, 300.0f}, 360, kMessageColor, 160.0f,
                                           T("ui.popup.motivation.great"));
    });
}

void PlayLoopTemplates::AddToGameScene(engine::Engine& engine, SceneObject* canvas) {
    AddPoolChecker(engine, Constants::POOL_TWEEN_MESSAGE, kPooledMessage);
    AddPoolChecker(engine, Constants::POOL_TWEEN_HITPOINT, kPooledHitPoint);
    AddPoolChecker(engine, Constants::POOL_TWEEN_COIN, kPooledCoin);
    AddPoolChecker(engine, Constants::POOL_TWEEN_MOTIVATION, kPooledMotivation);

    // At the top right, in the top row of the layout (ScreenLayout).
    const ScreenLayout layout = ScreenLayout::Current();
    const Vec2 size{layout.topButtonSide, layout.topButtonSide};
    SceneObject* button =
        UiParts::Placed(engine, kSettingsButton, canvas, {1.0f, 1.0f}, size,
                        {-(ScreenLayout::kEdgeMargin + size.x * 0.5f), layout.topRowY});
    UiParts::AddRoundedShape(button, "SettingsButtonShape", size, kAgainColor, size.y * 0.5f);
    AddEmoji(engine, button, "SettingsIcon", kGear, 84.0f, {0.0f, 0.0f});
    button->AddComponent<engine::Button>()->onClick().AddListener(
        [ref = engine::Ref<SceneObject>(canvas)] {
            // Between a declared win and its pop-up the controls wait: the settings (with their
            // restart and level map) would take the player past the level-completed pop-up.
            const GameController* game = GameManager::IsManagerActive()
                                             ? GameManager::Instance()->gameController.get()
                                             : nullptr;
            if (game && game->IsLevelWon()) return;
            // Under this scene's canvas: after a reload the first canvas found can be a
            // persistent one drawn above the achievements pop-up the settings open.
            if (ref)
                PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, ref.get());
        });
}

}  // namespace tumblix
