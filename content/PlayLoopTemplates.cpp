/*
 * Builds the objects of the play loop's pop-ups, floating texts and settings button in code and
 * registers the floating texts as templates by name. Each pop-up builder adds the pop-up component
 * to the given root, puts a framed window under it, and stores the parts the component drives in
 * its public fields. Button handlers hold an engine::Ref to the component and test it at click
 * time, so a click forwards to the pop-up only while it is there. AddToGameScene ties pools to the
 * template names that Register uses, so both must keep the same constants.
 */
#include "content/PlayLoopTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/AudioLanguageSettings.h"
#include "content/LevelMapTemplate.h"
#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/PlayLoopTexts.h"
#include "content/PopUpKit.h"
#include "content/PopUpTemplates.h"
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

// The emoji are written as code points, which keeps the source plain ASCII. Those with U+FE0F are
// characters that many fonts draw as plain text symbols by default; the selector asks for the
// coloured form.
constexpr const char* kSparkle = "\U00002728";             // sparkles
constexpr const char* kConfetti = "\U0001F389";            // party popper
constexpr const char* kGift = "\U0001F381";                // wrapped present
constexpr const char* kGear = "\U00002699\U0000FE0F";      // gear
constexpr const char* kReplayIcon = "\U0001F504";          // anticlockwise arrows
constexpr const char* kNextIcon = "\U000025B6\U0000FE0F";  // play button
constexpr const char* kCalendar = "\U0001F4C5";            // calendar

// Gives only the English text, for callers that take a plain string. Where the label must follow
// the chosen language, use K or attach the key separately, as AddLocalizedRow does.
std::string T(const char* key) {
    return PlayLoopTexts::Text(key);
}

// A text of the translation tables, with its English from PlayLoopTexts.
PopUpKit::Localized K(const char* key) {
    return PopUpKit::Localized{key, PlayLoopTexts::Text(key)};
}

// The root must already belong to an engine, because the pointer is dereferenced without a check.
// The builders use it to create their children in the same engine as the root.
engine::Engine& EngineOf(SceneObject& root) {
    return *root.engine();
}

// A row of the settings pop-up's own list whose caption comes from the translation tables.
engine::Button* AddLocalizedRow(SceneObject* options, const std::string& name, const char* key,
                                const char* icon, Color color, std::function<void()> onClick) {
    // The row is made with the English caption first, and the key is put on its label afterwards.
    // The result is null when the list is missing or already full, so callers that go on to use
    // the button must test it.
    engine::Button* button =
        SettingsPopUpTemplate::AddRow(options, name, T(key), icon, color, std::move(onClick));
    // Found by name: the label child of a button is called "Caption", and renaming it there would
    // leave this row in English without any error.
    if (button) LocalizedLabels::LocalizeChild(button->gameObject(), "Caption", key);
    return button;
}

}  // namespace

// ---- level completed ----

void BuildBonusMeter(engine::Engine& engine, SceneObject* window) {
    // The object's name is also how BuildLevelCompleted finds the meter again, so the two must
    // change together.
    SceneObject* meter =
        UiParts::Placed(engine, "BonusUI", window, {0.5f, 0.5f}, {760.0f, 230.0f}, {0.0f, -150.0f});
    UiParts::AddRoundedShape(meter, "BonusPanel", {760.0f, 230.0f}, Palette::kPanel, 40.0f)
        ->SetRaycastTarget(false);
    PopUpKit::AddText(engine, meter, "BonusCaption", K("ui.popup.levelcompleted.bonus"), 48,
                      Palette::kBody, {300.0f, 70.0f}, {-190.0f, 55.0f});
    // The gift shows the progress: a faint copy behind, the filling one in front.
    PopUpKit::AddEmoji(engine, meter, "GiftBack", kGift, 170.0f, {240.0f, 0.0f})
        ->SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    // Same size and position as the faint copy and added after it, so it is drawn exactly on top.
    // Only this image is handed to BonusUI; the copy behind stays as it is.
    engine::Image* gift = PopUpKit::AddEmoji(engine, meter, "Gift", kGift, 170.0f, {240.0f, 0.0f});
    auto* bonus = meter->AddComponent<BonusUI>();
    bonus->giftIcon = gift;
    // The texts "%0" and "0/8" are only starting values. Both labels are handed to BonusUI, which
    // owns what they show from then on.
    bonus->percentageText = PopUpKit::AddText(engine, meter, "Percentage", "%0", 56,
                                              Palette::kTitle, {220.0f, 80.0f}, {-250.0f, -45.0f});
    bonus->countText = PopUpKit::AddText(engine, meter, "BonusCount", "0/8", 56, Color::White(),
                                         {200.0f, 80.0f}, {-40.0f, -45.0f});
}

