/*
 * Builds the object trees behind the level map: one tile of the grid, and the window with its
 * list, covers, buttons and notice. Register files the tile's builder under kCellPath, and
 * BuildPopUp stores that same path in the pop-up instead of making any tiles itself. Both builders
 * create objects, then hand pointers to them to a LevelMapCell or LevelMapPopUp component, so what
 * is set here is a starting state. Labels begin with English from kTexts.
 */
#include "content/LevelMapTemplate.h"

#include <utility>

#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/PopUpKit.h"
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
#include "game/audio/AudioManager.h"
#include "game/presentation/LevelMapCell.h"
#include "game/presentation/ScrollView.h"
#include "game/puzzle/LevelMapPopUp.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Pairs a localization key with the English shown for it at build time.
struct Entry {
    const char* key;
    const char* english;
};
// Text searches this table from the top, so the first match would win if a key stood here twice.
// The keys must match the literals used in BuildPopUp: a key without a row shows up on screen as
// the key itself.
constexpr Entry kTexts[] = {
    {"ui.levelmap.title", "Levels"},
    {"ui.levelmap.locked", "Win the levels before this one first"},
    {"ui.settings.close", "Close"},
    {"ui.daily.button", "Daily puzzle"},
};

constexpr const char* kLock = "\U0001F512";  // padlock

// Sizes in reference pixels. The window follows the area it covers (LevelMapPopUp::Layout);
// these are the shapes it starts from.
constexpr Vec2 kWindowSize{1000.0f, 1720.0f};
// Shared by the close and the daily button.
constexpr Vec2 kCloseSize{420.0f, 130.0f};
constexpr float kCellSize = 150.0f;
// Used for both the tile's background and the current-level ring, so that the outline follows the
// tile's corners.
constexpr float kCellRadius = 30.0f;
// Three stars side by side take 3 * 38 = 114 of the tile's 150 units.
constexpr float kStarSize = 38.0f;
constexpr float kNoticeHeight = 120.0f;

// Adds one star under `parent`, used for the dark slots and the lit stars alike; the two differ in
// name and colour, not in shape or size.
engine::Image* AddStar(engine::Engine& engine, SceneObject* parent, const std::string& name,
                       Vec2 offset, Color color) {
    SceneObject* object =
        UiParts::Placed(engine, name, parent, {0.5f, 0.5f}, {kStarSize, kStarSize}, offset);
    return PopUpKit::AddStar(object, "LevelMapStar", {kStarSize, kStarSize}, color);
}

