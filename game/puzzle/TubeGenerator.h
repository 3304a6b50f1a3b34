#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/LevelRules.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class TubeController;

/// Puts a level's tubes on the screen: picks the prepared layout for the tube count, takes
/// tubes from "Pool_Tube", numbers them 1, 2, 3, ... and hangs tube k at the k-th place of the
/// layout; returns them to the pool when the attempt ends.
class TubeGenerator : public engine::Component {
  public:
    /// Tube count served by the first layout.
    static constexpr std::int32_t kFirstLayoutTubeCount = kMinTubeCount;

    /// Tubes to build; set from the level before building. Default 3.
    std::int32_t tubeCount = 3;
    /// The prepared layouts: element j serves a board of j + kFirstLayoutTubeCount tubes; the
    /// children of a layout, in order, are the places of tube 1, tube 2, ... Set in the scene.
    std::vector<engine::Ref<engine::SceneObject>> tubeSlotList;
    /// The places of the layout in use; empty until the tubes are built.
    std::vector<engine::Ref<engine::SceneObject>> slotList;
    /// The built tubes, in id order.
    std::vector<TubeController*> tubeList;

    /// Takes `tubeCount` from the game manager's selected level, then GenerateTubes().
    /// Returns the tubes in id order (the list is owned by this generator).
    const std::vector<TubeController*>& GenerateTubesForLevel();
    /// Builds `tubeCount` tubes with ids 1, 2, ... at the places of the matching layout and
    /// returns them in id order. A tube count without a layout, or a layout with too few
    /// places, logs an error and builds nothing.
    const std::vector<TubeController*>& GenerateTubes();
    /// Takes one tube from "Pool_Tube", gives it `tubeId` and hangs it at place `tubeId` - 1.
    void GenerateTube(std::int32_t tubeId);
    /// Returns every tube, last first, to its pool (each gives its balls back on the way) and
    /// empties the tube list.
    void PrepareForPool();
};

}  // namespace tumblix
