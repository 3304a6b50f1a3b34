/*
 * Sets up the start scene's data, game and level manager objects, then runs a routine that waits
 * for two of them before it loads the game scene. Build needs a current engine, as it dereferences
 * the pointer at once.
 */
#include "content/Bootstrap.h"

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "game/core/DataManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/util/Constants.h"

namespace tumblix {

void Bootstrap::Register() {
    engine::Scenes::Register(kSceneName, Build);
}

void Bootstrap::Build() {
    engine::Engine& engine = *engine::Engine::Current();
    auto* dataManager = engine.CreateObject("_DataManager")->AddComponent<DataManager>();
    dataManager->AddDataType<LevelData>(kLevelDataKey);
    engine.CreateObject("_GameManager")->AddComponent<GameManager>();
    engine.CreateObject("_LevelManager")->AddComponent<LevelManager>();
    engine.CreateObject("Bootstrap")->AddComponent<Bootstrap>();
}

void Bootstrap::OnStart() {
    StartRoutine(Run());
}

engine::Routine Bootstrap::Run() {
    // Both waits must come before SelectLevel, which is called on Instance() without a null test.
    co_await LevelManager::WaitForActivation();
    co_await GameManager::WaitForActivation();
    GameManager::Instance()->SelectLevel(0);
    engine::Scenes::Load(Constants::SCENE_GAME);
}

}  // namespace tumblix