// Turns an empty template root into a tile. The number reads "0", and the ring, the lit stars and
// the lock start hidden, so a tile shows nothing about a level until its LevelMapCell is filled
// in.
void BuildCell(SceneObject& root) {
    engine::Engine& engine = *root.engine();
    engine::RectTransform(&root).SetSizeDelta({kCellSize, kCellSize});
    engine::Image* background = UiParts::AddRoundedShape(
        &root, "LevelMapCell", {kCellSize, kCellSize}, Color::White(), kCellRadius);
    background->SetRaycastTarget(true);
    auto* button = root.AddComponent<engine::Button>();
    // Plays the sound and nothing more; opening a level is not wired here. The check covers a
    // scene without an audio manager.
    button->onClick().AddListener([] {
        if (AudioManager::IsManagerActive()) AudioManager::Instance()->PlayButtonClick();
    });
    auto* cell = root.AddComponent<LevelMapCell>();
    cell->button = button;
    cell->background = background;
    cell->wonColor = Palette::kWonCell;
    cell->currentColor = Palette::kCurrentCell;
    cell->lockedColor = Palette::kLockedCell;
    cell->numberColor = Color::White();
    cell->lockedNumberColor = Palette::kLockedNumber;

    SceneObject* ring = UiParts::Stretched(engine, "CurrentMark", &root);
    auto* ringImage = ring->AddComponent<engine::Image>();
    // A clear fill with an 8-unit border leaves just the outline visible, so the tile's own colour
    // shows through.
    ringImage->SetSprite(engine::Sprite::Shape(
        "LevelMapCurrentRing", static_cast<int>(kCellSize), static_cast<int>(kCellSize),
        engine::ShapeParams{.kind = engine::ShapeKind::RoundedRect,
                            .fill = Color::Clear(),
                            .border = Palette::kCurrentRing,
                            .borderWidth = 8.0f,
                            .cornerRadius = kCellRadius}));
    // The ring covers the whole tile and lies above it, so it must not take the taps meant for the
    // button.
    ringImage->SetRaycastTarget(false);
    ring->SetActive(false);
    cell->currentMark = ring;

    // Centred at 0.62 * 150 = 93 units above the tile's bottom, the 70-high number spans 58 to
    // 128. The star row, centred at 36 and 38 high, ends at 55, just below it.
    cell->numberText = UiParts::AddLabel(
        UiParts::Placed(engine, "Number", &root, {0.5f, 0.62f}, {kCellSize - 16.0f, 70.0f}, {}),
        "0", 56, Color::White(), true);
    cell->numberText->SetShrinkToFit(true);

    SceneObject* row =
        UiParts::Placed(engine, "Stars", &root, {0.5f, 0.24f}, {3.0f * kStarSize, kStarSize}, {});
    for (int i = 0; i < 3; ++i) {
        // Gives -38, 0 and 38 for i = 0, 1 and 2, which centres the three stars in the row.
        const Vec2 offset{(static_cast<float>(i) - 1.0f) * kStarSize, 0.0f};
        // The dark slot goes in before the lit star at the same offset: the lit one covers it when
        // active and uncovers it when hidden.
        AddStar(engine, row, "StarSlot" + std::to_string(i + 1), offset, Palette::kCellStarDark);
        engine::Image* lit =
            AddStar(engine, row, "Star" + std::to_string(i + 1), offset, Palette::kStarLit);
        lit->gameObject()->SetActive(false);
        cell->stars[static_cast<std::size_t>(i)] = lit->gameObject();
    }
    cell->starRow = row;

    // Stands at the same anchor as the star row, so the two would overlap if shown together.
    SceneObject* lock = UiParts::Placed(engine, "Lock", &root, {0.5f, 0.24f}, {44.0f, 44.0f}, {});
    auto* lockImage = lock->AddComponent<engine::Image>();
    lockImage->SetSprite(engine::Sprite::Emoji("LevelMapLock", kLock, 44));
    lockImage->SetPreserveAspect(true);
    lockImage->SetRaycastTarget(false);
    lockImage->SetColor({1.0f, 1.0f, 1.0f, 0.7f});
    lock->SetActive(false);
    cell->lockIcon = lock;
}

}  // namespace

