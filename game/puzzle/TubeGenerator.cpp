/*
 * Builds the row of tube objects for a level and hands them back to the pool afterwards.
 * GenerateTubesForLevel copies the level's tube count into tubeCount, GenerateTubes picks and
 * checks the layout, and GenerateTube takes and places one tube at a time. Callers get a reference
 * to tubeList itself, not a copy, so what they hold changes with later calls.
 */
#include "game/puzzle/TubeGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/Pools.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/TubeController.h"
#include "game/util/Constants.h"

namespace tumblix {

const std::vector<TubeController*>& TubeGenerator::GenerateTubesForLevel() {
    const LevelInfo* level = GameManager::Instance()->selectedLevel;
    if (!level) {
        engine::Log::Error("TubeGenerator :: GenerateTubesForLevel :: no level is selected",
                           ClassName());
        return tubeList;
    }
    tubeCount = level->TubeCount;
    return GenerateTubes();
}

const std::vector<TubeController*>& TubeGenerator::GenerateTubes() {
    // A count of 6 gives index 2. The default count of 3 gives -1, which the range test refuses
    // before the list is indexed.
    const std::int32_t layoutIndex = tubeCount - kFirstLayoutTubeCount;
    if (layoutIndex < 0 || layoutIndex >= static_cast<std::int32_t>(tubeSlotList.size()) ||
        !tubeSlotList[static_cast<std::size_t>(layoutIndex)]) {
        engine::Log::Error("TubeGenerator :: GenerateTubes :: no layout for " +
                               std::to_string(tubeCount) + " tubes",
                           ClassName());
        return tubeList;
    }
    engine::SceneObject* layout = tubeSlotList[static_cast<std::size_t>(layoutIndex)];
    // Tested before any tube is taken, so a layout that is too small leaves tubeList as it was.
    // Extra places are allowed and stay unused.
    if (static_cast<std::int32_t>(layout->childCount()) < tubeCount) {
        engine::Log::Error("TubeGenerator :: GenerateTubes :: the layout for " +
                               std::to_string(tubeCount) + " tubes has only " +
                               std::to_string(layout->childCount()) + " places",
                           ClassName());
        return tubeList;
    }
    for (engine::SceneObject* place : layout->children()) slotList.emplace_back(place);
    for (std::int32_t tubeId = 1; tubeId <= tubeCount; ++tubeId) GenerateTube(tubeId);
    return tubeList;
}

void TubeGenerator::GenerateTube(std::int32_t tubeId) {
    engine::SceneObject* tubeObject = engine::Pools::Take(Constants::POOL_TUBE);
    if (!tubeObject) return;
    auto* tube = tubeObject->GetComponent<TubeController>();
    tube->tubeId = tubeId;
    tubeObject->SetName("Tube_" + std::to_string(tubeId));
    tubeList.push_back(tube);
    tubeObject->SetParent(slotList[static_cast<std::size_t>(tubeId - 1)], false);
    // Local values count from the new parent, so these follow SetParent; they put the tube exactly
    // on its place at normal size, whatever it carried over from earlier use.
    tubeObject->SetLocalPosition(Constants::VECTOR3_ZERO);
    tubeObject->SetLocalScale(Constants::VECTOR3_ONE);
}

void TubeGenerator::PrepareForPool() {
    for (auto it = tubeList.rbegin(); it != tubeList.rend(); ++it)
        engine::Pools::Return((*it)->gameObject());
    // Cleared only after the loop, which still reads the pointers; from here the tubes belong to
    // the pool and must not be reached through this list.
    tubeList.clear();
}

}  // namespace tumblix
