/*
 * Loads level files through the engine's own template loader and gathers what goes wrong as a list
 * of errors and warnings. Check prepares the folders, the catalogue size and the game manager,
 * then reads all interfaces before comparing their numbers, and last builds each content file they
 * name. Findings pass through Error or Warning, which shorten paths and drop repeats, so the
 * individual checks need not care about either. While levels are built, the persistent data path
 * points to a temporary folder and is put back at the end. Run wraps this for the command line and
 * turns the error count into the exit status.
 */
#include "game/checker/LevelChecker.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "game/checker/ObjectPath.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"

namespace neatly {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// The main scene's component of that type, wherever it sits.
const json* FindComponent(const json& node, const std::string& type) {
  // Searches depth first, a node's own components before its children, and returns the first
  // match. The pointer leads into the given JSON, which must outlive it.
  if (!node.is_object()) return nullptr;
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (const json& c : *comps)
      if (c.is_object() && c.value("type", "") == type) return &c;
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const json& child : *children)
      if (const json* found = FindComponent(child, type)) return found;
  return nullptr;
}

const json* FindSceneComponent(const json& scene, const std::string& type) {
  auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) return nullptr;
  for (const json& root : *objects)
    if (const json* found = FindComponent(root, type)) return found;
  return nullptr;
}

// On failure out stays unchanged and error holds only the reason, so callers put the file name in
// front.
bool ReadJson(const std::string& file, json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    out = json::parse(text.str());
  } catch (const json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

// The .json files of a folder, sorted by name.
std::vector<std::string> JsonFiles(const std::string& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code passed, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path().string());
  // Directory order is unspecified; sorting keeps the report the same from run to run and decides
  // which of two duplicates counts as the first.
  std::sort(files.begin(), files.end());
  return files;
}

// Removes every trailing slash but keeps a lone "/", so "assets//" becomes "assets" and the root
// folder stays valid.
std::string StripSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void LevelChecker::Error(const std::string& text) {
  std::string shown = Shown(text);
  // Repeats are judged by the shortened text. m_seen is shared with Warning, so a text keeps the
  // severity it was first reported with.
  if (m_seen.insert(shown).second) m_problems.push_back({true, shown});
}

void LevelChecker::Warning(const std::string& text) {
  std::string shown = Shown(text);
  if (m_seen.insert(shown).second) m_problems.push_back({false, shown});
}

int LevelChecker::errorCount() const {
  return static_cast<int>(
      std::count_if(m_problems.begin(), m_problems.end(), [](const Problem& p) { return p.error; }));
}

std::string LevelChecker::Shown(const std::string& text) const {
  std::string out = text;
  // The checked folder goes first because it may lie inside the assets folder. With assets "/a"
  // and folder "/a/x", "/a/x/Levels/L.json" becomes "Levels/L.json", while the other order would
  // leave "x/" in front.
  for (const std::string& prefix : {m_dir + "/", m_assets + "/"}) {
    // An empty folder name gives the prefix "/", which would strip every slash from the text.
    if (prefix.size() <= 1) continue;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at))
      out.erase(at, prefix.size());
  }
  return out;
}

engine::GameObject* LevelChecker::Build(const std::string& fullPath, const std::string& shownPath) {
  json doc;
  std::string error;
  if (!ReadJson(fullPath, doc, error)) {
    Error(shownPath + ": " + error);
    return nullptr;
  }
  if (!doc.is_object()) {
    Error(shownPath + ": a template must be a JSON object");
    return nullptr;
  }
  // The document is moved into the template, so doc must not be read after this.
  engine::Template tpl(fullPath, std::move(doc));
  engine::GameObject* root = nullptr;
  {
    // The capture lasts only for this block, so it takes in the messages of this one build.
    engine::LogCapture capture;
    root = engine::Instantiate(tpl, nullptr, &error);
    // Whatever the loaders and the new objects' first entry points log is a problem of this file: the level
    // is built beside the main scene's game manager, as the game runs it, so an error logged here is one the
    // player's game would log too.
    for (const auto& line : capture.lines()) {
      if (line.level == engine::LogLevel::Info) continue;
      // The file's name is added only when the message names neither this file nor another .json
      // file, such as a nested template with its own problem.
      std::string text =
          line.text.find(fullPath) == std::string::npos && line.text.find(".json") == std::string::npos
              ? shownPath + ": " + line.text
              : line.text;
      if (line.level == engine::LogLevel::Error)
        Error(text);
      else
        Warning(text);
    }
  }
  return root;
}

