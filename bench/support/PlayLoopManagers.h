// Shared by the frame benchmarks that open pop-ups over the board: the store and the managers
// of the play loop, started on the virtual clock until each is ready.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"

namespace tumblix::bench {

inline void StartPlayLoopManagers(engine::Engine& engine, engine::VirtualClock& clock) {
    auto* data = engine.CreateObject("_DataManager")->AddComponent<DataManager>();
    data->AddDataType<LevelData>("LevelData");
    data->AddDataType<BonusData>("BonusData");
    engine.CreateObject("_GameManager")->AddComponent<GameManager>();
    engine.CreateObject("_LevelManager")->AddComponent<LevelManager>();
    engine.CreateObject("_PopUpManager")->AddComponent<PopUpManager>();
    engine.CreateObject("_BonusManager")->AddComponent<BonusManager>();
    while (!(LevelManager::Instance()->IsReady() && GameManager::Instance()->IsReady() &&
             BonusManager::Instance()->IsReady() && PopUpManager::Instance()->IsReady()))
        engine.Tick(clock.NextDelta());
}

}  // namespace tumblix::bench
