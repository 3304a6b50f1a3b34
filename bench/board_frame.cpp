// One headless frame of the largest board (14 tubes, 48 balls) while its balls grow in: the
// engine's frame plus the draw list a renderer would walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/LargestBoard.h"
#include "content/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/VirtualClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "game/core/DataManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"

namespace {

using namespace tumblix;

using tumblix::bench::LargestLevel;

/// Frames of the entrance animation of 14 tubes: the last starts after 13 x 0.15 s and takes
/// 0.2 s more; at 60 frames a second that is 129 frames.
constexpr int kEntranceFrames = 129;

void BM_BoardEntranceFrame(benchmark::State& state) {
    engine::Engine engine(engine::EngineDesc{.resourcesRoot = TUMBLIX_SOURCE_DIR "/resources"});
    engine::VirtualClock clock;
    GameScene::Register();
    engine.CreateObject("_DataManager")
        ->AddComponent<DataManager>()
        ->AddDataType<LevelData>("LevelData");
    engine.CreateObject("_GameManager")->AddComponent<GameManager>();
    engine.CreateObject("_LevelManager")->AddComponent<LevelManager>();
    while (!(LevelManager::Instance()->IsReady() && GameManager::Instance()->IsReady()))
        engine.Tick(clock.NextDelta());
    LevelManager::Instance()->levelInfoList = {LargestLevel()};
    GameManager::Instance()->SelectLevel(1);
    engine::Scenes::LoadNow("GameScene");
    engine.Tick(clock.NextDelta());

    std::vector<engine::DrawItem> items;
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kEntranceFrames) {
            // A fresh board, so that every measured frame lies inside an entrance animation.
            state.PauseTiming();
            GameManager::Instance()->gameController->RestartGame(false);
            engine.Tick(clock.NextDelta());
            engine.Tick(clock.NextDelta());
            frame = 1;
            state.ResumeTiming();
        }
        engine.Tick(clock.NextDelta());
        engine::DrawList::Collect(engine, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["drawItems"] = static_cast<double>(items.size());
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_BoardEntranceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