void LevelChecker::CheckInterfaceFile(const std::string& fullPath, std::vector<Interface>& out) {
  std::string shown = Shown(fullPath);
  engine::Scene scene;
  engine::GameObject* root = Build(fullPath, shown);
  if (!root) return;
  auto* li = root->GetComponent<LevelInterface>();
  if (!li) {
    Error(shown + ": object '" + LevelInterface::LevelIdFromName(root->GetName()) +
          " Interface': no LevelInterface component");
    return;
  }
  // The values are copied into strings, so the later checks do not depend on the built object.
  Interface found{shown, li->LevelId(), li->LevelIndex, li->assetsKey,
                  li->UnlockedIcon ? li->UnlockedIcon->assetPath() : ""};
  std::string where = shown + ": object '" + found.id + " Interface' component LevelInterface: ";
  if (found.id.empty())
    Error(shown + ": field 'name': the level id (the name without \" Interface\") is empty");
  if (found.index < 1) Error(where + "field 'LevelIndex': " + std::to_string(found.index) + " is below 1");
  if (found.assetsKey.empty()) Error(where + "field 'assetsKey': names no content file");
  // A faulty interface is still kept, so its remaining values get checked. CheckNumbering passes
  // over an empty id or a number below 1, and Check passes over an empty assetsKey, since those
  // are already reported.
  out.push_back(found);
}

void LevelChecker::CheckNumbering(const std::vector<Interface>& interfaces) {
  std::map<std::string, const Interface*> byId;
  std::map<int, const Interface*> byIndex;
  for (const Interface& li : interfaces) {
    if (!li.id.empty()) {
      // emplace leaves the first entry in place, so each later duplicate is reported against the
      // first file that had the value.
      auto [it, fresh] = byId.emplace(li.id, &li);
      if (!fresh)
        Error(li.file + ": field 'name': duplicate level id '" + li.id + "', also the id of " +
              it->second->file);
    }
    if (li.index >= 1) {
      auto [it, fresh] = byIndex.emplace(li.index, &li);
      if (!fresh)
        Error(li.file + ": field 'LevelIndex': duplicate level number " + std::to_string(li.index) +
              ", also the number of " + it->second->file);
    }
  }
  // The level manager stops at the first missing number, so every level after a gap is unreachable.
  int expected = 1;
  // The map runs in rising order and holds each number once, so duplicates do not look like gaps.
  // For levels 1, 2 and 4, expected is 3 when 4 comes up, and the message says that 4 follows 2.
  // Expected then moves on to 5, so one gap gives one error.
  for (const auto& [index, li] : byIndex) {
    if (index != expected) {
      Error(li->file + ": field 'LevelIndex': gap in level numbers: " + std::to_string(index) + " follows " +
            std::to_string(expected - 1) + ", so play ends before this level");
    }
    expected = index + 1;
  }
}

void LevelChecker::CheckPictures(const std::vector<Interface>& interfaces) {
  for (const Interface& li : interfaces) {
    if (li.index < 1) continue;
    // Level 7 should show "art/levels/level7" and have the hint file "UI/hints/level7.png". Both
    // are warnings, so they do not make the run fail.
    std::string own = "art/levels/level" + std::to_string(li.index);
    if (li.picture != own)
      Warning(li.file + ": object '" + li.id +
              " Interface' component LevelInterface: field 'UnlockedIcon': the " + "tile shows " +
              (li.picture.empty() ? "no picture" : "'" + li.picture + "'") + ", not the level's " +
              "own picture '" + own + "' (run tools/level_pictures.sh)");
    std::string hint = "UI/hints/level" + std::to_string(li.index);
    if (!fs::exists(m_assets + "/" + hint + ".png"))
      Warning(li.file + ": level " + std::to_string(li.index) + " has no hint picture '" + hint +
              "' (run tools/level_pictures.sh)");
  }
}

void LevelChecker::CheckLevelList(const std::vector<std::string>& listed,
                                  const std::vector<std::string>& files) {
  // The list and the folder are compared both ways: entries without a file, then files without an
  // entry. Entries are paths under the folder without ".json", and they must come out spelled
  // exactly as JsonFiles spells them, because the comparison is by string.
  std::set<std::string> listedFiles;
  for (size_t i = 0; i < listed.size(); i++) {
    std::string file = m_dir + "/" + listed[i] + ".json";
    listedFiles.insert(file);
    if (!fs::exists(file))
      Error("scenes/Main.json: object 'UIManager' component LevelManager: field 'LevelInterfaces[" +
            std::to_string(i) + "]': '" + listed[i] + "' names no level interface file");
  }
  for (const std::string& f : files)
    if (!listedFiles.count(f))
      Error(Shown(f) +
            ": not in the level manager's list (scenes/Main.json, LevelManager.LevelInterfaces), "
            "so no player reaches it");
}

