#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace neatly {

// The designers' level checker (`neatly --check-levels [DIR]`): loads every level interface and content
// file through the game's own loaders and reports, each once and naming the file, the object and the
// field, what would break a level in play: unknown component types and fields, wrong values, broken
// references, missing sprites and sounds, duplicate level ids and numbers, gaps in the numbering, level
// files the level manager does not list, and solutions no arrangement of the objects can complete.
//
// DIR is laid out like the assets folder: DIR/LevelInterfaces/*.json, DIR/Levels/*.json and, when present,
// DIR/scenes/Main.json with the level manager's list. Templates, sprites and sounds the levels use come
// from the game's assets folder. Without DIR the shipped levels are checked.
class LevelChecker {
 public:
  struct Problem {
    bool error;
    std::string text;
  };

  // Checks the levels under dir (empty: the assets folder).
  void Check(const std::string& dir);
  const std::vector<Problem>& problems() const { return m_problems; }
  int errorCount() const;
  int levelsChecked() const { return m_levelsChecked; }

  // The command-line tool: prints the problems and a summary; 0 when there is no error.
  static int Run(const std::string& dir);

 private:
  struct Interface {
    std::string file;  // as shown in messages
    std::string id;
    int index = 0;
    std::string assetsKey;
    std::string picture;  // UnlockedIcon's resource path
  };

  void Error(const std::string& text);
  void Warning(const std::string& text);
  // Strips the folders' own prefixes so messages read "Levels/Level2.json: ...".
  std::string Shown(const std::string& text) const;
  // Instantiates a template file, collecting every problem the loaders and the new objects log.
  engine::GameObject* Build(const std::string& fullPath, const std::string& shownPath);
  void CheckInterfaceFile(const std::string& fullPath, std::vector<Interface>& out);
  void CheckContent(const Interface& li, std::set<std::string>& usedContent);
  void CheckNumbering(const std::vector<Interface>& interfaces);
  // The shipped levels' tile and hint pictures, made by tools/level_pictures.sh.
  void CheckPictures(const std::vector<Interface>& interfaces);
  void CheckLevelList(const std::vector<std::string>& listed, const std::vector<std::string>& files);
  void CheckSolutions(engine::GameObject& root, const std::string& file);
  // Every box skin of the catalogue needs its picture, size and place in every level, or a chosen box
  // vanishes from that level.
  void CheckBoxSkins(engine::GameObject& root, const std::string& file);

  std::string m_dir;
  std::string m_assets;
  std::set<std::string> m_seen;
  // The main scene's game manager with its children (the level manager, the wipe manager, ...): levels
  // are built beside a fresh copy of it, as in the running game.
  nlohmann::ordered_json m_gameManager;
  size_t m_boxSkins = 0;
  std::vector<Problem> m_problems;
  int m_levelsChecked = 0;
};

}  // namespace neatly
