/*
 * Ties the demo, game and loading scenes to the engine and starts the app in the loading scene.
 */
#include "content/GameContent.h"

#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "content/demo/DemoScene.h"

namespace tumblix {

void GameContent::RegisterScenes() {
    DemoScene::Register();
    GameScene::Register();
    LoadingScene::Register();
}

std::string GameContent::FirstScene() {
    return LoadingScene::kSceneName;
}

}  // namespace tumblix
