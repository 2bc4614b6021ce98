#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameEventManager.h"
#include "game/drag/GameController.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr int OBJECTS = 100;

void WriteJson(const fs::path& file, const json& j) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << j.dump(1);
}

// A throw-away assets folder (the game's project settings, a main scene, one level of OBJECTS
// stacked objects with colliders and renderers, and its controller) and a data folder.
class BenchGame {
 public:
  BenchGame() {
    char pattern[] = "/tmp/neatly-bench-XXXXXX";
    m_root = mkdtemp(pattern);
    fs::path assets = m_root / "assets";
    fs::create_directories(assets);
    fs::copy_file(fs::path(NEATLY_ASSETS_DIR) / "project.json", assets / "project.json",
                  fs::copy_options::overwrite_existing);
    WriteLevel(assets);
    engine::Resources::SetAssetsRoot(assets.string());
    engine::ProjectSettings::Reload();
    engine::DataFolder::SetPersistentDataPath((m_root / "data").string());
    fs::create_directories(m_root / "data");
    engine::PlayerPrefs::Reload();
    std::string error;
    auto file = engine::Resources::LoadTemplate("scenes/Bench", error);
    if (!file || !engine::LoadSceneObjects(*file, m_scene, &error)) std::abort();
    m_scene.Tick(1.0f / 60.0f);
  }
  ~BenchGame() { fs::remove_all(m_root); }

  engine::Scene& scene() { return m_scene; }

 private:
  static void WriteLevel(const fs::path& assets) {
    json children = json::array();
    for (int i = 0; i < OBJECTS; i++) {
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
    WriteJson(assets / "Levels" / "Bench.json",
              {{"name", "Bench"}, {"components", {{{"type", "Level"}}}}, {"children", children}});
    WriteJson(
        assets / "LevelInterfaces" / "Bench Interface.json",
        {{"name", "Bench Interface"},
         {"components",
          {{{"type", "LevelInterface"}, {"LevelIndex", 1}, {"assetsKey", "Bench"}, {"SolutionCount", 1}}}}});
    json manager = {{"name", "LevelManager"},
                    {"components",
                     {{{"type", "LevelManager"}, {"LevelInterfaces", {"LevelInterfaces/Bench Interface"}}}}}};
    json controller = {{"name", "GameController"},
                       {"components", {{{"type", "GameController"}, {"isGaming", true}}}}};
    WriteJson(
        assets / "scenes" / "Bench.json",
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

  fs::path m_root;
  engine::Scene m_scene;
};

// Instantiating the level's template, initialising it and writing its start record (the save included).
void BM_StartLevel100Objects(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  BenchGame game;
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
BENCHMARK(BM_StartLevel100Objects)->Unit(benchmark::kMillisecond);

// A press over all the stacked colliders: the point query, the top-hit sort, the click and release.
void BM_PointerPressOver100StackedColliders(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  BenchGame game;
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
BENCHMARK(BM_PointerPressOver100StackedColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