void PlayLoopTemplates::BuildLevelCompleted(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    // The component is added before the frame because AddFrame takes it as an argument. The fields
    // it drives are filled in step by step below.
    auto* popUp = root.AddComponent<LevelCompletedPopUp>();
    SceneObject* window = PopUpKit::AddFrame(root, popUp, {940.0f, 1300.0f});

    popUp->titleText =
        PopUpKit::AddText(engine, window, "Title", K("ui.popup.levelcompleted.title"), 84,
                          Palette::kTitle, {860.0f, 120.0f}, {0.0f, 540.0f});

    SceneObject* row =
        UiParts::Placed(engine, "StarRow", window, {0.5f, 0.5f}, {720.0f, 260.0f}, {0.0f, 330.0f});
    auto* stars = row->AddComponent<LevelCompleteStarUI>();
    // The middle star is larger and sits 40 units higher than its neighbours. The left star spans
    // -325 to -135 and the middle one -115 to 115, which leaves a gap of 20 on each side.
    const float xs[] = {-230.0f, 0.0f, 230.0f};
    const float ys[] = {-20.0f, 20.0f, -20.0f};
    const float sizes[] = {190.0f, 230.0f, 190.0f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 size{sizes[i], sizes[i]};
        SceneObject* slot = UiParts::Placed(engine, "StarSlot" + std::to_string(i + 1), row,
                                            {0.5f, 0.5f}, size, {xs[i], ys[i]});
        // The size is part of the shape's name, so the 190 and 230 unit stars have different names
        // (StarDark190, StarDark230), while the two outer ones share theirs.
        PopUpKit::AddStar(slot, "StarDark" + std::to_string(static_cast<int>(size.x)), size,
                          Palette::kStarDark);
        // The lit star covers the dark one in the same slot and starts hidden. Showing it is
        // enough to light the slot, and the dark star never has to be switched off.
        SceneObject* star = UiParts::Stretched(engine, "Star" + std::to_string(i + 1), slot);
        PopUpKit::AddStar(star, "StarLit" + std::to_string(static_cast<int>(size.x)), size,
                          Palette::kStarLit);
        star->SetActive(false);
        // Filled from left to right, so index 0 is the left star, 1 the middle and 2 the right.
        stars->starList.emplace_back(star);
    }
    popUp->starUI = stars;

    // Decorations that pulse while the pop-up is shown.
    popUp->starEffectList.emplace_back(
        PopUpKit::AddEmoji(engine, window, "SparkleLeft", kSparkle, 110.0f, {-390.0f, 470.0f})
            ->gameObject());
    popUp->starEffectList.emplace_back(
        PopUpKit::AddEmoji(engine, window, "SparkleRight", kSparkle, 110.0f, {390.0f, 470.0f})
            ->gameObject());
    popUp->starEffectList.emplace_back(
        PopUpKit::AddEmoji(engine, window, "ConfettiLeft", kConfetti, 120.0f, {-380.0f, 200.0f})
            ->gameObject());
    popUp->starEffectList.emplace_back(
        PopUpKit::AddEmoji(engine, window, "ConfettiRight", kConfetti, 120.0f, {380.0f, 200.0f})
            ->gameObject());

    SceneObject* moves =
        UiParts::Placed(engine, "Moves", window, {0.5f, 0.5f}, {600.0f, 130.0f}, {0.0f, 80.0f});
    // A corner radius of 65 is half the height of 130, which gives the panel fully round ends.
    UiParts::AddRoundedShape(moves, "MovesPanel", {600.0f, 130.0f}, Palette::kPanel, 65.0f)
        ->SetRaycastTarget(false);
    PopUpKit::AddText(engine, moves, "MovesCaption", K("ui.game.moves"), 48, Palette::kBody,
                      {360.0f, 100.0f}, {-95.0f, 0.0f});
    // The number has its own label beside the translated caption, so it can change without
    // touching the translated text. The caption box ends at x 85 and the number's begins at 110,
    // so they do not overlap.
    popUp->moveCountText = PopUpKit::AddText(engine, moves, "MoveCount", "0", 72, Color::White(),
                                             {160.0f, 110.0f}, {190.0f, 0.0f});

    BuildBonusMeter(engine, window);
    // Looked up by name because BuildBonusMeter returns nothing. The lookup is not tested for
    // null, so it must stay after that call, and the meter must remain a direct child of the
    // window under this name.
    popUp->bonusUI = window->FindChild("BonusUI")->GetComponent<BonusUI>();
    // After a daily win a line of its figures stands where the meter is.
    popUp->dailyStatsText =
        PopUpKit::AddText(engine, window, "DailyStats", K("ui.popup.daily.stats"), 52,
                          Palette::kBody, {820.0f, 120.0f}, {0.0f, -150.0f});
    // It shares the centre (0, -150) with the bonus meter, so the two would overlap if both were
    // shown. It starts hidden and the meter starts visible.
    popUp->dailyStatsText->gameObject()->SetActive(false);

    // Three ways on: today's daily puzzle across the window, again and next below it (three
    // in a row leave too little room for their captions on a phone).
    const engine::Ref<LevelCompletedPopUp> self(popUp);
    // At x -225 and 225 two buttons of this width span -440 to -10 and 10 to 440. That leaves 20
    // units between them and 30 to each edge of the 940 unit window, so a wider button needs a
    // wider window too.
    constexpr Vec2 kWayButton{430.0f, 140.0f};
    // The pop-up keeps the button's object, not the button component, which lets it address the
    // whole button with its icon and caption.
    popUp->dailyButton =
        PopUpKit::AddButton(engine, "DailyButton", window, {620.0f, 140.0f}, {0.0f, -350.0f},
                            K("ui.daily.button"), kCalendar, Palette::kDailyButton,
                            [self] {
                                if (self) self->PlayDaily();
                            })
            ->gameObject();
    PopUpKit::AddButton(engine, "PlayAgainButton", window, kWayButton, {-225.0f, -535.0f},
                        K("ui.popup.levelcompleted.again"), kReplayIcon, Palette::kAgainButton,
                        [self] {
                            if (self) self->RestartGame();
                        });
    engine::Button* next = PopUpKit::AddButton(engine, "NextButton", window, kWayButton,
                                               {225.0f, -535.0f}, K("ui.popup.levelcompleted.next"),
                                               kNextIcon, Palette::kNextButton, [self] {
                                                   if (self) self->NextLevel();
                                               });
    // The caption label is kept so the pop-up can reach the words on this button. If there is no
    // such child the field is simply left as it was.
    if (SceneObject* caption = next->gameObject()->FindChild("Caption"))
        popUp->nextCaption = caption->GetComponent<engine::Text>();
}

