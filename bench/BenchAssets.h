#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

// A throw-away assets folder holding the game's project settings, plus an empty data folder, for
// benchmarks that write their own scene and level templates; both go when it does.
class BenchAssets {
 public:
  explicit BenchAssets(const char* label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("neatly-bench-") + label + "-XXXXXX"))
            .string();
    m_root = mkdtemp(pattern.data());
    std::filesystem::create_directories(assets());
    std::filesystem::create_directories(m_root / "data");
    std::filesystem::copy_file(std::filesystem::path(NEATLY_ASSETS_DIR) / "project.json",
                               assets() / "project.json", std::filesystem::copy_options::overwrite_existing);
  }
  ~BenchAssets() { std::filesystem::remove_all(m_root); }
  BenchAssets(const BenchAssets&) = delete;
  BenchAssets& operator=(const BenchAssets&) = delete;

  std::filesystem::path assets() const { return m_root / "assets"; }

  // Writes a template under the assets folder, e.g. Write("Levels/Bench.json", level).
  void Write(const std::string& relative, const nlohmann::ordered_json& j) const {
    std::filesystem::path file = assets() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
  }

  // Points resources, settings and the data folder here and loads scenes/<name> into scene; aborts
  // the benchmark when the scene cannot be built, since every figure would be meaningless.
  void LoadScene(const std::string& name, engine::Scene& scene) const {
    engine::Resources::SetAssetsRoot(assets().string());
    engine::ProjectSettings::Reload();
    engine::DataFolder::SetPersistentDataPath((m_root / "data").string());
    engine::PlayerPrefs::Reload();
    std::string error;
    auto file = engine::Resources::LoadTemplate("scenes/" + name, error);
    if (!file || !engine::LoadSceneObjects(*file, scene, &error)) std::abort();
  }

 private:
  std::filesystem::path m_root;
};