void LevelMapTemplate::BuildPopUp(SceneObject& root) {
    engine::Engine& engine = *root.engine();
    auto* popUp = root.AddComponent<LevelMapPopUp>();
    popUp->cellTemplate = LevelMapTemplate::kCellPath;
    popUp->cellSize = kCellSize;
    popUp->cornerRadius = PopUpKit::kWindowCornerRadius;
    popUp->borderWidth = PopUpKit::kWindowBorderWidth;

    // Must come before the lookup of "Dim" below, which relies on the frame having added that
    // child to the root.
    SceneObject* window = PopUpKit::AddFrame(root, popUp, kWindowSize, "LevelMapWindow");
    popUp->window = window;
    // The dimming layer takes every press; a tap on it (outside the window) closes the map.
    auto* dimButton = root.FindChild("Dim")->AddComponent<engine::Button>();
    dimButton->SetTargetGraphic(nullptr);  // the dim keeps its own colour when pressed
    // The weak reference makes a late click do nothing once the pop-up is gone.
    dimButton->onClick().AddListener([self = engine::Ref<LevelMapPopUp>(popUp)] {
        if (self) self->ClosePopUp();
    });

    // Drawn first, so the covers and the title lie over cells that scroll past its ends.
    SceneObject* list = UiParts::Placed(engine, LevelMapTemplate::kListName, window, {0.5f, 1.0f},
                                        {kWindowSize.x - 80.0f, 1200.0f}, {0.0f, -800.0f});
    // Being a raycast target, the panel also takes presses that land between the tiles.
    UiParts::AddRoundedShape(list, "LevelMapList", {kWindowSize.x - 80.0f, 1200.0f},
                             Palette::kPanel, 36.0f)
        ->SetRaycastTarget(true);
    popUp->scrollView = list->AddComponent<ScrollView>();

    // Both covers start at the same spot with a nominal height of 100. They have the window's
    // colour, so tiles scrolling under them seem to end at the list's edge.
    for (const char* name : {"HeaderCover", "FooterCover"}) {
        SceneObject* cover =
            UiParts::Placed(engine, name, window, {0.5f, 1.0f}, {kWindowSize.x, 100.0f}, {});
        auto* image = cover->AddComponent<engine::Image>();  // a plain rectangle
        image->SetColor(Palette::kWindow);
        image->SetRaycastTarget(true);  // no tap reaches a cell under it
    }
    popUp->headerCover = window->FindChild("HeaderCover");
    popUp->footerCover = window->FindChild("FooterCover");

    SceneObject* title =
        UiParts::Placed(engine, "Title", window, {0.5f, 1.0f}, {800.0f, 110.0f}, {0.0f, -100.0f});
    LocalizedLabels::Localize(UiParts::AddLabel(title, LevelMapTemplate::Text("ui.levelmap.title"),
                                                76, Palette::kTitle, true),
                              "ui.levelmap.title");
    popUp->title = title;

    // Close and daily start at the same anchor and offset, 110 units above the window's bottom
    // edge; like the other shapes here, that is just a starting place.
    engine::Button* close = UiParts::AddButton(
        engine, LevelMapTemplate::kCloseButton, window, {0.5f, 0.0f}, kCloseSize, {0.0f, 110.0f},
        LevelMapTemplate::Text("ui.settings.close"), "", Palette::kCloseButton, nullptr);
    LocalizedLabels::LocalizeChild(close->gameObject(), "Caption", "ui.settings.close");
    popUp->cancelButton = close;  // PopUpBase connects it to closing
    engine::Button* daily =
        UiParts::AddButton(engine, LevelMapTemplate::kDailyButton, window, {0.5f, 0.0f}, kCloseSize,
                           {0.0f, 110.0f}, LevelMapTemplate::Text("ui.daily.button"), "",
                           Palette::kDailyButton, [self = engine::Ref<LevelMapPopUp>(popUp)] {
                               if (self) self->PlayDaily();
                           });
    LocalizedLabels::LocalizeChild(daily->gameObject(), "Caption", "ui.daily.button");
    popUp->dailyButton = daily->gameObject();

    // Over everything else: why a locked level does not open.
    SceneObject* notice = UiParts::Placed(engine, "Notice", window, {0.5f, 1.0f},
                                          {kWindowSize.x - 120.0f, kNoticeHeight}, {});
    UiParts::AddRoundedShape(notice, "LevelMapNotice", {kWindowSize.x - 120.0f, kNoticeHeight},
                             Palette::kNotice, kNoticeHeight * 0.5f)
        ->SetRaycastTarget(false);
    SceneObject* noticeLabel = UiParts::Stretched(engine, "NoticeText", notice);
    // Not bound to a key here, unlike the title: the pop-up gets the text object and, separately,
    // the key of the locked message.
    engine::Text* noticeText = UiParts::AddLabel(
        noticeLabel, LevelMapTemplate::Text("ui.levelmap.locked"), 44, Palette::kNoticeText, true);
    noticeText->SetShrinkToFit(true);
    notice->SetActive(false);
    popUp->notice = notice;
    popUp->noticeText = noticeText;
    popUp->lockedMessageKey = "ui.levelmap.locked";
}

// Has to run before a tile is created by its path; it registers the builder and builds nothing.
void LevelMapTemplate::Register() {
    engine::Templates::Register(kCellPath, BuildCell);
}

// Compares by content, not by pointer. "ui.settings.close" gives "Close", while an unknown key
// comes back unchanged, so a label is not left blank.
std::string LevelMapTemplate::Text(std::string_view key) {
    for (const Entry& entry : kTexts)
        if (key == entry.key) return entry.english;
    return std::string(key);
}

}  // namespace tumblix