// ---- bonus ----

void PlayLoopTemplates::BuildBonus(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<BonusPopUp>();
    SceneObject* window = PopUpKit::AddFrame(root, popUp, {900.0f, 1160.0f});
    PopUpKit::AddText(engine, window, "Title", K("ui.popup.bonus.title"), 80, Palette::kTitle,
                      {840.0f, 120.0f}, {0.0f, 470.0f});

    // Added before the gift and centred on the same point, so the glow lies behind it. Its 560
    // unit box leaves a rim of 130 units around the 300 unit gift.
    SceneObject* flare =
        UiParts::Placed(engine, "Flare", window, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 130.0f});
    popUp->flare = PopUpKit::AddShape(
        flare, "BonusFlare", {560.0f, 560.0f},
        engine::ShapeParams{.kind = engine::ShapeKind::Star, .points = 12, .innerRatio = 0.55f},
        Palette::kFlare);
    popUp->giftIcon = PopUpKit::AddEmoji(engine, window, "Gift", kGift, 300.0f, {0.0f, 130.0f});

    PopUpKit::AddText(engine, window, "Body", K("ui.popup.bonus.body"), 48, Palette::kBody,
                      {800.0f, 160.0f}, {0.0f, -230.0f}, false);
    const engine::Ref<BonusPopUp> self(popUp);
    // The two buttons are 360 wide with centres at -200 and 200, so they end at -20 and start at
    // 20: a gap of 40 between claiming and leaving.
    PopUpKit::AddButton(engine, "ClaimButton", window, {360.0f, 130.0f}, {-200.0f, -430.0f},
                        K("ui.popup.bonus.claim"), kConfetti, Palette::kNextButton, [self] {
                            if (self) self->ClaimButtonClicked();
                        });
    PopUpKit::AddButton(engine, "ContinueButton", window, {360.0f, 130.0f}, {200.0f, -430.0f},
                        K("ui.popup.bonus.continue"), nullptr, Palette::kQuietButton, [self] {
                            if (self) self->ContinueButtonClicked();
                        });
}

