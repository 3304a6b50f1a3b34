#pragma once

namespace tumblix {

/// The state of one attempt at a level.
enum class GameState {
    Idle = 0,       ///< nothing lifted, no move waiting to be counted
    Selected = 1,   ///< a ball was lifted out of a tube by a drag
    Moved = 2,      ///< a ball was moved; the next poll counts it and tests for a win
    Completed = 3,  ///< the level is won
};

}  // namespace tumblix
