#include "content/GameScene.h"

#include <string>

#include "content/BallTemplate.h"
#include "content/BoardLayout.h"
#include "content/GameBackgrounds.h"
#include "content/HandTemplate.h"
#include "content/InLevelControls.h"
#include "content/NoLevelScreen.h"
#include "content/PlayLoopTemplates.h"
#include "content/ScreenLayout.h"
#include "content/ScreenLayoutFollower.h"
#include "content/TubeTemplate.h"
#include "content/TutorialStarter.h"
#include "content/UiParts.h"
#include "content/UnsavedNotice.h"
#include "content/UnsavedNoticeFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/RecordMode.h"
#include "game/presentation/RecordModeController.h"
#include "game/puzzle/DropController.h"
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

engine::SceneObject* BuildLayout(engine::Engine& engine, engine::SceneObject* board, int tubeCount,
                                 const BoardLayout::Area& area) {
    engine::SceneObject* layout = engine.CreateObject("Layout_" + std::to_string(tubeCount), board);
    int number = 1;
    for (const BoardLayout::Place& place : BoardLayout::PlacesFor(tubeCount, area)) {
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
    HandTemplate::Register();
    TutorialStarter::Register();
    PlayLoopTemplates::Register();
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

    // The background follows the board size (BackgroundController).
    GameBackgrounds::Build(engine, canvasObject);

    // Behind the tubes: a tap that hits no tube still reaches the board (drop columns, put back).
    engine::SceneObject* tapArea = UiParts::Stretched(engine, "BoardTapArea", canvasObject);
    auto* tapImage = tapArea->AddComponent<engine::Image>();
    tapImage->SetColor(engine::Color::Clear());
    tapImage->SetRaycastTarget(true);
    tapArea->AddComponent<BoardTapArea>();

    engine::SceneObject* board = engine.CreateObject("Board", canvasObject);
    auto* generator = board->AddComponent<TubeGenerator>();
    // The tubes' area of this window: between the top bar and the buttons, or beside them.
    const BoardLayout::Area area = ScreenLayout::Current().board;
    for (int count = kFirstTubeCount; count <= kLastTubeCount; ++count)
        generator->tubeSlotList.emplace_back(BuildLayout(engine, board, count, area));

    InLevelControls::Build(engine, canvasObject);
    PlayLoopTemplates::AddToGameScene(engine, canvasObject);

    engine::SceneObject* controllerObject = engine.CreateObject("GameController");
    auto* gameController = controllerObject->AddComponent<GameController>();
    gameController->tubeGenerator = generator;
    // The top row's drop columns reach the top of the area the tubes may use.
    gameController->dropZoneTop = area.Top();
    // A window that changes size or shape takes the board and the controls along.
    auto* follower = canvasObject->AddComponent<ScreenLayoutFollower>();
    follower->board = board;
    follower->controller = gameController;

    // Touch recording: a foreground canvas above everything, and the hand that follows presses.
    if (RecordMode::IsOn()) {
        engine::SceneObject* foreground = engine.CreateObject("CanvasFG");
        foreground->SetTag(Constants::TAG_CANVAS_FG);
        foreground->AddComponent<engine::Canvas>();
        engine.CreateObject("RecordMode")->AddComponent<RecordModeController>();
    }
    if (NoLevelScreen::Needed()) NoLevelScreen::Build(engine, canvasObject);
    auto* unsaved = canvasObject->AddComponent<UnsavedNoticeFollower>();
    unsaved->strip = UnsavedNotice::BuildIfNeeded(engine, canvasObject);
}

}  // namespace tumblix
