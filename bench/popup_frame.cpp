// One headless frame of the largest board (14 tubes, 48 balls) while the level-completed
// pop-up opens over it (its 0.65 s opening, the stars growing in, the decorations starting to
// pulse): the engine's frame plus the draw list a renderer would walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/LargestBoard.h"
#include "bench/support/PlayLoopManagers.h"
#include "content/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/VirtualClock.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpBase.h"
#include "game/presentation/PopUpManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"
#include "game/util/PrefabConstants.h"

namespace {

using namespace tumblix;

using tumblix::bench::LargestLevel;

/// Frames of the opening effect (0.65 s at 60 frames a second).
constexpr int kOpeningFrames = 39;
/// Frames the board's entrance takes before the pop-up is opened over it.
constexpr int kSettleFrames = 140;

void BM_PopUpOpeningOverLargestBoard(benchmark::State& state) {
    engine::EngineDesc desc;
    desc.resourcesRoot = TUMBLIX_SOURCE_DIR "/resources";
    engine::Engine engine(std::move(desc));
    engine::VirtualClock clock;
    GameScene::Register();
    bench::StartPlayLoopManagers(engine, clock);
    LevelManager::Instance()->levelInfoList = {LargestLevel()};
    GameManager::Instance()->SelectLevel(1);
    engine::Scenes::LoadNow("GameScene");
    for (int i = 0; i < kSettleFrames; ++i) engine.Tick(clock.NextDelta());

    auto open = [&] {
        engine::SceneObject* popUp =
            PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_LEVEL_COMPLETED, nullptr);
        popUp->GetComponent<LevelCompletedPopUp>()->SetGameResults(3, 42);
        return popUp;
    };
    engine::SceneObject* popUp = open();
    std::vector<engine::DrawItem> items;
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kOpeningFrames) {
            // A fresh pop-up, so that every measured frame lies inside an opening.
            state.PauseTiming();
            popUp->GetComponent<PopUpBase>()->ClosePopUp();
            engine.Tick(clock.NextDelta());
            popUp = open();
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
BENCHMARK(BM_PopUpOpeningOverLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
