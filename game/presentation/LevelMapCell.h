#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

/// Where a level stands for the player: won (replayable), the current level (the first one not
/// yet won, playable) or locked (past the current level).
enum class LevelMapCellState { Won, Current, Locked };

/// One cell of the level map: the level number, the best stars (0 to 3) and the state's look.
/// The level map reuses cells as they scroll: Show() makes a cell any level. The fields are
/// set by the cell's template.
class LevelMapCell : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerClickHandler {
  public:
    /// The cell's button; interactable for won and current levels only.
    engine::Ref<engine::Button> button;
    /// The background, tinted by state.
    engine::Ref<engine::Image> background;
    /// The level number.
    engine::Ref<engine::Text> numberText;
    /// The lit stars, in order; star i shows when the best is above i.
    std::array<engine::Ref<engine::SceneObject>, 3> stars;
    /// The row of stars (dark and lit); hidden on locked cells.
    engine::Ref<engine::SceneObject> starRow;
    /// Shown on locked cells.
    engine::Ref<engine::SceneObject> lockIcon;
    /// Shown on the current level's cell.
    engine::Ref<engine::SceneObject> currentMark;
    /// Background tints and number colours by state.
    engine::Color wonColor = engine::Color::White();
    engine::Color currentColor = engine::Color::White();
    engine::Color lockedColor = engine::Color::White();
    engine::Color numberColor = engine::Color::White();
    engine::Color lockedNumberColor = engine::Color::White();

    /// Called at every press on the cell, before its button sees the click; set by the map.
    std::function<void()> pressed;
    /// Called with the level on a tap on a locked cell (whose button is off); set by the map.
    std::function<void(std::int32_t level)> lockedTapped;

    /// Shows level `level` in `state` with `bestStars` (clamped to 0..3; locked cells show
    /// none). Names the object "Level_<level>" so a script can click it.
    void Show(std::int32_t level, LevelMapCellState state, std::int32_t bestStars);

    /// The level shown; 0 before the first Show().
    std::int32_t level() const { return level_; }
    LevelMapCellState state() const { return state_; }
    /// Stars shown (0 to 3).
    std::int32_t shownStars() const { return shownStars_; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// A tap (not a drag) on a locked cell calls `lockedTapped`.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    std::string ClassName() const override { return "LevelMapCell"; }

  private:
    std::int32_t level_ = 0;
    LevelMapCellState state_ = LevelMapCellState::Locked;
    std::int32_t shownStars_ = 0;
};

}  // namespace tumblix
