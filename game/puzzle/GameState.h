#pragma once

namespace tumblix {

/// The state of one attempt at a level.
enum class GameState {
    Idle = 0,       ///< nothing lifted
    Selected = 1,   ///< a ball was lifted out of a tube by a drag
    Moved = 2,      ///< a ball was moved (counted and tested for a win at the drop)
    Completed = 3,  ///< the level is won: no move, undo or hint until the attempt ends
};

}  // namespace tumblix
