/*
 * Times two pieces of grid code: generating a puzzle layout and checking it against its rules, and
 * rebuilding one object's collision grid and comparing it with its neighbours. The layout
 * benchmark needs only the generator. The collision benchmark first builds a small game from
 * templates written to a temporary folder, starts its level and collects the grid components. That
 * set-up runs before the timed loop, which then works on grids that stay still.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/collision/CollisionGridObject.h"
#include "game/grids/GridPuzzleLayoutGenerator.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace {

using json = nlohmann::ordered_json;

// Generating a 14 × 6 layout of 9–12 rectangles (no larger than 4 × 3, three of each size) and checking
// it; one seed per iteration, so every attempt count a seed needs is in the figure.
void BM_GenerateAndCheckLayout14x6(benchmark::State& state) {
  neatly::GridPuzzleLayoutGenerator g;
  g.GridSize = {14, 6};
  g.BlockCountRange = {9, 12};
  for (int w = 1; w <= 4; w++)
    for (int h = 1; h <= 3; h++) g.BlockSizeCountLimits.push_back({3, {w, h}});
  // Seeds restart at 0 whenever the benchmark function is entered, so runs with the same iteration
  // count work through the same layouts.
  int32_t seed = 0;
  for (auto _ : state) {
    // A fresh config for each seed keeps one layout's result out of the next; its construction is
    // part of the measured time.
    neatly::GridPuzzleLayoutGenerator::LayoutConfig config;
    benchmark::DoNotOptimize(g.Generate(seed++, config));
    benchmark::DoNotOptimize(g.CheckRules(config));
  }
}
BENCHMARK(BM_GenerateAndCheckLayout14x6)->Unit(benchmark::kMicrosecond);

// A level at pitch 0.25 with a 2 × 2 box and three 1 × 1 boxes over it, each with a collision grid.
class CoverGame {
 public:
  CoverGame() {
    json children = json::array();
    // Box0 spans -1 to 1 on both axes. Box1 spans x -1.1 to -0.1 and y -1 to 0, so it covers Box0
    // only partly, as do the other two. Box2 and Box3 also overlap each other.
    const double offsets[4][2] = {{0, 0}, {-0.6, -0.5}, {0.6, 0.4}, {0.1, 0.9}};
    for (int i = 0; i < 4; i++)
      children.push_back({{"name", "Box" + std::to_string(i)},
                          {"position", {offsets[i][0], offsets[i][1]}},
                          {"components",
                           {{{"type", "BoxCollider2D"}, {"size", {i == 0 ? 2.0 : 1.0, i == 0 ? 2.0 : 1.0}}},
                            {{"type", "CollisionGridObject"}}}}});
    m_assets.Write("Levels/Cover.json",
                   {{"name", "Cover"},
                    {"components", {{{"type", "Level"}, {"CollisionGridCellSize", 0.25}}}},
                    {"children", children}});
    // The names must agree: assetsKey is the level file's name, the manager lists this interface
    // by its path without the extension, and LevelIndex is the number passed to StartLevel.
    m_assets.Write(
        "LevelInterfaces/Cover Interface.json",
        {{"name", "Cover Interface"},
         {"components",
          {{{"type", "LevelInterface"}, {"LevelIndex", 1}, {"assetsKey", "Cover"}, {"SolutionCount", 1}}}}});
    json manager = {{"name", "LevelManager"},
                    {"components",
                     {{{"type", "LevelManager"}, {"LevelInterfaces", {"LevelInterfaces/Cover Interface"}}}}}};
    m_assets.Write(
        "scenes/Cover.json",
        {{"name", "Cover"},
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
            {"children", {manager}}}}}});
    // Has to follow the writes above, because it loads the scene from those files.
    m_assets.LoadScene("Cover", m_scene);
    m_scene.Tick(1.0f / 60.0f);
    auto task = neatly::LevelManager::Instance->StartLevel(1, false, -1);
    benchmark::DoNotOptimize(task.IsDone());
    m_scene.Tick(1.0f / 60.0f);
    engine::Transform* root = neatly::LevelManager::Instance->ActiveLevelInterface->LevelTransform();
    for (int i = 0; i < 4; i++) {
      auto* grid =
          root->Find("Box" + std::to_string(i))->gameObject().GetComponent<neatly::CollisionGridObject>();
      grid->SetActive(true);
      // Pushed in box order, so index 0 is the large box, which the benchmark relies on.
      grids.push_back(grid);
    }
  }
  std::vector<neatly::CollisionGridObject*> grids;

 private:
  // Declared before the scene, so the scene is destroyed first and the folder is removed after it.
  BenchAssets m_assets{"grids"};
  engine::Scene m_scene;
};

// Resampling the 2 × 2 box at pitch 0.25 and comparing it with the three others.
void BM_RebuildAndCompareCollisionGrid(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  CoverGame game;
  std::vector<neatly::ICollisionGrid*> others(game.grids.begin() + 1, game.grids.end());
  for (auto _ : state) {
    // Only the large box is resampled, 2 / 0.25 = 8 pitches along each side; the other grids stay
    // as set-up left them.
    game.grids[0]->BuildCollisionBitmap();
    benchmark::DoNotOptimize(game.grids[0]->EvaluateOverlaps(others));
  }
  // Evaluated once more outside the timed loop, to report the overlap result beside the time.
  state.counters["covered"] = game.grids[0]->EvaluateOverlaps(others);
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_RebuildAndCompareCollisionGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