// ---- rate us ----

void PlayLoopTemplates::BuildRateUs(SceneObject& root) {
    engine::Engine& engine = EngineOf(root);
    auto* popUp = root.AddComponent<RateUsPopUp>();
    // Stars and buttons as large as this window needs for a comfortable tap.
    const ScreenLayout layout = ScreenLayout::Current();
    // Control may return more than the size asked for, so everything that depends on the stars or
    // buttons is computed from its result and not from the literals.
    const float kStarSize = layout.Control(150.0f);
    const float kStarPitch = kStarSize + 20.0f;
    const float rateHeight = layout.Control(140.0f);
    const float closeHeight = layout.Control(120.0f);
    // Stacks downwards from the rate button's centre at -170: half its height, a gap of 30, then
    // half the close button. With heights of 140 and 120 this gives -170 - 70 - 30 - 60 = -330.
    const float closeY = -170.0f - rateHeight * 0.5f - 30.0f - closeHeight * 0.5f;
    // The window grows only when its content needs it. With stars of 150 the pitch is 170 and five
    // need 890, so 940 stands; stars of 200 would need 1140. The height is doubled because the
    // window is centred: with closeY at -330 the lower half needs 430, so 860, and 980 stands.
    const Vec2 windowSize{std::max(940.0f, 5.0f * kStarPitch + 40.0f),
                          std::max(980.0f, 2.0f * (-closeY + closeHeight * 0.5f + 40.0f))};
    SceneObject* window = PopUpKit::AddFrame(root, popUp, windowSize);
    PopUpKit::AddText(engine, window, "Title", K("ui.popup.rateus.title"), 76, Palette::kTitle,
                      {860.0f, 120.0f}, {0.0f, 350.0f});
    PopUpKit::AddText(engine, window, "Body", K("ui.popup.rateus.body"), 48, Palette::kBody,
                      {860.0f, 90.0f}, {0.0f, 230.0f}, false);

    const engine::Ref<RateUsPopUp> self(popUp);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "RateStar" + std::to_string(i + 1);
        // Subtracting 2 centres the five stars on the window: with a pitch of 170 they stand at
        // -340, -170, 0, 170 and 340.
        SceneObject* button =
            UiParts::Placed(engine, name, window, {0.5f, 0.5f}, {kStarSize, kStarSize},
                            {(static_cast<float>(i) - 2.0f) * kStarPitch, 40.0f});
        engine::Image* dark =
            PopUpKit::AddStar(button, "RateStarDark", {kStarSize, kStarSize}, Palette::kStarDark);
        // The button needs an image that receives the pointer. The dark star takes this part
        // because it is visible from the start, while the lit one begins hidden.
        dark->SetRaycastTarget(true);
        auto* starButton = button->AddComponent<engine::Button>();
        UiParts::AddClickSound(starButton);
        // The handler passes the index from zero, 0 to 4, although the objects are named RateStar1
        // to RateStar5. The same index finds the matching lit star in starList, so the order of
        // adding matters.
        starButton->onClick().AddListener([self, i] {
            if (self) self->StarClicked(i);
        });
        SceneObject* lit = UiParts::Stretched(engine, "Lit", button);
        PopUpKit::AddStar(lit, "RateStarLit", {kStarSize, kStarSize}, Palette::kStarLit);
        lit->SetActive(false);
        popUp->starList.emplace_back(lit);
    }

    engine::Button* rate =
        PopUpKit::AddButton(engine, "RateButton", window, {440.0f, 140.0f}, {0.0f, -170.0f},
                            K("ui.popup.rateus.rate"), nullptr, Palette::kRateButton, [self] {
                                if (self) self->RateButtonClicked();
                            });
    // Starts disabled, with a grey caption to match. The pop-up receives the button below and can
    // change its state; the caption colour is set separately, so enabling the button here would
    // leave the caption grey.
    rate->SetInteractable(false);
    if (auto* caption = rate->gameObject()->GetComponentInChildren<engine::Text>(true))
        caption->SetColor({0.55f, 0.55f, 0.60f, 1.0f});
    popUp->rateButton = rate;
    PopUpKit::AddButton(engine, "CloseButton", window, {360.0f, 120.0f}, {0.0f, closeY},
                        K("ui.popup.rateus.close"), nullptr, Palette::kQuietButton, [self] {
                            if (self) self->CloseButtonClicked();
                        });
}

