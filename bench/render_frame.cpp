// A frame of a busy board: 14 tube shapes and 48 emoji balls, each ball moving on its own
// endless tween. Measured headless (the engine frame alone), through the offscreen software
// renderer (no display needed) and in the SDL window (run under xvfb-run).
//
//   build/release/bin/bench_render_frame                  # headless and offscreen
//   xvfb-run -a build/release/bin/bench_render_frame      # adds the window

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/RunLoop.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr int kTubes = 14;
constexpr int kBalls = 48;
constexpr const char* kEmoji[12] = {"🍎", "🍋", "🍇",    "🍉", "🍒",    "🥝",
                                    "🍑", "🍍", "🥥", "🍓", "🫐", "🍊"};

engine::SceneObject* Ui(engine::SceneObject* parent, engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject* o = engine::CreateObject("Element", parent);
    engine::RectTransform rect(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
}

// Two rows of seven tubes of four slots; 48 balls fill twelve tubes; each ball bobs forever.
void BuildBoard(engine::Engine& e) {
    engine::SceneObject* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::SceneObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto tube = engine::Sprite::Shape("Tube", 130, 560,
                                      {.kind = engine::ShapeKind::RoundedRect,
                                       .fill = engine::Color(1, 1, 1, 0.15f),
                                       .border = engine::Color::White(),
                                       .borderWidth = 8,
                                       .cornerRadius = 65});
    int ball = 0;
    for (int t = 0; t < kTubes; ++t) {
        float x = -450.0f + (t % 7) * 150.0f;
        float y = t < 7 ? 380.0f : -380.0f;
        engine::SceneObject* tubeObj = Ui(canvas, {x, y}, {130, 560});
        tubeObj->SetName("Tube_" + std::to_string(t + 1));
        tubeObj->AddComponent<engine::Image>()->SetSprite(tube);
        for (int s = 0; s < 4 && ball < kBalls && t < 12; ++s, ++ball) {
            engine::SceneObject* b = Ui(tubeObj, {0, -210.0f + s * 135.0f}, {110, 110});
            b->AddComponent<engine::Image>()->SetSprite(
                engine::Sprite::Emoji("Ball", kEmoji[ball % 12], 110));
            engine::Tweens::LocalMoveY(b, b->localPosition().y + 20.0f, 0.5f + 0.01f * ball)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void BM_FrameHeadless(benchmark::State& state) {
    engine::Engine e;
    engine::HeadlessPlatform platform;
    engine::RunLoop loop(e, platform);
    BuildBoard(e);
    e.Tick(1.0f / 60);
    for (auto _ : state) e.Tick(1.0f / 60);
    state.counters["tweens"] = engine::TweenManager::Of(e).PlayingCount();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

// The same frame plus the walk that lists what to draw (what any renderer pays on top).
void BM_FrameHeadlessWithDrawList(benchmark::State& state) {
    engine::Engine e;
    engine::HeadlessPlatform platform;
    engine::RunLoop loop(e, platform);
    BuildBoard(e);
    e.Tick(1.0f / 60);
    std::vector<engine::DrawItem> items;
    for (auto _ : state) {
        e.Tick(1.0f / 60);
        engine::DrawList::Collect(e, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_FrameHeadlessWithDrawList)->Unit(benchmark::kMicrosecond);

void BM_FrameOffscreen(benchmark::State& state) {
    std::string error;
    auto offscreen = engine::sdl::OffscreenRenderer::Open(error);
    if (!offscreen) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine e;
    BuildBoard(e);
    e.Tick(1.0f / 60);
    for (auto _ : state) {
        e.Tick(1.0f / 60);
        benchmark::DoNotOptimize(offscreen->Draw(e, 540, 960, error));
    }
}
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMicrosecond);

void BM_FrameSdlWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    std::string error;
    auto platform = engine::sdl::SdlPlatform::Open({}, error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine e;
    engine::RunLoop loop(e, *platform);  // its render hook draws every frame into the window
    BuildBoard(e);
    e.Tick(1.0f / 60);
    for (auto _ : state) e.Tick(1.0f / 60);
}
BENCHMARK(BM_FrameSdlWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
