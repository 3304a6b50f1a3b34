/*
 * Brings up the game's managers without a window and gives tests short calls to load a level, look
 * into its tubes and play it with a pointer. SetUp has to finish first, since the later calls use
 * the manager instances directly. A test then sets levels and starts one, and only after that do
 * the controller, tube and pointer calls have a board to work on. All gestures go through the
 * single pointer_ member, so a press, its moves and its release belong to one pointer.
 */
#include "tests/harness/BoardFixture.h"

#include <memory>

#include "content/GameScene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "game/analytics/LogManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"

namespace tumblix::test {

namespace {
constexpr int kMoveSteps = 4;  // frames a pointer takes from one place to the next
}  // namespace

void BoardFixture::SetUp() {
    GameScene::Register();

    // Both data types are added before the other managers are created and before a frame runs, so
    // they are known from the managers' first frame on.
    auto* data = engine().CreateObject("_DataManager")->AddComponent<DataManager>();
    data->AddDataType<LevelData>("LevelData");
    data->AddDataType<BonusData>("BonusData");
    engine().CreateObject("_GameManager")->AddComponent<GameManager>();
    engine().CreateObject("_LevelManager")->AddComponent<LevelManager>();
    engine().CreateObject("_PopUpManager")->AddComponent<PopUpManager>();
    engine().CreateObject("_BonusManager")->AddComponent<BonusManager>();
    // Runs frames until the managers report ready, for at most the default 10 s. For the level and
    // game managers IsManagerActive() comes first, so that && stops before Instance() is used. If
    // the wait fails, GoogleTest skips the test body.
    ASSERT_TRUE(AdvanceUntil([] {
        return LevelManager::IsManagerActive() && LevelManager::Instance()->IsReady() &&
               GameManager::IsManagerActive() && GameManager::Instance()->IsReady() &&
               BonusManager::Instance()->IsReady() && PopUpManager::Instance()->IsReady();
    }));
    // A player past the first-level tutorial, so level 1 plays as any other; the tutorial's
    // own tests clear this.
    if (auto common = DataManager::Instance()->GetData<CommonData>())
        common->CompleteTutorial(TutorialType::Starter);
}

// Replaces the whole list; levels set earlier are gone.
void BoardFixture::SetLevels(std::vector<LevelInfo> levels) {
    LevelManager::Instance()->levelInfoList = std::move(levels);
}

// Selection comes before the load, so the scene finds its level already chosen. An id that is not
// in the list leaves selectedLevel null and stops here. The ASSERT macros only leave this
// function, so the calling test carries on after a failure unless it checks for one.
void BoardFixture::StartLevel(std::int32_t id) {
    GameManager::Instance()->SelectLevel(id);
    ASSERT_NE(GameManager::Instance()->selectedLevel, nullptr) << "no level " << id;
    ASSERT_TRUE(engine::Scenes::LoadNow("GameScene"));
    Tick();
}

void BoardFixture::StartLevel(const LevelInfo& level) {
    SetLevels({level});
    StartLevel(level.Id);
}

// Read from the manager on each call rather than stored, so it follows the current scene after
// another StartLevel.
GameController& BoardFixture::controller() {
    GameController* found = GameManager::Instance()->gameController;
    EXPECT_NE(found, nullptr);
    return *found;
}

TubeController& BoardFixture::tube(std::int32_t id) {
    TubeController* found = controller().FindTubeWithId(id);
    EXPECT_NE(found, nullptr) << "no tube " << id;
    return *found;
}

// Empty slots are skipped, so the size of the result is the number of balls: slots holding 3, 3,
// empty, empty give {3, 3}.
std::vector<std::int32_t> BoardFixture::Contents(std::int32_t tubeId) {
    std::vector<std::int32_t> ids;
    for (TubeSlotController* slot : tube(tubeId).tubeSlotList)
        if (!slot->IsEmpty()) ids.push_back(slot->ball->ballId);
    return ids;
}

engine::Vec2 BoardFixture::TubeScreenPoint(std::int32_t tubeId) {
    return pointer_.ScreenPointOf(tube(tubeId).gameObject());
}

// On a window 1000 pixels wide and 2000 high, (0.5, 0.25) gives (500, 500).
engine::Vec2 BoardFixture::WindowPoint(float fx, float fy) {
    return {static_cast<float>(engine::Screen::width()) * fx,
            static_cast<float>(engine::Screen::height()) * fy};
}

// The drag starts only once the pointer has moved beyond the event system's threshold. With a
// threshold of 10 the pointer goes 15 pixels straight up. The pointer stays pressed afterwards, so
// a Release has to follow.
void BoardFixture::PressAndBeginDrag(std::int32_t tubeId) {
    const engine::Vec2 press = TubeScreenPoint(tubeId);
    pointer_.Press(press);
    // Past the drag threshold, staying on the tube.
    const float threshold =
        static_cast<float>(engine::EventSystem::Of(engine()).pixelDragThreshold() + 5);
    pointer_.MoveTo(press + engine::Vec2{0.0f, threshold});
}

void BoardFixture::MovePointer(engine::Vec2 screen) {
    pointer_.MoveTo(screen, kMoveSteps);
}

void BoardFixture::Tap(std::int32_t tubeId) {
    pointer_.Click(TubeScreenPoint(tubeId));
}

void BoardFixture::TapAt(engine::Vec2 screen) {
    pointer_.Click(screen);
}

void BoardFixture::Release() {
    // Releasing at the pointer's own position adds no movement, so the drop lands where the last
    // move ended.
    pointer_.Release(pointer_.position());
}

void BoardFixture::Drag(std::int32_t fromTube, std::int32_t toTube) {
    PressAndBeginDrag(fromTube);
    // The target's screen point is worked out after the drag has begun, so it reflects the board
    // as it stands after those frames.
    MovePointer(TubeScreenPoint(toTube));
    Release();
}

void BoardFixture::DragTo(std::int32_t fromTube, engine::Vec2 screen) {
    PressAndBeginDrag(fromTube);
    MovePointer(screen);
    Release();
}

// Measures in game time, so the result moves in whole frames, not in real time. Elapsed time is
// not negative, which leaves -1 free to mean that the condition was not met in time.
double BoardFixture::SecondsUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double start = engine::Time::timeAsDouble();
    if (!AdvanceUntil(condition, maxSeconds)) return -1.0;
    return engine::Time::timeAsDouble() - start;
}

// With tubeCount 4 and balls {{1, 1}, {2}}, tube 1 gets two balls, tube 2 gets one, and tubes 3
// and 4 start empty.
LevelInfo BoardFixture::MakeLevel(std::int32_t id, std::int32_t tubeCount,
                                  std::vector<std::vector<std::int32_t>> balls,
                                  std::int32_t starMoveTarget, std::vector<MoveInfo> solution) {
    LevelInfo level;
    level.Id = id;
    level.TubeCount = tubeCount;
    level.StarMoveTarget = starMoveTarget;
    level.BallList = std::move(balls);
    level.SolveInfo = std::move(solution);
    return level;
}

}  // namespace tumblix::test
