#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/levels/LevelManager.h"

// The shipped game: the main scene from the real assets in a throw-away data folder, no window, silent audio
// unless the caller chose a driver. With leaveFirstRun, the level a first run drops the player into (once the
// loading screen is done) is played out first, so only the level a benchmark starts is in the world.
class ShippedScene {
 public:
  static constexpr float STEP = 1.0f / 60.0f;

  ShippedScene(const char* label, bool leaveFirstRun) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("neatly-bench-") + label + "-XXXXXX"))
            .string();
    m_data = mkdtemp(pattern.data());
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources::SetAssetsRoot(NEATLY_ASSETS_DIR);
    engine::ProjectSettings::Reload();
    engine::DataFolder::SetPersistentDataPath(m_data.string());
    engine::PlayerPrefs::Reload();
    std::string error;
    auto file = engine::Resources::LoadTemplate("scenes/Main", error);
    if (!file || !engine::LoadSceneObjects(*file, m_scene, &error)) std::abort();
    if (leaveFirstRun) {
      for (int i = 0; i < 300; i++) m_scene.Tick(STEP);
      neatly::LevelManager::Instance->StopGame();
    }
    m_scene.Tick(STEP);
  }
  ~ShippedScene() { std::filesystem::remove_all(m_data); }
  ShippedScene(const ShippedScene&) = delete;
  ShippedScene& operator=(const ShippedScene&) = delete;

  engine::Scene& scene() { return m_scene; }

 private:
  std::filesystem::path m_data;
  engine::Scene m_scene;
};

// Seconds one more fixed step adds to a frame: a frame of steps + 1 fixed steps less a frame of one, over
// steps, so the frame's own passes drop out.
inline double ExtraFixedStepSeconds(engine::Scene& scene, int steps) {
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  scene.Tick(ShippedScene::STEP * static_cast<float>(steps + 1));
  auto t1 = Clock::now();
  scene.Tick(ShippedScene::STEP);
  auto t2 = Clock::now();
  double extra = std::chrono::duration<double>((t1 - t0) - (t2 - t1)).count();
  return extra > 0.0 ? extra / steps : 0.0;
}
