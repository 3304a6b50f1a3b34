// One engine frame with 2,000 updating objects and 500 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/VirtualClock.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0.0f;

  protected:
    void OnUpdate() override {
        angle += 90.0f * engine::Time::deltaTime();
        gameObject()->SetLocalEulerAngles({0, 0, angle});
    }
};

class Waiter : public engine::Component {
  protected:
    void OnStart() override { StartRoutine(Wait()); }

  private:
    // Waits far longer than the benchmark runs, so every frame checks and keeps it waiting.
    engine::Routine Wait() {
        while (true) co_await engine::WaitForSeconds(1.0e6f);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    engine::Engine engine;
    engine::VirtualClock clock;
    auto* root = engine.CreateObject("Board");
    for (int i = 0; i < objects; ++i) {
        auto* o = engine.CreateObject("Ball", root);
        o->AddComponent<Spinner>();
        if (i < routines) o->AddComponent<Waiter>();
    }
    engine.Tick(clock.NextDelta());  // starts everything
    for (auto _ : state) engine.Tick(clock.NextDelta());
    state.counters["routines"] = static_cast<double>(engine.RoutineCount());
}
BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