namespace {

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

// Makes one object per pool, named after it. The prefab name must be one that Register has
// registered. The upper size is twice the lower one, so changing kTextPoolSize scales both limits
// for each of these pools.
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
    // A column narrower than this, points, leaves a switch too little room beside its label.
    constexpr float kNarrowColumnPoints = 200.0f;

    // Rows as tall as this window needs for a comfortable tap, labels large enough to read.
    const ScreenLayout layout = ScreenLayout::Current();
    SettingsRows rows;
    // A size of zero is asked for, so the result is whatever the layout itself requires of a
    // control. The label sizes start from the defaults in SettingsRows and go through Font in the
    // same way.
    rows.minButtonHeight = layout.Control(0.0f);
    rows.captionSize = layout.Font(rows.captionSize);
    rows.labelSize = layout.Font(rows.labelSize);
    const float ownButton = rows.ButtonHeight(kButtonHeight);
    // Reserves room for kRowCapacity rows, whether or not all are used. The space between buttons
    // stays at kRowHeight minus kButtonHeight even when the buttons grow; AddRow relies on this to
    // work the button height back out.
    const float ownHeight = kRowCapacity * (ownButton + (kRowHeight - kButtonHeight));
    float audioHeight = static_cast<float>(AudioLanguageSettings::kRowCount) *
                        AudioLanguageSettings::RowHeight(rows);
    const float socialHeight = SocialSettings::RowsHeight(rows);

