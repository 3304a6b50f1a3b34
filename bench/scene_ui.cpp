// The engine presentation modules on a board-sized scene: 14 tube shapes, 48 emoji balls, each
// ball with a running tween. Reports one headless frame (tweens advance, the draw list is
// walked as a renderer would), the draw-list walk alone, and a drag through the event system.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/VirtualClock.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Same counts as a full board: 48 balls at four to a tube fill twelve tubes and leave two of the
// 14 empty.
constexpr int kTubes = 14;
constexpr int kBalls = 48;

// One scene with its own engine and clock, so each benchmark starts from an identical board. The
// render hook captures `this` and writes into `items`, so a Board has to stay at its address for
// as long as its engine ticks.
struct Board {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::VirtualClock clock;
    std::vector<engine::DrawItem> items;
    std::vector<engine::SceneObject*> tubes;

    explicit Board(bool withTweens) {
        engine::SceneObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Both sprites are made once, before the loop, and shared by all the tubes and balls.
        auto tubeSprite = engine::Sprite::Shape(
            "Tube", 160, 560,
            {.kind = engine::ShapeKind::RoundedRect, .borderWidth = 6, .cornerRadius = 40});
        auto ballSprite = engine::Sprite::Emoji("Ball", "\xF0\x9F\x8D\x8E", 128);
        int ball = 0;
        for (int t = 0; t < kTubes; ++t) {
            engine::SceneObject* tube =
                engine->CreateObject("Tube_" + std::to_string(t + 1), canvas);
            tube->AddComponent<engine::Image>()->SetSprite(tubeSprite);
            engine::RectTransform rt(tube);
            rt.SetSizeDelta({140, 520});
            // Seven columns 140 apart, from x = -455 to 385; t = 0 to 6 form the upper row and t =
            // 7 to 13 the lower one.
            rt.SetAnchoredPosition(
                {-455.0f + 140.0f * static_cast<float>(t % 7), t < 7 ? 400.0f : -300.0f});
            tubes.push_back(tube);
            // `ball` runs on across tubes, so the ball limit ends the filling: tube 11 takes balls
            // 44 to 47, and tubes 12 and 13 get no slots.
            for (int s = 0; s < 4 && ball < kBalls; ++s, ++ball) {
                engine::SceneObject* slot = engine->CreateObject("Slot", tube);
                // Slot heights are -195, -65, 65 and 195, evenly spread about the tube's middle.
                engine::RectTransform(slot).SetAnchoredPosition({0, -195.0f + 130.0f * s});
                engine::SceneObject* b = engine->CreateObject("Ball", slot);
                b->AddComponent<engine::Image>()->SetSprite(ballSprite);
                engine::RectTransform(b).SetSizeDelta({110, 110});
                if (withTweens) {
                    // The target is local to the slot, which already holds the ball's place in the
                    // tube, so 20 fits every ball. Durations step from 0.50 to 0.97, which keeps
                    // the balls from turning round together.
                    engine::Tweens::LocalMoveY(b, 20.0f, 0.5f + 0.01f * static_cast<float>(ball))
                        .SetLoops(-1, engine::LoopType::Yoyo);
                }
            }
        }
        engine::SceneObject* label = engine->CreateObject("Moves", canvas);
        label->AddComponent<engine::Text>()->SetText("Moves: 0");
        engine->AddPhaseHook(engine::FramePhase::Render,
                             [this] { engine::DrawList::Collect(*engine, items); });
        // The first frame runs here, outside any timed loop, and leaves `items` already collected
        // once.
        engine->Tick(clock.NextDelta());
    }
};

void BM_BoardFrameWithTweens(benchmark::State& state) {
    Board board(true);
    for (auto _ : state) {
        board.engine->Tick(board.clock.NextDelta());
        benchmark::DoNotOptimize(board.items.data());
    }
    state.counters["draw_items"] = static_cast<double>(board.items.size());
    state.counters["tweens"] = engine::Tweens::PlayingCount();
}
BENCHMARK(BM_BoardFrameWithTweens)->Unit(benchmark::kMicrosecond);

// No Tick inside the loop: the scene stands still and only the walk is timed.
void BM_DrawListCollect(benchmark::State& state) {
    Board board(false);
    std::vector<engine::DrawItem> items;
    for (auto _ : state) {
        engine::DrawList::Collect(*board.engine, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_DrawListCollect)->Unit(benchmark::kMicrosecond);

void BM_DragAcrossTheBoard(benchmark::State& state) {
    Board board(false);
    auto& events = engine::EventSystem::Of(*board.engine);
    // The offsets from (270, 480) are half of canvas positions: (-227.5, 200) is half of (-455,
    // 400), the first tube's place, and -150 is half of the lower row's -300.
    const engine::Vec2 from{270.0f - 227.5f, 480.0f + 200.0f};
    const engine::Vec2 to{270.0f + 227.5f, 480.0f - 150.0f};
    for (auto _ : state) {
        // Press, ten moves, release: one frame each, as a finger would.
        events.PostPointerDown(from);
        board.engine->Tick(board.clock.NextDelta());
        for (int i = 1; i <= 10; ++i) {
            // Counting from 1 to 10 makes the first move leave the press point, to (88, 645), and
            // the last one land on `to`.
            events.PostPointerMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
            board.engine->Tick(board.clock.NextDelta());
        }
        events.PostPointerUp(to);
        board.engine->Tick(board.clock.NextDelta());
    }
    // One press, ten moves and one release: 1 + 10 + 1. Change it together with the loop above.
    state.counters["frames_per_drag"] = 12;
}
BENCHMARK(BM_DragAcrossTheBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
