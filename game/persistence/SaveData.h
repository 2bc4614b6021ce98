#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "game/persistence/ISavedLevel.h"

namespace neatly {

// One distinct solution found in a level.
struct SolutionData {
  std::string solutionId;

  void Reflect(engine::FieldVisitor& v) { v("solutionId", solutionId); }
};

// The progress of one level; its existence unlocks the level in the level list.
struct LevelCompletionData {
  std::string levelId;
  int32_t numSolutions = 0;
  std::vector<SolutionData> solutions;
  bool hintUsed = false;

  void Reflect(engine::FieldVisitor& v) {
    v("levelId", levelId);
    v("numSolutions", numSolutions);
    v("solutions", solutions);
    v("hintUsed", hintUsed);
  }
};

// Player settings carried in the save file; sound and vibration themselves live in the preference store.
struct Prefs {
  float musicVolume = 0.0f;
  float sfxVolume = 0.0f;
  bool vibration = true;

  void Reflect(engine::FieldVisitor& v) {
    v("musicVolume", musicVolume);
    v("sfxVolume", sfxVolume);
    v("vibration", vibration);
  }
};

// The level progress record kept in "save.json".
struct SaveData {
  std::vector<LevelCompletionData> levelCompletionData;
  std::string lastLevelPlayed;
  Prefs playerPrefs;

  void Reflect(engine::FieldVisitor& v) {
    v("levelCompletionData", levelCompletionData);
    v("lastLevelPlayed", lastLevelPlayed);
    v("playerPrefs", playerPrefs);
  }

  // Records progress for a level: creates its record on first sight, else adds a new solution and the hint.
  void SaveLevelData(ISavedLevel* levelInterface, const std::string& solutionId);
  // Appends a fresh record for the level (nothing for no level).
  void CreateLevelCompletionData(ISavedLevel* levelInterface);
  // The first record with the level's id, or nullptr.
  LevelCompletionData* GetLevelCompletionData(const ISavedLevel* levelInterface);
  // The first record with this level id, or nullptr.
  LevelCompletionData* GetLevelCompletionData(const std::string& levelId);
  // The first solution entry with that id, or nullptr.
  static SolutionData* GetLevelSolutionData(LevelCompletionData* record, const std::string& solutionId);
  // Starts a fresh list holding at most the record of level 0, and writes the file.
  void ResetLevelData();
};

}  // namespace neatly
