#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ShippedScene.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace {

namespace fs = std::filesystem;

constexpr float STEP = 1.0f / 60.0f;
// The shipped levels, by number; each benchmark runs once per level, so the largest and the busiest show.
constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 30;
// Fixed steps packed into one long frame, so the frame's own passes spread thin over them.
constexpr int STEPS_PER_LONG_FRAME = 16;

// The shipped game (the main scene from the real assets, a throw-away data folder, no window) with one level
// started and left alone for five seconds: past its start pass and things with a body coming to rest.
class ShippedLevel {
 public:
  explicit ShippedLevel(int number) : m_number(number), m_shipped("shipped", true) {
    Start();
    for (int i = 0; i < 300; i++) m_scene.Tick(STEP);
  }

  engine::Scene& scene() { return m_scene; }
  // Starts the level afresh: its template instantiated, initialised and its start record saved.
  void Start() {
    auto task = neatly::LevelManager::Instance->StartLevel(m_number, true, -1);
    if (!task.IsDone() || !neatly::LevelManager::Instance->ActiveLevelInterface) std::abort();
  }
  // Unloads the level; its objects go at the end of the frame.
  void Unload() {
    neatly::LevelManager::Instance->ActiveLevelInterface->Restart();
    m_scene.Tick(STEP);
  }
  int objects() const {
    neatly::LevelInterface* li = neatly::LevelManager::Instance->ActiveLevelInterface.Get();
    return li && li->Level ? static_cast<int>(li->Level->allLevelObjects.size()) : 0;
  }

 private:
  int m_number;
  ShippedScene m_shipped;
  engine::Scene& m_scene = m_shipped.scene();
};

// Starting a shipped level: instantiating its content template, initialising it and saving its start record.
void BM_StartShippedLevel(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  ShippedLevel game(static_cast<int>(state.range(0)));
  state.counters["objects"] = game.objects();
  for (auto _ : state) {
    state.PauseTiming();
    game.Unload();
    state.ResumeTiming();
    game.Start();
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_StartShippedLevel)->DenseRange(FIRST_LEVEL, LAST_LEVEL)->Unit(benchmark::kMillisecond);

// One 1/60 s frame of a shipped level left alone: exactly one fixed step (every FixedUpdate, the physics step
// and its contacts) plus the frame's updates, tweens and late updates; nothing is drawn.
void BM_ShippedLevelIdleFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  ShippedLevel game(static_cast<int>(state.range(0)));
  state.counters["objects"] = game.objects();
  for (auto _ : state) game.scene().Tick(STEP);
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_ShippedLevelIdleFrame)->DenseRange(FIRST_LEVEL, LAST_LEVEL)->Unit(benchmark::kMicrosecond);

// One fixed step of a shipped level left alone (every FixedUpdate, the physics step and its contacts, bodies
// at rest included): the difference between a frame of STEPS_PER_LONG_FRAME + 1 steps and a frame of one.
void BM_ShippedLevelIdleFixedStep(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  ShippedLevel game(static_cast<int>(state.range(0)));
  const float maximumDeltaTime = engine::Time::maximumDeltaTime;
  engine::Time::maximumDeltaTime = 1.0f;
  for (auto _ : state) state.SetIterationTime(ExtraFixedStepSeconds(game.scene(), STEPS_PER_LONG_FRAME));
  engine::Time::maximumDeltaTime = maximumDeltaTime;
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_ShippedLevelIdleFixedStep)
    ->DenseRange(FIRST_LEVEL, LAST_LEVEL)
    ->UseManualTime()
    // Each measurement plays seventeen frames; a fixed count keeps thirty levels within a minute.
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
