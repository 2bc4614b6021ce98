#include <benchmark/benchmark.h>

#include "bench/IdleLevel.h"
#include "engine/core/Log.h"

namespace {

// Steps packed into the long frame, so the frame's own passes spread thin over them.
constexpr int STEPS_PER_LONG_FRAME = 19;

// A full fixed step of level 10 (targets, a basket and a desk drawer with cutlery) with every object idle:
// every FixedUpdate, the physics step and its contacts, as the difference between a long and a short frame.
void BM_Level10IdleFixedStep(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  IdleLevel game(10);
  const float maximumDeltaTime = engine::Time::maximumDeltaTime;
  engine::Time::maximumDeltaTime = 1.0f;
  for (auto _ : state) state.SetIterationTime(game.ExtraFixedStepSeconds(STEPS_PER_LONG_FRAME));
  engine::Time::maximumDeltaTime = maximumDeltaTime;
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_Level10IdleFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
