/*
 * Shows the level list as a scrolling grid drawn with a small pool of reused cells. Layout works
 * out the sizes and keeps them in shared fields (columns_, cellExtent_, viewportSize_, listTop_)
 * that RefreshCells, Place and ScrollToLevel depend on, so it has to run first. Each entry of
 * cells_ ties a cell to an index in the level list, or to -1 while it is idle. The scroller's
 * onScrolled callback leads to RefreshCells, which picks the indices in view, refills idle cells
 * and has Place position them. Taps come back through the callbacks set in MakeCell and end in
 * PlayLevel or RefuseLevel.
 */
#include "game/puzzle/LevelMapPopUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Viewport.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/daily/DailyPuzzleManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/ScrollView.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/util/Constants.h"

namespace tumblix {

namespace {

using engine::Vec2;

/// Draws a shape image's sprite again at `size`, so that its corners and border keep their
/// pixel sizes when the rectangle grows or shrinks (sprites are cached by name and size).
void FitShape(engine::SceneObject* object, Vec2 size) {
    if (object == nullptr) return;
    auto* image = object->GetComponent<engine::Image>();
    if (image == nullptr) return;
    const engine::SpritePtr& sprite = image->sprite();
    if (!sprite || sprite->source() != engine::SpriteSource::Shape) return;
    const int w = std::max(1, static_cast<int>(std::lround(size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y)));
    // Sizes are compared after rounding to whole pixels, so a change of a fraction of a pixel
    // makes no new sprite.
    if (sprite->width() == w && sprite->height() == h) return;
    // Cuts off the size added by an earlier call: "panel@300x200" fitted to 400x200 becomes
    // "panel@400x200" instead of collecting suffixes. A name without '@' is kept whole.
    std::string name = sprite->name();
    name = name.substr(0, name.find('@'));
    image->SetSprite(engine::Sprite::Shape(name + "@" + std::to_string(w) + "x" + std::to_string(h),
                                           w, h, sprite->shape()));
}

/// Gives `object` a rectangle of `size` centred at `offset` from the anchor point `anchor` of
/// its parent.
void PlaceRect(engine::SceneObject* object, Vec2 anchor, Vec2 size, Vec2 offset) {
    if (object == nullptr) return;
    engine::RectTransform rect(object);
    // With both anchors on one point the rectangle has a fixed size and does not stretch with its
    // parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeWithCurrentAnchors(size);
    rect.SetAnchoredPosition(offset);
}

}  // namespace

LevelMapPopUp* LevelMapPopUp::Open(PopUpBase* from) {
    if (!PopUpManager::IsManagerActive()) return nullptr;
    engine::SceneObject* parent = from != nullptr ? from->gameObject()->parent() : nullptr;
    engine::SceneObject* root = PopUpManager::Instance()->CreatePopUp(kPath, parent);
    auto* map = root != nullptr ? root->GetComponent<LevelMapPopUp>() : nullptr;
    // PlayLevel and PlayDaily are the readers of openedFrom_, and both act on a tap, so setting it
    // once the pop-up exists is early enough.
    if (map != nullptr) map->openedFrom_ = from;
    return map;
}

LevelMapCellState LevelMapPopUp::StateOf(std::int32_t level, std::int32_t currentLevel) {
    if (level < currentLevel) return LevelMapCellState::Won;
    if (level == currentLevel) return LevelMapCellState::Current;
    return LevelMapCellState::Locked;
}

std::int32_t LevelMapPopUp::BestStars(const LevelData& data, std::int32_t level) {
    const auto found = data.levelDict.find(level);
    if (found == data.levelDict.end()) return 0;
    // Stored counts outside the range are limited: 5 reads as 3, and -1 as 0.
    return std::clamp<std::int32_t>(found->second.starCount, 0, 3);
}

float LevelMapPopUp::MinTouchSide() {
    // Converts points to window pixels, then to reference pixels. At 192 dpi a point is 2 pixels,
    // so with a viewport scale of 0.5 the result is 44 * 2 / 0.5 = 176. A dpi below 96 counts as
    // one pixel per point, and a scale of zero skips the division.
    const float scale = engine::Camera::MainViewport().Scale();
    const float pixelsPerPoint = std::max(1.0f, engine::Screen::dpi() / kPointDpi);
    return scale > 0.0f ? kMinTouchPoints * pixelsPerPoint / scale : kMinTouchPoints;
}

std::size_t LevelMapPopUp::PoolCapacity() const {
    const float pitch = rowPitch();
    if (pitch <= 0.0f) return 0;
    // The extra row is for a position between rows, where the band cuts one row at the top and
    // another at the bottom. A height of 1000 with a pitch of 174 gives 6 + 1 = 7 rows, limited to
    // the rows that exist.
    const int visibleRows = static_cast<int>(std::ceil(viewportSize_.y / pitch)) + 1;
    return static_cast<std::size_t>(std::min(visibleRows, std::max(rows_, 0)) * columns_);
}

std::vector<LevelMapCell*> LevelMapPopUp::VisibleCells() const {
    std::vector<LevelMapCell*> shown;
    for (const Slot& slot : cells_)
        if (slot.index >= 0) shown.push_back(slot.cell);
    return shown;
}

LevelMapCell* LevelMapPopUp::CellOf(std::int32_t level) const {
    // Idle slots still hold a hidden cell, so the index is tested before the cell's level counts
    // as a match.
    for (const Slot& slot : cells_)
        if (slot.index >= 0 && slot.cell->level() == level) return slot.cell;
    return nullptr;
}

void LevelMapPopUp::OnStart() {
    PopUpBase::OnStart();
    // Layout comes first because ScrollToLevel needs the column count, the row pitch and the
    // scroller's extent that it sets.
    Layout();
    if (LevelManager::IsManagerActive()) ScrollToLevel(LevelManager::Instance()->GetCurrentLevel());
}

void LevelMapPopUp::OnEnable() {
    PopUpBase::OnEnable();
    keyListener_ = engine::Keyboard::Of(*engine()).Add(
        [self = engine::Ref<LevelMapPopUp>(this)](const std::string& key) {
            if (self) self->KeyPressed(key);
        });
}

void LevelMapPopUp::OnDisable() {
    // A keyListener_ of 0 means that nothing is registered, so disabling twice removes the
    // listener once.
    if (keyListener_ != 0) engine::Keyboard::Of(*engine()).Remove(keyListener_);
    keyListener_ = 0;
    PopUpBase::OnDisable();
}

void LevelMapPopUp::KeyPressed(const std::string& key) {
    ScrollView* scroller = scrollView.get();
    if (key == "Escape") {
        ClosePopUp();
        return;
    }
    if (scroller == nullptr) return;
    float target = scroller->position();
    if (key == "Down")
        target += rowPitch();
    else if (key == "Up")
        target -= rowPitch();
    else if (key == "PageDown")
        target += viewportSize_.y;
    else if (key == "PageUp")
        target -= viewportSize_.y;
    else if (key == "Home")
        target = 0.0f;
    else if (key == "End")
        target = scroller->maxPosition();
    else
        return;
    // The target is not limited here: Up at position 0 asks for a negative position and leaves the
    // bounds to the scroller.
    scroller->SetPosition(target);
}

void LevelMapPopUp::OnUpdate() {
    // A window that changed size gets a new grid.
    if (engine::RectTransform(gameObject()).size() != laidOutFor_) Layout();
}

void LevelMapPopUp::Layout() {
    ScrollView* scroller = scrollView.get();
    if (scroller == nullptr || !window) return;
    // Installed once, however often the layout is redone. The Ref in the callback makes it do
    // nothing once the map is gone.
    if (!scroller->onScrolled) {
        scroller->onScrolled = [self = engine::Ref<LevelMapPopUp>(this)] {
            if (self) self->RefreshCells();
        };
    }
    const Vec2 area = engine::RectTransform(gameObject()).size();
    // Recorded only after the checks above, so OnUpdate keeps trying while the window or the
    // scroller is missing.
    laidOutFor_ = area;
    const float minSide = MinTouchSide();
    // The lower limits win over the margins: in a very small area the window stays two touch sides
    // wide and three high, even if it then reaches past the area.
    const Vec2 windowSize{std::max(area.x - 2.0f * windowMargin.x, 2.0f * minSide),
                          std::max(area.y - 2.0f * windowMargin.y, 3.0f * minSide)};
    engine::RectTransform(window.get()).SetSizeWithCurrentAnchors(windowSize);
    FitShape(window.get(), windowSize);

    // Columns: as many cells of the preferred size as the width holds; never below the
    // touch size.
    const float listWidth = std::max(windowSize.x - 2.0f * sideInset, minSide);
    const float side = std::max(cellSize, minSide);
    // n cells need only n - 1 gaps, hence the gap added to the width. A list 920 wide with cells
    // of 150 and gaps of 24 gives 944 / 174, so 5 columns, and the cells then widen to (920 - 96)
    // / 5 = 164.8 to fill the row.
    columns_ = std::max(1, static_cast<int>(std::floor((listWidth + cellGap) / (side + cellGap))));
    const float cellWidth =
        (listWidth - static_cast<float>(columns_ - 1) * cellGap) / static_cast<float>(columns_);
    // Cells are square until the width passes 1.25 times the side. A single column 300 wide with a
    // side of 150 gets a height of 187.5.
    cellExtent_ = {cellWidth, std::min(cellWidth, side * 1.25f)};
    const float pitch = rowPitch();

    // The bands above and below the list hide any cell that scrolls past it, so each is at
    // least a row high below the window's rounded corner.
    engine::SceneObject* close = cancelButton ? cancelButton->gameObject() : nullptr;
    const Vec2 closeTemplate =
        close != nullptr ? engine::RectTransform(close).size() : Vec2{minSide, minSide};
    const Vec2 closeSize{std::max(closeTemplate.x, minSide), std::max(closeTemplate.y, minSide)};
    const float header = std::max(headerHeight, pitch + cornerRadius);
    const float footer = std::max({footerHeight, closeSize.y + cornerRadius, pitch + cornerRadius});
    // The list keeps at least one row of height even when the two bands use up the window.
    viewportSize_ = {listWidth, std::max(windowSize.y - header - footer, pitch)};

    engine::SceneObject* list = scroller->gameObject();
    PlaceRect(list, {0.5f, 1.0f}, viewportSize_, {0.0f, -header - viewportSize_.y * 0.5f});
    FitShape(list, viewportSize_);
    // Read after PlaceRect, because Place measures every cell from this top centre and needs the
    // list's new size.
    const engine::Rect listRect = engine::RectTransform(list).rect();
    listTop_ = {listRect.x + listRect.width * 0.5f, listRect.yMax()};
    const float coverWidth = windowSize.x - 2.0f * borderWidth;
    // The cover spans from cornerRadius below the window's top down to the list's upper edge. With
    // a header of 244.8 and a radius of 56 it is 188.8 high, a full row at that pitch.
    PlaceRect(headerCover.get(), {0.5f, 1.0f}, {coverWidth, header - cornerRadius},
              {0.0f, -cornerRadius - (header - cornerRadius) * 0.5f});
    PlaceRect(footerCover.get(), {0.5f, 0.0f}, {coverWidth, footer - cornerRadius},
              {0.0f, cornerRadius + (footer - cornerRadius) * 0.5f});
    if (notice) {
        const Vec2 size{listWidth - 2.0f * cellGap, engine::RectTransform(notice.get()).size().y};
        PlaceRect(notice.get(), {0.5f, 1.0f}, size, {0.0f, -header - cellGap - size.y * 0.5f});
        FitShape(notice.get(), size);
    }
    if (title)
        PlaceRect(title.get(), {0.5f, 1.0f}, engine::RectTransform(title.get()).size(),
                  {0.0f, -header * 0.5f});
    if (close != nullptr && dailyButton) {
        // The daily puzzle's button at the left, the close button at the right, each as wide
        // as half the footer allows.
        const float gap = cellGap;
        const float width = std::max(minSide, std::min(closeSize.x, (listWidth - gap) * 0.5f));
        const Vec2 size{width, closeSize.y};
        // Each button's centre moves half a width plus half a gap from the middle: width 400 and
        // gap 24 give 212, which leaves exactly the gap between them.
        const float shift = (width + gap) * 0.5f;
        PlaceRect(close, {0.5f, 0.0f}, size, {shift, footer * 0.5f});
        FitShape(close, size);
        PlaceRect(dailyButton.get(), {0.5f, 0.0f}, size, {-shift, footer * 0.5f});
        FitShape(dailyButton.get(), size);
    } else if (close != nullptr) {
        PlaceRect(close, {0.5f, 0.0f}, closeSize, {0.0f, footer * 0.5f});
        FitShape(close, closeSize);
    }

    levelCount_ = LevelManager::IsManagerActive()
                      ? static_cast<int>(LevelManager::Instance()->levelInfoList.size())
                      : 0;
    // Rounds up so that a partly filled last row counts: 23 levels in 5 columns make 27 / 5 = 5
    // rows.
    rows_ = (levelCount_ + columns_ - 1) / columns_;
    // The pitch includes a gap below each row, and the last row has none, so one gap is taken off.
    const float contentHeight =
        rows_ > 0 ? 2.0f * listPadding + static_cast<float>(rows_) * pitch - cellGap : 0.0f;
    for (Slot& slot : cells_) {
        engine::RectTransform(slot.cell->gameObject()).SetSizeWithCurrentAnchors(cellExtent_);
        if (slot.cell->background) FitShape(slot.cell->background->gameObject(), cellExtent_);
        // Shown again below with the present progress.
        if (slot.index >= 0) slot.cell->gameObject()->SetActive(false);
        // RefreshCells leaves a cell alone while its index stays in range and calls Show only on
        // newly filled ones. Without this reset, old stars and states would stay on screen.
        slot.index = -1;
    }
    // The extent is set before the refresh, which reads the scroll position to choose the rows.
    scroller->SetExtent(contentHeight, viewportSize_.y);
    RefreshCells();
}

void LevelMapPopUp::ScrollToLevel(std::int32_t level) {
    ScrollView* scroller = scrollView.get();
    if (scroller == nullptr || !LevelManager::IsManagerActive()) return;
    const std::vector<LevelInfo>& list = LevelManager::Instance()->levelInfoList;
    if (list.empty()) return;
    // Takes the first entry whose id is not below `level`, so a gap in the ids leads to the next
    // entry. With ids 1 to 50, level 51 falls back to the last index, 49.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [level](const LevelInfo& info) { return info.Id >= level; });
    const int index = found == list.end() ? static_cast<int>(list.size()) - 1
                                          : static_cast<int>(found - list.begin());
    const int row = index / columns_;
    const float rowTop = listPadding + static_cast<float>(row) * rowPitch();
    // Puts the row's middle at the middle of the visible area. Row 10 at pitch 188.8 starts at
    // 1912; with a cell height of 164.8 and a visible height of 1230.4 the position is 1912 + 82.4
    // - 615.2 = 1379.2.
    scroller->SetPosition(rowTop + cellExtent_.y * 0.5f - viewportSize_.y * 0.5f);
    RefreshCells();
}

bool LevelMapPopUp::PlayLevel(std::int32_t level) {
    LevelManager* levels = LevelManager::IsManagerActive() ? LevelManager::Instance() : nullptr;
    if (levels == nullptr || !levels->IsLevelPassed(level) ||
        levels->GetLevelInfo(level) == nullptr)
        return false;
    GameManager* game = GameManager::Instance();
    // The selection has to be made before the restart or the scene load below, which start
    // whatever level is selected.
    game->SelectLevel(level);
    // Copied to a local because no member is read after ClosePopUp, when this map may be going
    // away.
    PopUpBase* from = openedFrom_.get();
    ClosePopUp();
    if (from != nullptr) from->ClosePopUp();
    if (game->gameController) {
        game->gameController->RestartGame(false);
    } else {
        engine::Scenes::Load(Constants::SCENE_GAME);
    }
    return true;
}

bool LevelMapPopUp::PlayDaily() {
    // When the selection fails, the map stays open and the result is false whatever OpenDaily
    // returns. On success both pop-ups close first, and OpenDaily's result is passed on.
    if (!DailyPuzzleManager::Instance()->Select()) {
        LevelCompletedPopUp::OpenDaily();  // says that the board is being made
        return false;
    }
    PopUpBase* from = openedFrom_.get();
    ClosePopUp();
    if (from != nullptr) from->ClosePopUp();
    return LevelCompletedPopUp::OpenDaily();
}

void LevelMapPopUp::RefuseLevel(std::int32_t) {
    if (AudioManager::IsManagerActive())
        AudioManager::Instance()->PlayAudioEffect(AudioClips::REFUSED);
    if (!notice) return;
    if (noticeText) {
        // Without an active localization manager the key itself is shown.
        noticeText->SetText(
            LocalizationManager::IsManagerActive()
                ? LocalizationManager::Instance()->GetLocalizedString(lockedMessageKey)
                : lockedMessageKey);
    }
    notice->SetActive(true);
    // Each tap starts its own timer with a new serial. With 2 seconds and taps at 0 and 1.5, the
    // first timer wakes at 2 holding serial 1 while noticeSerial_ is 2 and does nothing; the
    // second hides the notice at 3.5.
    StartRoutine(HideNoticeLater(++noticeSerial_));
}

engine::Routine LevelMapPopUp::HideNoticeLater(int serial) {
    co_await engine::WaitForRealSeconds(noticeSeconds);
    // A later tap owns the notice now.
    if (serial == noticeSerial_ && notice) notice->SetActive(false);
}

// `index` must lie within levelInfoList, as it is not checked here; RefreshCells limits it with
// levelCount_.
LevelMapCellState LevelMapPopUp::StateAt(int index) const {
    const LevelManager* levels = LevelManager::Instance();
    return StateOf(levels->levelInfoList[static_cast<std::size_t>(index)].Id,
                   levels->GetCurrentLevel());
}

LevelMapCell* LevelMapPopUp::MakeCell() {
    engine::SceneObject* object =
        engine::Templates::Instantiate(cellTemplate, scrollView->gameObject());
    auto* cell = object->GetComponent<LevelMapCell>();
    if (cell == nullptr) {
        engine::Log::Error(
            "LevelMapPopUp --> the cell template " + cellTemplate + " has no LevelMapCell",
            ClassName());
        engine()->DestroyImmediate(object);
        return nullptr;
    }
    PlaceRect(object, {0.5f, 1.0f}, cellExtent_, {});
    if (cell->background) FitShape(cell->background->gameObject(), cellExtent_);
    // The press comes before the tap and stores whether it stopped a glide. Both tap handlers
    // below read that flag, so the touch that stops the list neither starts nor refuses a level.
    cell->pressed = [self = engine::Ref<LevelMapPopUp>(this)] {
        if (self) self->pressCaughtGlide_ = self->scrollView && self->scrollView->Catch();
    };
    cell->lockedTapped = [self = engine::Ref<LevelMapPopUp>(this)](std::int32_t level) {
        if (self && !self->pressCaughtGlide_) self->RefuseLevel(level);
    };
    if (cell->button) {
        // The level is read from the cell at the time of the click, since a reused cell shows
        // different levels over its life; capturing the number here would play the wrong one.
        cell->button->onClick().AddListener(
            [self = engine::Ref<LevelMapPopUp>(this), ref = engine::Ref<LevelMapCell>(cell)] {
                if (self && ref && !self->pressCaughtGlide_) self->PlayLevel(ref->level());
            });
    }
    return cell;
}

// Needs a slot with an index of 0 or more. In 5 columns index 12 is row 2, column 2; with cells of
// 164.8 in a list 920 wide, x is -460 + 82.4 + 377.6 = 0, the middle column. Adding the scroll
// position to y moves the cells up as the list scrolls down.
void LevelMapPopUp::Place(Slot& slot) const {
    const int row = slot.index / columns_;
    const int column = slot.index % columns_;
    const float x = -viewportSize_.x * 0.5f + cellExtent_.x * 0.5f +
                    static_cast<float>(column) * (cellExtent_.x + cellGap);
    const float y = -(listPadding + cellExtent_.y * 0.5f + static_cast<float>(row) * rowPitch()) +
                    scrollView->position();
    // The cells hang from the list's top centre with their pivot in the middle, so the local
    // position is that point plus the offset: set directly, without re-placing the cell's own
    // children as a rectangle change would.
    engine::SceneObject* object = slot.cell->gameObject();
    object->SetLocalPosition({listTop_.x + x, listTop_.y + y, object->localPosition().z});
}

void LevelMapPopUp::RefreshCells() {
    ScrollView* scroller = scrollView.get();
    if (scroller == nullptr || levelCount_ <= 0 || rows_ <= 0) {
        for (Slot& slot : cells_) {
            if (slot.index >= 0) slot.cell->gameObject()->SetActive(false);
            slot.index = -1;
        }
        return;
    }
    // Rows any part of which lies in the visible band [position, position + height].
    const float pitch = rowPitch();
    // List coordinates without the top padding, so row r starts at r * pitch. At position 300 with
    // padding 24, pitch 188.8, cell height 164.8 and visible height 1230.4, top is 276: the first
    // row is floor(0.59) + 1 = 1 and the last is ceil(7.98) - 1 = 7. A row that only touches the
    // edge is left out.
    const float top = scroller->position() - listPadding;
    const int firstRow =
        std::max(0, static_cast<int>(std::floor((top - cellExtent_.y) / pitch)) + 1);
    const int lastRow =
        std::min(rows_ - 1, static_cast<int>(std::ceil((top + viewportSize_.y) / pitch)) - 1);
    const int first = firstRow * columns_;
    // The last row may be short: with 38 levels in 5 columns, row 7 ends at index 37 and not 39.
    const int last = std::min(levelCount_ - 1, (lastRow + 1) * columns_ - 1);
    // Becomes 0 when the position lies beyond the content; no index then fits between first and
    // last, and all cells go idle.
    const int wanted = std::max(0, last - first + 1);

    // Cells still in range keep their level; the others become free.
    std::vector<bool> covered(static_cast<std::size_t>(wanted), false);
    std::vector<std::size_t> idle;
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        Slot& slot = cells_[k];
        // The second test also frees a slot whose index another slot already covers, so a level is
        // shown once.
        if (slot.index >= first && slot.index <= last &&
            !covered[static_cast<std::size_t>(slot.index - first)]) {
            covered[static_cast<std::size_t>(slot.index - first)] = true;
            continue;
        }
        if (slot.index >= 0) slot.cell->gameObject()->SetActive(false);
        slot.index = -1;
        idle.push_back(k);
    }
    const LevelManager* levels = LevelManager::Instance();
    for (int i = 0; i < wanted; ++i) {
        if (covered[static_cast<std::size_t>(i)]) continue;
        std::size_t k = 0;
        // Idle cells are used up before a new one is made, so the pool grows only when more cells
        // are in view than ever before.
        if (!idle.empty()) {
            k = idle.back();
            idle.pop_back();
        } else {
            LevelMapCell* made = MakeCell();
            if (made == nullptr) return;
            cells_.push_back(Slot{made, -1});
            k = cells_.size() - 1;
        }
        // The reference is taken only now because push_back may move the slots; that is also why
        // idle cells are remembered by index and not by pointer.
        Slot& slot = cells_[k];
        slot.index = first + i;
        const std::int32_t id = levels->levelInfoList[static_cast<std::size_t>(slot.index)].Id;
        slot.cell->gameObject()->SetActive(true);
        slot.cell->Show(id, StateAt(slot.index), BestStars(*levels->levelData, id));
    }
    // Cells that kept their level are placed again too, since the scroll position has moved them
    // as well.
    for (Slot& slot : cells_)
        if (slot.index >= 0) Place(slot);
}

}  // namespace tumblix
