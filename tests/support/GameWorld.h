#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"

// A real game world for one test: a fresh data folder, the preference store reloaded from it, and a scene
// loaded from an asset folder, stepped with the fixed 1/60 s frame of headless runs.
class GameWorld {
 public:
  static constexpr const char* FIXTURE_ASSETS = NEATLY_TESTS_DIR "/fixtures/assets";

  explicit GameWorld(const std::string& assetsRoot = FIXTURE_ASSETS)
      : m_previousRoot(engine::Resources::AssetsRoot()) {
    engine::Time::Reset();
    engine::Resources::SetAssetsRoot(assetsRoot);
    engine::ProjectSettings::Reload();
    UseDataFolder(m_data.path());
  }
  ~GameWorld() {
    m_scene.reset();
    engine::Resources::SetAssetsRoot(m_previousRoot);
    engine::ProjectSettings::Reload();
  }

  // Points the data folder (and the preference store) at dir.
  static void UseDataFolder(const std::string& dir) {
    engine::DataFolder::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Reload();
  }

  // Builds a fresh scene from scenes/<name>; fails the test when it cannot be loaded.
  engine::Scene& Load(const std::string& sceneName) {
    m_scene.reset();
    engine::Time::Reset();
    m_scene = std::make_unique<engine::Scene>();
    std::string error;
    auto file = engine::Resources::LoadTemplate("scenes/" + sceneName, error);
    EXPECT_TRUE(file) << error;
    if (file) {
      EXPECT_TRUE(engine::LoadSceneObjects(*file, *m_scene, &error)) << error;
    }
    return *m_scene;
  }
  // Ends the scene as the app does on quit.
  void Quit() {
    engine::PlayerPrefs::Save();
    m_scene.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; i++) m_scene->Tick(1.0f / 60.0f);
  }
  engine::Scene& scene() { return *m_scene; }
  const TempDir& data() const { return m_data; }

 private:
  TempDir m_data;
  std::string m_previousRoot;
  std::unique_ptr<engine::Scene> m_scene;
};