void LevelChecker::CheckContent(const Interface& li, std::set<std::string>& usedContent) {
  std::string fullPath = m_dir + "/" + LevelInterface::LEVELS_PATH + li.assetsKey + ".json";
  // A missing file is reported before it enters usedContent, so each interface that names it gets
  // its own error.
  if (!fs::exists(fullPath)) {
    Error(li.file + ": object '" + li.id + " Interface' component LevelInterface: field 'assetsKey': '" +
          li.assetsKey + "' names no content file (" + Shown(fullPath) + ")");
    return;
  }
  // Two interfaces may share one content file; it is checked once.
  if (!usedContent.insert(fullPath).second) return;
  std::string shown = Shown(fullPath);
  engine::Scene scene;
  // The game manager must be loaded before the level is built, so that the level's objects can
  // find it. The quiet capture ends with this block and does not swallow the messages that Build
  // collects.
  if (!m_gameManager.is_null()) {
    // Its own problems are the main scene's, which the game's tests check; they are not this level's.
    engine::LogCapture quiet;
    engine::Template context("scenes/Main.json", {{"name", "Checker"}, {"objects", {m_gameManager}}});
    engine::LoadSceneObjects(context, scene);
  }
  engine::GameObject* root = Build(fullPath, shown);
  if (!root) return;
  // Counts only files that could be built; one that fails to load shows up as an error instead.
  m_levelsChecked++;
  if (!root->GetComponent<Level>())
    Error(shown + ": object '" + ObjectPath(*root, *root, true) + "': the root has no Level component");
  CheckSolutions(*root, shown);
  CheckBoxSkins(*root, shown);
}

void LevelChecker::CheckBoxSkins(engine::GameObject& root, const std::string& file) {
  Level* level = root.GetComponent<Level>();
  // A missing Level component is already reported by CheckContent, and without a catalogue count
  // there is nothing to compare with.
  if (!level || m_boxSkins == 0) return;
  const std::string where = file + ": object '" + ObjectPath(root, root, true) + "' component Level: ";
  if (!level->m_boxSprite) Error(where + "field 'm_boxSprite': no box drawing for the chosen box skin");
  auto check = [&](const char* field, size_t count) {
    // Only too few entries are an error: with 5 skins in the catalogue, 4 entries are reported and
    // 6 are accepted.
    if (count < m_boxSkins)
      Error(where + "field '" + field + "': " + std::to_string(count) + " entries for the catalogue's " +
            std::to_string(m_boxSkins) + " box skins (Data/StaticGameData.json)");
  };
  check("skinBoxSkins", level->skinBoxSkins.size());
  check("skinBoxSize", level->skinBoxSize.size());
  check("skinBoxPos", level->skinBoxPos.size());
  // Goes through the level's own list, whatever its length. An empty entry at index 2 is reported
  // as box skin 1002.
  for (size_t i = 0; i < level->skinBoxSkins.size(); i++)
    if (!level->skinBoxSkins[i])
      Error(where + "field 'skinBoxSkins[" + std::to_string(i) + "]': no picture for box skin " +
            std::to_string(1000 + i));
}

