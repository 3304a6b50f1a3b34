#include "content/GameContent.h"

#include "content/demo/DemoScene.h"

namespace tumblix {

void GameContent::RegisterScenes() { DemoScene::Register(); }

std::string GameContent::FirstScene() { return DemoScene::kName; }

}  // namespace tumblix
