#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchAssets.h"
#include "bench/ShippedScene.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameEventManager.h"
#include "game/drag/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace {

using json = nlohmann::ordered_json;

// A main scene and one level of a given number of stacked objects with colliders and renderers, and its
// controller, in a throw-away assets folder.
class BenchGame {
 public:
  explicit BenchGame(int objects) {
    WriteLevel(m_assets, objects);
    m_assets.LoadScene("Bench", m_scene);
    m_scene.Tick(1.0f / 60.0f);
  }

  engine::Scene& scene() { return m_scene; }

 private:
  static void WriteLevel(const BenchAssets& assets, int objects) {
    json children = json::array();
    for (int i = 0; i < objects; i++) {
      std::string name = "Item" + std::to_string(i);
      children.push_back({{"name", name},
                          {"tag", "Object"},
                          {"layer", "Object"},
                          {"position", {0.01 * i, 0.0, -0.001 * i}},
                          {"components",
                           {{{"type", "SpriteRenderer"}, {"sortingOrder", i % 7}},
                            {{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}},
                            {{"type", "LevelObject"}}}}});
    }
    children.push_back({{"name", "Controller"}, {"components", {{{"type", "ObjectController"}}}}});
    assets.Write("Levels/Bench.json",
                 {{"name", "Bench"}, {"components", {{{"type", "Level"}}}}, {"children", children}});
    assets.Write(
        "LevelInterfaces/Bench Interface.json",
        {{"name", "Bench Interface"},
         {"components",
          {{{"type", "LevelInterface"}, {"LevelIndex", 1}, {"assetsKey", "Bench"}, {"SolutionCount", 1}}}}});
    json manager = {{"name", "LevelManager"},
                    {"components",
                     {{{"type", "LevelManager"}, {"LevelInterfaces", {"LevelInterfaces/Bench Interface"}}}}}};
    json controller = {{"name", "GameController"},
                       {"components", {{{"type", "GameController"}, {"isGaming", true}}}}};
    assets.Write(
        "scenes/Bench.json",
        {{"name", "Bench"},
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

  BenchAssets m_assets{"levels"};
  engine::Scene m_scene;
};

// Instantiating the level's template, initialising it and writing its start record (the save included).
void BM_StartLevel(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  BenchGame game(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto task = neatly::LevelManager::Instance->StartLevel(1, true, 7);
    benchmark::DoNotOptimize(task.IsDone());
    state.PauseTiming();
    neatly::LevelManager::Instance->ActiveLevelInterface->Restart();
    game.scene().Tick(1.0f / 60.0f);  // the unloaded level's objects go at the end of the frame
    state.ResumeTiming();
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_StartLevel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A press over all the stacked colliders: the point query, the top-hit sort, the click and release.
void BM_PointerPressOverStackedColliders(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  BenchGame game(static_cast<int>(state.range(0)));
  auto task = neatly::LevelManager::Instance->StartLevel(1, false, 7);
  game.scene().Tick(1.0f / 60.0f);
  neatly::GameController& pointer = *neatly::GameController::Instance;
  pointer.mouseWorldPos = {0.5f, 0.0f};
  for (auto _ : state) {
    pointer.GrabObject();
    benchmark::DoNotOptimize(pointer.interactedObj.Get());
    pointer.ReleaseAnyHeldObject();
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_PointerPressOverStackedColliders)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---- The shipped levels ----

constexpr float STEP = 1.0f / 60.0f;
// Fixed steps in the long frame of the fixed-step measure.
constexpr int STEPS_PER_LONG_FRAME = 16;

// The shipped game: the main scene from the real assets with every level the level manager lists, a
// throw-away data folder, no window. Finds the largest level (most objects) and the busiest (most
// components) by loading each once.
class ShippedGame {
 public:
  ShippedGame() : m_shipped("shipped", true) {
    size_t mostObjects = 0, mostComponents = 0;
    for (const auto& info : neatly::LevelManager::Instance->AllLevelInterfaces()) {
      Start(info.levelIndex);
      size_t objects = 0, components = 0;
      Count(Active().transform(), objects, components);
      if (objects > mostObjects) {
        mostObjects = objects;
        largest = info.levelIndex;
        largestId = info.levelId;
      }
      if (components > mostComponents) {
        mostComponents = components;
        busiest = info.levelIndex;
        busiestId = info.levelId;
      }
      Unload();
    }
  }

  // Starts level n afresh; aborts when it does not load at once.
  void Start(int n) {
    auto task = neatly::LevelManager::Instance->StartLevel(n, true, -1);
    if (!task.IsDone() || !neatly::LevelManager::Instance->ActiveLevelInterface ||
        !neatly::LevelManager::Instance->ActiveLevelInterface->Level)
      std::abort();
  }
  neatly::Level& Active() { return *neatly::LevelManager::Instance->ActiveLevelInterface->Level; }
  // Unloads the active level; its objects go at the end of the frame.
  void Unload() {
    neatly::LevelManager::Instance->ActiveLevelInterface->Restart();
    m_scene.Tick(STEP);
  }
  engine::Scene& scene() { return m_scene; }

  int largest = 0, busiest = 0;
  std::string largestId, busiestId;

 private:
  static void Count(const engine::Transform& t, size_t& objects, size_t& components) {
    objects++;
    components += t.gameObject().components().size();
    for (const engine::Transform* child : t.children()) Count(*child, objects, components);
  }

  ShippedScene m_shipped;
  engine::Scene& m_scene = m_shipped.scene();
};

// Starting the shipped level with the most objects in the full game: its template instantiated, the level
// initialised and its start record saved.
void BM_StartLargestShippedLevel(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  ShippedGame game;
  state.SetLabel(game.largestId);
  for (auto _ : state) {
    game.Start(game.largest);
    state.PauseTiming();
    game.Unload();
    state.ResumeTiming();
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_StartLargestShippedLevel)->Unit(benchmark::kMillisecond);

// One fixed step (every FixedUpdate, the physics step and its contacts) of the shipped level with the most
// components once everything in it rests: the difference between a frame of STEPS_PER_LONG_FRAME + 1 steps
// and a frame of one, per step.
void BM_BusiestShippedLevelIdleFixedStep(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  ShippedGame game;
  state.SetLabel(game.busiestId);
  game.Start(game.busiest);
  // Five seconds: past the start pass, the start-up panels and any settling.
  for (int i = 0; i < 300; i++) game.scene().Tick(STEP);
  const float maximumDeltaTime = engine::Time::maximumDeltaTime;
  engine::Time::maximumDeltaTime = 1.0f;
  for (auto _ : state) state.SetIterationTime(ExtraFixedStepSeconds(game.scene(), STEPS_PER_LONG_FRAME));
  engine::Time::maximumDeltaTime = maximumDeltaTime;
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_BusiestShippedLevelIdleFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