void LevelChecker::Check(const std::string& dir) {
  m_problems.clear();
  m_seen.clear();
  m_levelsChecked = 0;
  // Both folders must be set before the first Error or Warning, since Shown shortens texts with
  // them.
  m_assets = StripSlash(engine::Resources::AssetsRoot());
  m_dir = dir.empty() ? m_assets : StripSlash(dir);
  engine::ProjectSettings::EnsureLayerNames();

  std::string error;
  // Box skins are numbered 1000 + their place in the catalogue.
  m_boxSkins = 0;
  json catalogue;
  // A null value means that no game manager was found, and CheckContent then builds levels without
  // one.
  m_gameManager = nullptr;
  json mainScene;
  // This reads the assets folder's main scene even when another folder is checked. Only the
  // components of root objects are searched, and the whole root is kept, children included. A file
  // that cannot be read is not reported here.
  if (ReadJson(m_assets + "/scenes/Main.json", mainScene, error) && mainScene.contains("objects"))
    for (const json& root : mainScene["objects"])
      if (root.is_object() && root.contains("components") && root["components"].is_array())
        for (const json& c : root["components"])
          if (c.is_object() && c.value("type", "") == "GameManager") m_gameManager = root;
  // The count follows from the highest id, not the number of entries: ids 1000, 1001 and 1004 give
  // 5. Ids below 1000 are ignored.
  if (ReadJson(m_assets + "/Data/StaticGameData.json", catalogue, error) &&
      catalogue.contains("boxSkinsDatas"))
    for (const json& box : catalogue["boxSkinsDatas"])
      if (box.is_object() && box.value("m_id", 0) >= 1000)
        m_boxSkins = std::max(m_boxSkins, static_cast<size_t>(box.value("m_id", 0) - 1000 + 1));

  std::vector<std::string> files = JsonFiles(m_dir + "/LevelInterfaces");
  if (files.empty()) Error(m_dir + "/LevelInterfaces: no level interface files");

  // The level list of the folder's own main scene, when it has one.
  json scene;
  std::string sceneFile = m_dir + "/scenes/Main.json";
  // The scene is optional, so its absence is no error, but one that exists must parse and contain
  // a LevelManager.
  if (fs::exists(sceneFile)) {
    if (!ReadJson(sceneFile, scene, error)) {
      Error(sceneFile + ": " + error);
    } else if (const json* lm = FindSceneComponent(scene, "LevelManager")) {
      std::vector<std::string> listed;
      if (auto list = lm->find("LevelInterfaces"); list != lm->end() && list->is_array())
        for (const json& p : *list)
          if (p.is_string()) listed.push_back(p.get<std::string>());
      CheckLevelList(listed, files);
    } else {
      Error(sceneFile + ": no LevelManager component lists the levels");
    }
  }

  // The game manager built beside each level reads and may write its save files: it gets a throw-away
  // data folder, so checking never touches a player's saves.
  const std::string previousData = engine::DataFolder::GetPersistentDataPath();
  std::string pattern = (fs::temp_directory_path() / "neatly-check-levels-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder path from here
  // on.
  const bool ownData = mkdtemp(pattern.data()) != nullptr;
  if (ownData) {
    engine::DataFolder::SetPersistentDataPath(pattern);
    engine::PlayerPrefs::Reload();
  } else {
    // Without a temporary folder the game manager is left out, so it cannot write to the player's
    // saves. The levels are still checked.
    m_gameManager = nullptr;
  }

  std::vector<Interface> interfaces;
  for (const std::string& f : files) CheckInterfaceFile(f, interfaces);
  // Needs the complete list, because duplicates and gaps show only across files.
  CheckNumbering(interfaces);
  // Pictures belong to the shipped levels only.
  if (m_dir == m_assets) CheckPictures(interfaces);
  std::set<std::string> usedContent;
  for (const Interface& li : interfaces)
    if (!li.assetsKey.empty()) CheckContent(li, usedContent);
  // CheckContent notes a file before building it, so one that is named but fails to load is not
  // also called unused.
  for (const std::string& f : JsonFiles(m_dir + "/Levels"))
    if (!usedContent.count(f)) Warning(Shown(f) + ": no level interface names it in 'assetsKey'");

  // Undoes the switch made above. The error code keeps a failed deletion from throwing, which
  // would skip putting the player's data path back.
  if (ownData) {
    std::error_code ec;
    fs::remove_all(pattern, ec);
    engine::DataFolder::SetPersistentDataPath(previousData);
    engine::PlayerPrefs::Reload();
  }
}

int LevelChecker::Run(const std::string& dir) {
  // Checking plays nothing; the silent driver keeps the sound device (and its console noise) out of it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LevelChecker checker;
  checker.Check(dir);
  for (const Problem& p : checker.problems())
    std::printf("%s: %s\n", p.error ? "error" : "warning", p.text.c_str());
  int errors = checker.errorCount();
  std::printf("check-levels: %d level%s checked, %d error%s, %d warning%s\n", checker.levelsChecked(),
              checker.levelsChecked() == 1 ? "" : "s", errors, errors == 1 ? "" : "s",
              static_cast<int>(checker.problems().size()) - errors,
              static_cast<int>(checker.problems().size()) - errors == 1 ? "" : "s");
  std::fflush(stdout);
  // Warnings alone still give 0, so a calling script fails only on errors.
  return errors == 0 ? 0 : 1;
}

}  // namespace neatly