    // One column where it fits a portrait phone; else (a small window, a tablet, landscape)
    // the own and audio rows at the left and the social rows at the right.
    const float room = layout.canvas.y - ScreenLayout::kBannerHeight - 2.0f * kEdge;
    const float oneColumn =
        kHeaderHeight + ownHeight + kGap + audioHeight + kGap + socialHeight + kBottom;
    // A wide canvas gets two columns even when one would fit in height. The widths and heights set
    // above are then replaced below.
    const bool twoColumns = oneColumn > room || layout.canvas.x >= 1400.0f;
    Vec2 windowSize{900.0f, oneColumn};
    // A narrow second column (a small phone): the switch rows stack their labels above their
    // switches, and the language row heads the social column, so that long words have room.
    bool narrow = false;
    float leftHeight = ownHeight + kGap + audioHeight, rightHeight = socialHeight;
    if (twoColumns) {
        // Takes off two edges and three gaps, then halves the rest. A canvas of 1080 gives (1080 -
        // 60 - 90) / 2 = 465, unless kRowWidth is smaller.
        rows.width =
            std::min(kRowWidth, (layout.canvas.x - 2.0f * kEdge - 3.0f * kColumnGap) * 0.5f);
        // The comparison is in points, not canvas units, because legibility depends on the real
        // size. A column of 465 units at 0.4 points per unit is 186 points, so it counts as
        // narrow.
        narrow = rows.width * layout.pointsPerUnit < kNarrowColumnPoints;
        if (narrow) {
            // Must be set before RowHeight is asked again, since that height is computed from
            // these row settings. The heights measured earlier were for rows that are not stacked.
            rows.stacked = true;
            const float row = AudioLanguageSettings::RowHeight(rows);
            // The language row moves to the other column, so one row fewer is counted here and one
            // more on the right.
            audioHeight = row * (AudioLanguageSettings::kRowCount - 1);
            leftHeight = ownHeight + kGap + audioHeight;
            rightHeight = row + socialHeight;
        }
        // The taller column decides the height. The extra 20 units of width go with the 5 unit
        // shift in columnX: columns of 465 give a window of 1040.
        windowSize = {2.0f * rows.width + 3.0f * kColumnGap + 20.0f,
                      kHeaderHeight + std::max(leftHeight, rightHeight) + kBottom};
    }
    SceneObject* window = PopUpKit::AddFrame(root, popUp, windowSize);
    // Clear of the banner strip at the bottom of the canvas.
    engine::RectTransform(window).SetAnchoredPosition({0.0f, ScreenLayout::kBannerHeight * 0.5f});
    PopUpKit::AddText(engine, window, "Title", K(LocalizationConstants::UI_SETTINGS_TITLE),
                      layout.Font(76), Palette::kTitle, {windowSize.x - 100.0f, 110.0f},
                      {0.0f, windowSize.y * 0.5f - 90.0f});

    // Centre of the left column, with the right one at the mirrored position. For a width of 465
    // it is -(465 + 30) / 2 - 5 = -252.5, so the column spans -485 to -20 and the right one 20 to
    // 485.
    const float columnX = twoColumns ? -(rows.width + kColumnGap) * 0.5f - 5.0f : 0.0f;
    float top = kHeaderHeight;
    // Anchored to the window's top centre, so top is the distance already used from the top edge,
    // and half the list's height is added to reach its centre.
    SceneObject* options =
        UiParts::Placed(engine, kOptionsName, window, {0.5f, 1.0f}, {rows.width, ownHeight},
                        {columnX, -top - ownHeight * 0.5f});
    const engine::Ref<SettingsPopUp> self(popUp);
    AddLocalizedRow(options, "ContinueButton", "ui.settings.continue", kNextIcon,
                    Palette::kNextButton, [self] {
                        if (self) self->ContinueButtonClicked();
                    });
    AddLocalizedRow(options, "RestartButton", "ui.settings.restart", kReplayIcon,
                    Palette::kAgainButton, [self] {
                        if (self) self->RestartButtonClicked();
                    });
    engine::Button* mainMenu = AddLocalizedRow(options, "MainMenuButton", "ui.settings.mainmenu",
                                               "", Palette::kQuietButton, [self] {
                                                   if (self) self->MainMenuButtonClicked();
                                               });
    // A second handler on the same button: the main menu opens the level map.
    if (mainMenu) {
        // AddRow has already attached the handler given above, so one click runs both. The row may
        // be null when the list is full, and self is tested again because each handler must hold
        // on its own.
        mainMenu->onClick().AddListener([self] {
            if (self) LevelMapPopUp::Open(self.get());
        });
    }
    top += ownHeight + kGap;

