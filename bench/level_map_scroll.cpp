// One headless frame of the level map scrolling through 1,000 levels over the largest board:
// the list moves a row and a half every frame (so a row of cells is handed to other levels in
// most frames) and turns at either end; the engine's frame plus the draw list a renderer would
// walk. The player has won levels 1 to 536 and plays 537.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/LargestBoard.h"
#include "bench/support/PlayLoopManagers.h"
#include "content/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/DrawList.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpBase.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/ScrollView.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"
#include "game/util/PrefabConstants.h"

namespace {

using namespace tumblix;

constexpr std::int32_t kLevels = 1000;
constexpr std::int32_t kCurrent = 537;
/// Frames the board's entrance and the two pop-ups' openings take before measuring.
constexpr int kSettleFrames = 180;
/// Rows the list moves per frame.
constexpr float kRowsPerFrame = 1.5f;

void BM_LevelMapScrollFrame(benchmark::State& state) {
    engine::EngineDesc desc;
    desc.resourcesRoot = TUMBLIX_SOURCE_DIR "/resources";
    engine::Engine engine(std::move(desc));
    engine::VirtualClock clock;
    GameScene::Register();
    bench::StartPlayLoopManagers(engine, clock);

    LevelManager* levels = LevelManager::Instance();
    levels->levelInfoList.clear();
    for (std::int32_t id = 1; id <= kLevels; ++id) {
        LevelInfo level = bench::LargestLevel();
        level.Id = id;
        levels->levelInfoList.push_back(level);
    }
    levels->SetLevel(kCurrent);
    for (std::int32_t id = 1; id < kCurrent; ++id)
        levels->levelData->levelDict[id] = PlayerLevelScore{1, 1 + id % 3};
    GameManager::Instance()->SelectLevel(kCurrent);
    engine::Scenes::LoadNow("GameScene");
    engine::SceneObject* settings =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
    LevelMapPopUp* map = LevelMapPopUp::Open(settings->GetComponent<PopUpBase>());
    for (int i = 0; i < kSettleFrames; ++i) engine.Tick(clock.NextDelta());
    ScrollView& scroll = *map->scroll();

    std::vector<engine::DrawItem> items;
    float step = map->rowPitch() * kRowsPerFrame;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const float before = scroll.position();
        scroll.SetPosition(before + step);
        if (scroll.position() == before) {  // an end: turn round
            step = -step;
            scroll.SetPosition(before + step);
        }
        engine.Tick(clock.NextDelta());
        engine::DrawList::Collect(engine, items);
        benchmark::DoNotOptimize(items.data());
        ++frames;
    }
    state.counters["cells"] = static_cast<double>(map->createdCells());
    state.counters["poolCapacity"] = static_cast<double>(map->PoolCapacity());
    state.counters["drawItems"] = static_cast<double>(items.size());
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LevelMapScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
