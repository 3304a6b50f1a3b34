/*
 * Sets the inherited raycastTarget_ in the constructor body, as a base member cannot go in Text's
 * initializer list.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text() {
    raycastTarget_ = false;
}

}  // namespace engine
