#include "content/LoadingScene.h"

#include <string>

#include "content/AudioSetup.h"
#include "content/BallSprites.h"
#include "content/HouseAdTexts.h"
#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/SocialSettings.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "game/localization/LocalizationConstants.h"
#include "game/localization/LocalizationManager.h"
#include "game/notifications/ConnectionManager.h"
#include "game/notifications/MobileNotificationManager.h"
#include "game/notifications/NotificationManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/InventoryManager.h"
#include "game/startup/InitializeGame.h"
#include "game/startup/LoadingUI.h"
#include "game/util/Constants.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The game's evening blue, so the switch to the board does not flash.
// The bar: 840 x 64 reference pixels, a little below the centre.
constexpr Vec2 kBarSize{840.0f, 64.0f};
constexpr float kBarY = -280.0f;
constexpr float kBarInset = 8.0f;
// Balls shown above the title, by ball id: apple, droplet, star, frog, rocket.
constexpr int kShownBalls[] = {0, 2, 5, 6, 11};
constexpr float kBallSpacing = 150.0f;

void AddManagers(engine::Engine& engine) {
    engine.CreateObject("_DataManager")->AddComponent<DataManager>();
    engine.CreateObject("_InventoryManager")->AddComponent<InventoryManager>();
    // Switched on by the start-up once the data store is ready.
    engine.CreateObject("_GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    engine.CreateObject("_LevelManager")->AddComponent<LevelManager>()->SetEnabled(false);
    engine.CreateObject("_AdmobManager")->AddComponent<AdmobManager>();
    // Switched on at the end of the start-up.
    auto* popUps = engine.CreateObject("_PopUpManager")->AddComponent<PopUpManager>();
    popUps->SetEnabled(false);
    // Every pop-up close plays the audio manager's close clip (silent while sound is off).
    popUps->audioClosePopUp = AudioClips::POPUP_CLOSE;
    popUps->playAudioEffect = [](const std::string& key) {
        if (AudioManager::IsManagerActive()) AudioManager::Instance()->PlayAudioEffect(key);
    };
    engine.CreateObject("_BonusManager")->AddComponent<BonusManager>()->SetEnabled(false);
    engine.CreateObject("_AdManager")->AddComponent<AdManager>();
    // Reminders, connectivity and the camera; the reminders wait for the start-up's switch.
    engine.CreateObject("_ConnectionManager")->AddComponent<ConnectionManager>();
    engine.CreateObject("_MobileNotificationManager")
        ->AddComponent<MobileNotificationManager>()
        ->SetEnabled(false);
    engine.CreateObject("_NotificationManager")->AddComponent<NotificationManager>();
    engine.CreateObject("_CameraManager")->AddComponent<CameraManager>();
    SocialSettings::AddManagers(engine);
    // The language is chosen as the scene starts; the audio manager reads the sound switch,
    // so the start-up switches it on once the data store is ready.
    SceneObject* localization = engine.CreateObject("_LocalizationManager");
    localization->AddComponent<LocalizationManager>();
    localization->AddComponent<HouseAdTexts>();
    AudioSetup::Configure(engine.CreateObject("_AudioManager")->AddComponent<AudioManager>())
        ->SetEnabled(false);
}

void AddBallRow(engine::Engine& engine, SceneObject* canvas) {
    const auto& sprites = BallSprites::List();
    const float count = static_cast<float>(std::size(kShownBalls));
    for (std::size_t i = 0; i < std::size(kShownBalls); ++i) {
        const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * kBallSpacing;
        SceneObject* ball = UiParts::Placed(engine, "Ball_" + std::to_string(i), canvas,
                                            {0.5f, 0.5f}, {120.0f, 120.0f}, {x, 420.0f});
        auto* image = ball->AddComponent<engine::Image>();
        image->SetSprite(sprites[static_cast<std::size_t>(kShownBalls[i])]);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
}

void AddLoadingUI(engine::Engine& engine, SceneObject* canvas, InitializeGame* initializer) {
    SceneObject* screen = UiParts::Stretched(engine, "LoadingUI", canvas);
    auto* background = screen->AddComponent<engine::Image>();
    background->SetColor(Palette::kLoadingBackground);
    background->SetRaycastTarget(false);

    AddBallRow(engine, screen);
    UiParts::AddLabel(
        UiParts::Placed(engine, "Title", screen, {0.5f, 0.5f}, {1000.0f, 200.0f}, {0.0f, 220.0f}),
        Constants::APP_TITLE, 150, Palette::kWarmText, true);
    LocalizedLabels::Localize(
        UiParts::AddLabel(UiParts::Placed(engine, "Subtitle", screen, {0.5f, 0.5f},
                                          {1000.0f, 80.0f}, {0.0f, 80.0f}),
                          "Sort the balls", 52, Palette::kCaption),
        LocalizationConstants::UI_LOADING_SUBTITLE);

    SceneObject* frame =
        UiParts::Placed(engine, "ProgressFrame", screen, {0.5f, 0.5f}, kBarSize, {0.0f, kBarY});
    UiParts::AddRoundedShape(frame, "LoadingBarFrame", kBarSize, Palette::kBarBack,
                             kBarSize.y * 0.5f)
        ->SetRaycastTarget(false);
    // The fill runs from the bottom up, so the bar stands on its side, turned a quarter
    // clockwise: its bottom is the left end and it fills to the right.
    const Vec2 inner{kBarSize.x - 2.0f * kBarInset, kBarSize.y - 2.0f * kBarInset};
    SceneObject* fill = UiParts::Placed(engine, "ProgressBar", frame, {0.5f, 0.5f},
                                        {inner.y, inner.x}, {0.0f, 0.0f});
    fill->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    engine::Image* bar = UiParts::AddRoundedShape(fill, "LoadingBar", {inner.y, inner.x},
                                                  Palette::kBarFill, inner.y * 0.5f);
    bar->SetRaycastTarget(false);
    bar->SetFillAmount(0.0f);

    engine::Text* percent =
        UiParts::AddLabel(UiParts::Placed(engine, "ProgressText", screen, {0.5f, 0.5f},
                                          {400.0f, 90.0f}, {0.0f, kBarY - 100.0f}),
                          "%0", 56, Color::White(), true);
    engine::Text* version = UiParts::AddLabel(
        UiParts::Placed(engine, "AppVersion", screen, {0.0f, 0.0f}, {400.0f, 70.0f},
                        {250.0f, 70.0f}),
        "Version: ", 36, Palette::kCaption, false, engine::TextAnchor::MiddleLeft);
    LocalizedLabels::Localize(version, LocalizationConstants::UI_LOADING_VERSION);
    engine::Text* player = UiParts::AddLabel(
        UiParts::Placed(engine, "PlayerId", screen, {1.0f, 0.0f}, {600.0f, 70.0f},
                        {-340.0f, 70.0f}),
        "Player ID: -", 34, Palette::kCaption, false, engine::TextAnchor::MiddleRight);

    auto* loading = screen->AddComponent<LoadingUI>();
    loading->initializer = initializer;
    loading->loadingDuration = LoadingScene::LoadingDuration();
    loading->appVersion = version;
    loading->playerId = player;
    loading->progressText = percent;
    loading->progessImage = bar;
}

}  // namespace

void LoadingScene::Register() {
    engine::Scenes::Register(kSceneName, Build);
}

float LoadingScene::LoadingDuration() {
    const float seconds = GameRunDesc::Current().loadingDurationSeconds;
    return seconds >= 0.0f ? seconds : kLoadingDuration;
}

void LoadingScene::Build() {
    engine::Engine& engine = *engine::Engine::Current();

    // The start-up object comes first: objects start in the order they were made, and its
    // record registrations must be in before the data store loads.
    auto* initializer = engine.CreateObject("InitializeGame")->AddComponent<InitializeGame>();
    AddManagers(engine);

    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(Constants::TAG_MAIN_CAMERA);
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(Palette::kLoadingBackground);

    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    AddLoadingUI(engine, canvas, initializer);
}

}  // namespace tumblix
