#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchAssets.h"
#include "bench/IdleLevel.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/drag/DragObject.h"
#include "game/drag/GameController.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr int TARGET_COLUMNS = 8;
constexpr int TARGET_ROWS = 5;
constexpr float TARGET_SPACING = 0.6f;
constexpr float STEP = 1.0f / 60.0f;
// Fixed steps packed into one long frame, so the frame's own passes spread thin over them.
constexpr int STEPS_PER_LONG_FRAME = 16;

// A main scene and one level in a throw-away assets folder: a shelf of
// 8 x 5 target spots, a cup that may go on any of them, and the draggable group that owns both.
class DragBench {
 public:
  DragBench() {
    WriteLevel(m_assets);
    m_assets.LoadScene("DragBench", m_scene);
    m_scene.Tick(1.0f / 60.0f);
    m_input = &engine::ScriptedInput::Install();
    auto task = neatly::LevelManager::Instance->StartLevel(1, false, 7);
    if (!task.IsDone()) std::abort();
    m_scene.Tick(1.0f / 60.0f);
  }
  ~DragBench() { engine::Input::SetSource(nullptr); }

  engine::Scene& scene() { return m_scene; }
  engine::ScriptedInput& input() { return *m_input; }

 private:
  static void WriteLevel(const BenchAssets& assets) {
    json spots = json::array();
    json targetPaths = json::array();
    for (int row = 0; row < TARGET_ROWS; row++) {
      for (int column = 0; column < TARGET_COLUMNS; column++) {
        std::string name = "Spot " + std::to_string(row) + "-" + std::to_string(column);
        spots.push_back({{"name", name},
                         {"layer", "Background"},
                         {"position", {(column - 3.5) * TARGET_SPACING, (row - 2.0) * TARGET_SPACING}},
                         {"components",
                          {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}, {"isTrigger", true}},
                           {{"type", "DragTargetObject"}}}}});
        targetPaths.push_back("Shelf/" + name + ":BoxCollider2D");
      }
    }
    json cup = {{"name", "Cup"},
                {"tag", "Object"},
                {"layer", "Object"},
                {"position", {0.0, -3.5}},
                {"components",
                 {{{"type", "SpriteRenderer"}},
                  {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}},
                  {{"type", "DragObject"},
                   {"pickupTiltRandom", false},
                   {"snapOnTarget", true},
                   {"snapEvent", "Drop"},
                   {"targets", targetPaths}}}}};
    json group = {
        {"name", "Group"},
        {"components", {{{"type", "Draggables"}, {"dragObjects", {"Cup"}}, {"targetGroups", {"Shelf"}}}}}};
    assets.Write("Levels/DragBench.json",
                 {{"name", "DragBench"},
                  {"components", {{{"type", "Level"}}}},
                  {"children", {{{"name", "Shelf"}, {"children", spots}}, cup, group}}});
    assets.Write("LevelInterfaces/DragBench Interface.json", {{"name", "DragBench Interface"},
                                                              {"components",
                                                               {{{"type", "LevelInterface"},
                                                                 {"LevelIndex", 1},
                                                                 {"assetsKey", "DragBench"},
                                                                 {"SolutionCount", 1}}}}});
    json manager = {
        {"name", "LevelManager"},
        {"components",
         {{{"type", "LevelManager"}, {"LevelInterfaces", {"LevelInterfaces/DragBench Interface"}}}}}};
    json controller = {{"name", "GameController"},
                       {"components", {{{"type", "GameController"}, {"isGaming", true}}}}};
    assets.Write(
        "scenes/DragBench.json",
        {{"name", "DragBench"},
         {"objects",
          {{{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
           {{"name", "GameManager"},
            {"components",
             {{{"type", "GameManager"}, {"levelManager", "GameManager/LevelManager:LevelManager"}},
              {{"type", "SaveSystem"}},
              {{"type", "SaveAndLoadManager"}},
              {{"type", "GameDataManager"}, {"staticGameData", ""}, {"gameDataSaveKey", "storageGameData"}}}},
            {"children", {manager, controller}}}}}});
  }

  BenchAssets m_assets{"drag"};
  engine::Scene m_scene;
  engine::ScriptedInput* m_input = nullptr;
};

// One fixed step (and the rest of its frame) while the finger carries the cup back and forth across the
// shelf: the cup follows the pointer and the group works out which of the 40 spots it is over.
void BM_HeldStepOver40Targets(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  DragBench bench;
  bench.input().PressWorld({0.0f, -3.5f});
  bench.scene().Tick(1.0f / 60.0f);
  auto* cup = bench.scene().FindObjectOfType<neatly::DragObject>();
  if (!cup || !cup->isBeingHeld) {
    state.SkipWithError("the cup was not picked up");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Sweep the pointer over the shelf, a little further each step, so every step moves the cup.
    const int i = step++ % 200;
    const float t = static_cast<float>(i < 100 ? i : 200 - i) / 100.0f;
    bench.input().MoveWorld({-2.4f + 4.8f * t, -1.2f + 2.4f * t});
    bench.scene().Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(cup->activeTargets.size());
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_HeldStepOver40Targets)->Unit(benchmark::kMicrosecond);

// One 1/60 s frame of idle level 3 in the full game scene: exactly one fixed step (every FixedUpdate, the
// physics step and its contacts) plus the frame's updates, tweens and late updates; nothing is drawn.
void BM_Level3IdleFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  IdleLevel game(3);
  for (auto _ : state) game.scene().Tick(STEP);
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_Level3IdleFrame)->Unit(benchmark::kMicrosecond);

// A full fixed step of level 3 with every object idle: what one more fixed step adds to a frame, measured as
// the difference between a frame of STEPS_PER_LONG_FRAME + 1 steps and a frame of one step.
void BM_Level3IdleFixedStep(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  IdleLevel game(3);
  const float maximumDeltaTime = engine::Time::maximumDeltaTime;
  engine::Time::maximumDeltaTime = 1.0f;
  for (auto _ : state) state.SetIterationTime(game.ExtraFixedStepSeconds(STEPS_PER_LONG_FRAME));
  engine::Time::maximumDeltaTime = maximumDeltaTime;
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_Level3IdleFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
