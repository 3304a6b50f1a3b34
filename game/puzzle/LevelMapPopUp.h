#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/presentation/LevelMapCell.h"
#include "game/presentation/PopUpBase.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

class LevelData;
class ScrollView;

/// The level map ("Prefabs/PopUps/LevelMapPopUp"), opened from the settings pop-up: every
/// level of the level list in a scrolling grid with its best stars; won levels and the
/// current one play when tapped (through GameManager::SelectLevel, closing the pop-ups), levels
/// past the current one are locked. Only the cells in view, plus one row, exist: cells that
/// scroll out are reused for the levels scrolling in. The grid takes the window's width (more
/// columns on wide windows) and keeps every cell and button at least kMinTouchPoints across.
/// It opens scrolled to the current level. A tap on a gliding list only stops it; the next tap
/// counts. The progress is only read: no record is added.
class LevelMapPopUp : public PopUpBase {
  public:
    /// The map's own key listener closes it on Escape.
    bool ClosesOnEscape() const override { return false; }
    static constexpr const char* kPath = "Prefabs/PopUps/LevelMapPopUp";
    /// Smallest side of a cell or button, in points of the window.
    static constexpr float kMinTouchPoints = 44.0f;
    /// Window pixels per point at 96 dpi.
    static constexpr float kPointDpi = 96.0f;

    /// Opens the map over `from`'s parent (the settings pop-up it was opened from, which is
    /// closed with it when a level is played); `from` may be null (the first canvas). Returns
    /// the map, or null when its template cannot be made.
    static LevelMapPopUp* Open(PopUpBase* from);

    /// The state of `level` for a player whose first level not yet won is `currentLevel`.
    static LevelMapCellState StateOf(std::int32_t level, std::int32_t currentLevel);
    /// The best stars stored for `level` (0 to 3; 0 without an entry). Reads without adding
    /// an entry.
    static std::int32_t BestStars(const LevelData& data, std::int32_t level);
    /// Smallest cell side in reference pixels for the current window.
    static float MinTouchSide();

    // ---- set by the template ----
    /// The window; sized to the area the pop-up covers, less `windowMargin` on each side.
    engine::Ref<engine::SceneObject> window;
    /// The scrolled area (with its ScrollView); the cells are its children.
    engine::Ref<ScrollView> scrollView;
    /// The bands above and below the scrolled area, drawn over the cells that scroll past it.
    engine::Ref<engine::SceneObject> headerCover;
    engine::Ref<engine::SceneObject> footerCover;
    /// The title, centred in the band above the list.
    engine::Ref<engine::SceneObject> title;
    /// The button that opens today's daily puzzle, beside the close button; may be empty.
    engine::Ref<engine::SceneObject> dailyButton;
    /// The notice over the top of the list that says why a locked level does not open, and
    /// its text; hidden until such a tap.
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::Text> noticeText;
    /// Localization key of that notice.
    std::string lockedMessageKey;
    /// Seconds (unscaled) the notice stays.
    float noticeSeconds = 2.0f;
    /// Template path of a cell (a root with a LevelMapCell).
    std::string cellTemplate;
    /// Room around the window, reference pixels.
    engine::Vec2 windowMargin{40.0f, 100.0f};
    /// Height of the title band and of the band under the list (at least a row each).
    float headerHeight = 200.0f;
    float footerHeight = 220.0f;
    /// Room between the scrolled area and the window's sides.
    float sideInset = 40.0f;
    /// Corner radius of the window's shape: the covers stay clear of the rounded corners.
    float cornerRadius = 56.0f;
    /// Width of the window's border: the covers leave it visible.
    float borderWidth = 8.0f;
    /// Preferred cell side and the gap between cells, reference pixels.
    float cellSize = 150.0f;
    float cellGap = 24.0f;
    /// Room above the first row and below the last.
    float listPadding = 24.0f;

    // ---- what it shows ----
    /// Number of columns and rows of the grid; cell size and row pitch in reference pixels.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    engine::Vec2 cellExtent() const { return cellExtent_; }
    float rowPitch() const { return cellExtent_.y + cellGap; }
    /// The cells made so far (shown and idle); never more than PoolCapacity().
    std::size_t createdCells() const { return cells_.size(); }
    /// The most cells the visible area can need: (visible rows + 1) x columns.
    std::size_t PoolCapacity() const;
    /// The cells now showing a level, in no order.
    std::vector<LevelMapCell*> VisibleCells() const;
    /// The cell showing `level`, or null when it is not in view.
    LevelMapCell* CellOf(std::int32_t level) const;
    /// The map's scroll area.
    ScrollView* scroll() const { return scrollView.get(); }

    /// Scrolls so that `level`'s row stands in the middle of the visible area (clamped).
    void ScrollToLevel(std::int32_t level);
    /// Plays `level` when it is won or current: selects it, closes the map and the pop-up it
    /// was opened from, and reloads the game scene. Locked levels do nothing. True when played.
    bool PlayLevel(std::int32_t level);
    /// Opens today's daily puzzle (closing the map and the pop-up it was opened from); while
    /// its board is being made, says so and stays. True when opened.
    bool PlayDaily();
    /// Says why `level` (locked) does not open: the notice with a short buzz. A tap while the
    /// notice shows keeps it for its full time again.
    void RefuseLevel(std::int32_t level);
    /// Desktop keys: Up and Down move a row, PageUp and PageDown a visible height, Home and End
    /// go to the ends, Escape closes the map.
    void KeyPressed(const std::string& key);
    /// Lays the window and the grid out for the area the pop-up covers and shows the cells.
    void Layout();

    std::string ClassName() const override { return "LevelMapPopUp"; }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Slot {
        LevelMapCell* cell = nullptr;
        int index = -1;  // position in the level list; -1 while idle
    };

    void RefreshCells();
    engine::Routine HideNoticeLater(int serial);
    LevelMapCell* MakeCell();
    void Place(Slot& slot) const;
    LevelMapCellState StateAt(int index) const;

    engine::Ref<PopUpBase> openedFrom_;
    std::vector<Slot> cells_;
    engine::Vec2 laidOutFor_{-1.0f, -1.0f};
    engine::Vec2 viewportSize_{};
    engine::Vec2 listTop_{};  // the list's top centre in its own space
    engine::Vec2 cellExtent_{};
    int columns_ = 1;
    int rows_ = 0;
    int levelCount_ = 0;
    int noticeSerial_ = 0;
    int keyListener_ = 0;
    bool pressCaughtGlide_ = false;  // the press now held stopped a gliding list
};

}  // namespace tumblix
