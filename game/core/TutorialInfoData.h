#pragma once

#include <tuple>

#include "engine/json/Field.h"
#include "game/core/TutorialType.h"

namespace tumblix {

/// One tutorial the player has seen, an element of CommonData's tutorial list.
struct TutorialInfoData {
    /// Which tutorial; default Starter (0).
    TutorialType tutorialType = TutorialType::Starter;
    /// The tutorial was completed; default false.
    bool isCompleted = false;

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(TutorialInfoData, tutorialType),
                          ENGINE_JSON_FIELD(TutorialInfoData, isCompleted)};
    }
};

}  // namespace tumblix
