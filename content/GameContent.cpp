#include "content/GameContent.h"

#include "content/Bootstrap.h"
#include "content/GameScene.h"
#include "content/demo/DemoScene.h"

namespace tumblix {

void GameContent::RegisterScenes() {
    DemoScene::Register();
    GameScene::Register();
    Bootstrap::Register();
}

std::string GameContent::FirstScene() {
    return Bootstrap::kSceneName;
}

}  // namespace tumblix
