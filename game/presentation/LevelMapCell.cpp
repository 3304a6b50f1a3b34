/*
 * Dresses a reusable cell for one level and passes its presses, and taps on locked cells, to
 * callbacks set by the map.
 */
#include "game/presentation/LevelMapCell.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tumblix {

void LevelMapCell::Show(std::int32_t level, LevelMapCellState state, std::int32_t bestStars) {
    const bool locked = state == LevelMapCellState::Locked;
    const std::int32_t starsShown = locked ? 0 : std::clamp<std::int32_t>(bestStars, 0, 3);
    // Name and number are rewritten only when the cell changes level; the rest is applied on each
    // call, since the same level may have a new state or more stars.
    if (level != level_) {
        level_ = level;
        gameObject()->SetName("Level_" + std::to_string(level));
        if (numberText) numberText->SetText(std::to_string(level));
    }
    state_ = state;
    shownStars_ = starsShown;
    if (button) button->SetInteractable(!locked);
    if (background) {
        background->SetColor(state == LevelMapCellState::Won       ? wonColor
                             : state == LevelMapCellState::Current ? currentColor
                                                                   : lockedColor);
    }
    if (numberText) numberText->SetColor(locked ? lockedNumberColor : numberColor);
    // With two stars shown, indices 0 and 1 are lit and index 2 is switched off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<std::int32_t>(i) < starsShown);
    if (starRow) starRow->SetActive(!locked);
    if (lockIcon) lockIcon->SetActive(locked);
    if (currentMark) currentMark->SetActive(state == LevelMapCellState::Current);
}

}  // namespace tumblix

namespace tumblix {

void LevelMapCell::OnPointerDown(engine::PointerEventData&) {
    if (pressed) pressed();
}

void LevelMapCell::OnPointerClick(engine::PointerEventData&) {
    // A locked cell's button is not interactable, so its taps are reported from here; the other
    // states leave the click to the button.
    if (state_ == LevelMapCellState::Locked && lockedTapped) lockedTapped(level_);
}

}  // namespace tumblix