    // Sound, music, language and reduce motion: label and switch per row.
    SceneObject* audio =
        UiParts::Placed(engine, kAudioOptionsName, window, {0.5f, 1.0f}, {rows.width, audioHeight},
                        {columnX, -top - audioHeight * 0.5f});
    // Read again here because the rows may have become stacked since the first measurement.
    const float audioRow = AudioLanguageSettings::RowHeight(rows);
    AudioLanguageSettings::AddRows(engine, audio, audioRow * 0.5f, rows);
    // Remembered because top is moved on next and may be reset for the right-hand column, while
    // moving the language row still needs the place where the audio list begins.
    const float audioTop = top;
    top += audioHeight + kGap;

    // Log-in, sharing, like and the achievements: below, or the right-hand column.
    if (twoColumns) top = kHeaderHeight;
    if (narrow) {
        // The language row to the head of the right-hand column, reduce motion in its place.
        SceneObject* language = audio->FindChild("LanguageRow");
        SceneObject* motion = audio->FindChild("MotionRow");
        if (language && motion) {
            engine::RectTransform languageRect(language);
            // Reduce motion takes over the language row's position before that row is moved; in
            // the other order it would follow it into the right-hand column.
            engine::RectTransform(motion).SetAnchoredPosition(languageRect.anchoredPosition());
            // The row stays a child of the audio list, so the target is given relative to that
            // list. Moving by -2 * columnX leads from the left column's centre to the right one's:
            // 505 for -252.5. Vertically, audioTop - kHeaderHeight cancels the list's own offset
            // below the header, and half a row reaches the row's centre.
            languageRect.SetAnchoredPosition(
                {-2.0f * columnX, audioTop - kHeaderHeight - audioRow * 0.5f});
        }
        // The social rows begin one row lower, beneath the language row that now heads their
        // column.
        top += audioRow;
    }
    SceneObject* social = UiParts::Placed(
        engine, kSocialOptionsName, window, {0.5f, 1.0f}, {rows.width, socialHeight},
        {twoColumns ? -columnX : 0.0f, -top - socialHeight * 0.5f});
    SocialSettings::AddRows(engine, social, rows);
}

// Works on a pop-up root that Build has filled, and depends on the frame's window being named
// "Window". The result can go straight to AddRow, which accepts a null list.
SceneObject* SettingsPopUpTemplate::Options(SceneObject& popUpRoot) {
    return popUpRoot.FindChild(std::string("Window/") + kOptionsName);
}

engine::Button* SettingsPopUpTemplate::AddRow(SceneObject* options, const std::string& name,
                                              const std::string& caption, const std::string& icon,
                                              Color color, std::function<void()> onClick) {
    // Each child counts as a row, so any other object put in this list would use up a place. A
    // full or missing list adds nothing and gives null.
    if (!options || static_cast<int>(options->childCount()) >= kRowCapacity) return nullptr;
    // The list's rectangle holds kRowCapacity rows: their width and pitch follow from it.
    const Vec2 list = engine::RectTransform(options).size();
    const float pitch = list.y / kRowCapacity;
    const float index = static_cast<float>(options->childCount());
    // Rows fill from the top in the order they are added. The list is centred on zero, so the
    // first row lies half a pitch below its upper edge and each later one a full pitch further
    // down.
    const float y = list.y * 0.5f - pitch * (index + 0.5f);
    const int captionSize = ScreenLayout::Current().Font(UiParts::kButtonCaptionSize);
    // The button height is the pitch without the fixed space between rows, which gives back the
    // enlarged height that Build used when it sized the list.
    return UiParts::AddButton(*options->engine(), name, options, {0.5f, 0.5f},
                              {list.x, pitch - (kRowHeight - kButtonHeight)}, {0.0f, y}, caption,
                              icon, color, std::move(onClick), captionSize);
}

