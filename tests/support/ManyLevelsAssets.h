#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

// An assets folder like the shipped one whose level manager lists count levels: the shipped level contents
// are played in turn under interfaces of their own, so runs through many levels can be tried with the
// levels that exist. Everything else is the shipped assets, linked.
class ManyLevelsAssets {
 public:
  explicit ManyLevelsAssets(int count) {
    namespace fs = std::filesystem;
    const fs::path shipped = NEATLY_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(shipped)) {
      std::string name = entry.path().filename().string();
      if (name == "LevelInterfaces" || name == "scenes") continue;
      fs::create_symlink(entry.path(), fs::path(m_dir.path()) / name);
    }
    fs::create_directories(m_dir.File("scenes"));
    for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
      if (entry.path().filename() != "Main.json")
        fs::create_symlink(entry.path(), fs::path(m_dir.File("scenes")) / entry.path().filename());
    fs::create_directories(m_dir.File("LevelInterfaces"));

    std::ifstream mainIn(shipped / "scenes/Main.json");
    auto scene = nlohmann::ordered_json::parse(mainIn);
    nlohmann::ordered_json* list = nullptr;
    Find(scene["objects"], list);
    int shippedCount = static_cast<int>(list->size());
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (int n = 1; n <= count; n++) {
      int source = (n - 1) % shippedCount + 1;
      std::ifstream in(shipped / ("LevelInterfaces/Level" + std::to_string(source) + " Interface.json"));
      auto li = nlohmann::ordered_json::parse(in);
      li["name"] = "Level" + std::to_string(n) + " Interface";
      li["components"][0]["LevelIndex"] = n;
      std::ofstream(m_dir.File("LevelInterfaces/Level" + std::to_string(n) + " Interface.json"))
          << li.dump(2);
      paths.push_back("LevelInterfaces/Level" + std::to_string(n) + " Interface");
    }
    *list = paths;
    std::ofstream(m_dir.File("scenes/Main.json")) << scene.dump(2);
  }

  const std::string& path() const { return m_dir.path(); }

 private:
  // The level manager's list, wherever it sits among the scene's objects.
  static void Find(nlohmann::ordered_json& nodes, nlohmann::ordered_json*& list) {
    for (auto& node : nodes) {
      if (node.contains("components"))
        for (auto& c : node["components"])
          if (c.value("type", "") == "LevelManager") list = &c["LevelInterfaces"];
      if (node.contains("children")) Find(node["children"], list);
    }
  }

  TempDir m_dir;
};
