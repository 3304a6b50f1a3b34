#include "content/GameScene.h"

#include <string>

#include "content/BallTemplate.h"
#include "content/BoardLayout.h"
#include "content/InLevelControls.h"
#include "content/NoLevelScreen.h"
#include "content/TubeTemplate.h"
#include "content/UnsavedNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeGenerator.h"
#include "game/util/CheckPool.h"
#include "game/util/Constants.h"

namespace tumblix {

namespace {

// A deep evening blue: the glass tubes and the emoji stand out on it.
const engine::Color kBackgroundColor{0.13f, 0.15f, 0.28f, 1.0f};

void AddPoolChecker(engine::Engine& engine, const char* poolName, const char* prefab, int size) {
    engine::SceneObject* object = engine.CreateObject(std::string("CheckPool_") + poolName);
    auto* checker = object->AddComponent<CheckPool>();
    checker->PoolName = poolName;
    checker->Prefab = prefab;
    checker->MinPoolSize = size;
    checker->MaxPoolSize = size + size / 4;
}

engine::SceneObject* BuildLayout(engine::Engine& engine, engine::SceneObject* board,
                                 int tubeCount) {
    engine::SceneObject* layout = engine.CreateObject("Layout_" + std::to_string(tubeCount), board);
    int number = 1;
    for (const BoardLayout::Place& place : BoardLayout::PlacesFor(tubeCount)) {
        engine::SceneObject* slot =
            engine.CreateObject("Place_" + std::to_string(number++), layout);
        slot->SetLocalPosition(place.position);
        slot->SetLocalScale({place.scale, place.scale, 1.0f});
    }
    return layout;
}

}  // namespace

void GameScene::Register() {
    engine::Templates::Register(TubeTemplate::kPath, TubeTemplate::Build);
    engine::Templates::Register(BallTemplate::kPath, BallTemplate::Build);
    engine::Scenes::Register(Constants::SCENE_GAME, Build);
}

void GameScene::Build() {
    engine::Engine& engine = *engine::Engine::Current();

    // The pools first: their checkers start before the controller takes its first tube.
    AddPoolChecker(engine, Constants::POOL_TUBE, TubeTemplate::kPath, kTubePoolSize);
    AddPoolChecker(engine, Constants::POOL_EMOJI, BallTemplate::kPath, kBallPoolSize);

    engine::SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(Constants::TAG_MAIN_CAMERA);
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(kBackgroundColor);

    engine::SceneObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    engine::SceneObject* background = engine.CreateObject("Background", canvasObject);
    engine::RectTransform backgroundRect(background);
    backgroundRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backgroundRect.SetOffsetMin({0.0f, 0.0f});
    backgroundRect.SetOffsetMax({0.0f, 0.0f});
    auto* backgroundImage = background->AddComponent<engine::Image>();
    backgroundImage->SetColor(kBackgroundColor);
    backgroundImage->SetRaycastTarget(false);

    engine::SceneObject* board = engine.CreateObject("Board", canvasObject);
    auto* generator = board->AddComponent<TubeGenerator>();
    for (int count = kFirstTubeCount; count <= kLastTubeCount; ++count)
        generator->tubeSlotList.emplace_back(BuildLayout(engine, board, count));

    InLevelControls::Build(engine, canvasObject);

    engine::SceneObject* controllerObject = engine.CreateObject("GameController");
    controllerObject->AddComponent<GameController>()->tubeGenerator = generator;

    if (NoLevelScreen::Needed()) NoLevelScreen::Build(engine, canvasObject);
    UnsavedNotice::BuildIfNeeded(engine, canvasObject);
}

}  // namespace tumblix