// Only records builders by name; the lambdas run later with the root to fill. The texts that come
// as TweenUI and those that come as TweenPoolableUI have separate names, so a pooled one is not
// mixed up with a one-off.
void PlayLoopTemplates::Register() {
    PopUpTemplates::Register();
    LevelMapTemplate::Register();

    engine::Templates::Register(
        VelmoraPrefabConstants::PREFAB_TWEEN_MESSAGE, [](SceneObject& root) {
            BuildFloatingText<TweenUI>(root, {1000.0f, 260.0f}, 64, Palette::kWarmText, 140.0f, "");
            // Set after the build because BuildFloatingText does not deal with durations. The
            // other floating texts keep the duration their animator starts with.
            root.GetComponent<TweenUI>()->SetDuration(2.5f, 2.5f);
        });
    engine::Templates::Register(VelmoraPrefabConstants::PREFAB_TWEEN_COIN, [](SceneObject& root) {
        BuildFloatingText<TweenUI>(root, {300.0f, 100.0f}, 60, Palette::kCoin, 120.0f, "+0");
    });
    engine::Templates::Register(kPooledMessage, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {1000.0f, 260.0f}, 64, Palette::kWarmText, 140.0f,
                                           "");
    });
    engine::Templates::Register(kPooledHitPoint, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {300.0f, 100.0f}, 60, Color::White(), 120.0f, "");
    });
    engine::Templates::Register(kPooledCoin, [](SceneObject& root) {
        BuildFloatingText<TweenPoolableUI>(root, {300.0f, 100.0f}, 60, Palette::kCoin, 120.0f,
                                           "+0");
    });
    engine::Templates::Register(kPooledMotivation, [](SceneObject& root) {
        // T is called inside the lambda, so the text is looked up when an object is built and not
        // when the template is registered.
        BuildFloatingText<TweenPoolableUI>(root, {1000.0f, 300.0f}, 360, Palette::kWarmText, 160.0f,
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
    // Anchored to the top right corner, so x is negative: the margin plus half the side keeps the
    // button's right edge exactly kEdgeMargin from the canvas edge. A side of 120 puts the centre
    // 60 units further in than the margin.
    SceneObject* button =
        UiParts::Placed(engine, kSettingsButton, canvas, {1.0f, 1.0f}, size,
                        {-(ScreenLayout::kEdgeMargin + size.x * 0.5f), layout.topRowY});
    // A radius of half the side turns the square into a circle.
    UiParts::AddRoundedShape(button, "SettingsButtonShape", size, Palette::kAgainButton,
                             size.y * 0.5f);
    PopUpKit::AddEmoji(engine, button, "SettingsIcon", kGear, 84.0f, {0.0f, 0.0f});
    auto* settingsButton = button->AddComponent<engine::Button>();
    UiParts::AddClickSound(settingsButton);
    // The canvas is held by a Ref and not by a raw pointer, because the handler outlives this
    // call. It is tested only at the click, just before the pop-up is created.
    settingsButton->onClick().AddListener([ref = engine::Ref<SceneObject>(canvas)] {
        // Between a declared win and its pop-up the controls wait: the settings (with their
        // restart and level map) would take the player past the level-completed pop-up.
        const GameController* game = GameManager::IsManagerActive()
                                         ? GameManager::Instance()->gameController.get()
                                         : nullptr;
        if (game && game->IsLevelWon()) return;
        // Under this scene's canvas: after a reload the first canvas found can be a
        // persistent one drawn above the achievements pop-up the settings open.
        if (ref) PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, ref.get());
    });
}

}  // namespace tumblix
