/*
 * Keeps the progress records in memory, one lookup by level id at a time, and adds solutions and
 * hint use to them. SaveLevelData leaves the disk alone, so its changes last only once
 * SaveSystem::SaveGame runs; ResetLevelData asks for that write itself.
 */
#include "game/persistence/SaveData.h"

#include "game/persistence/SaveSystem.h"

namespace neatly {

void SaveData::SaveLevelData(ISavedLevel* levelInterface, const std::string& solutionId) {
  if (!levelInterface) return;
  LevelCompletionData* record = GetLevelCompletionData(levelInterface);
  if (!record) {
    // The first sighting only unlocks the level; the solution passed along is not recorded yet.
    CreateLevelCompletionData(levelInterface);
  } else {
    // An id already listed is skipped: with "a" stored, solving by "a" again keeps one entry,
    // while "b" makes two.
    if (levelInterface->Solved() && !solutionId.empty() && !GetLevelSolutionData(record, solutionId) &&
        levelInterface->NumSolutions() >= 1) {
      record->solutions.push_back({solutionId});
    }
    // Once set, the flag stays set, even when the level is later solved without a hint.
    record->hintUsed = record->hintUsed || levelInterface->HintUsed();
  }
  lastLevelPlayed = levelInterface->LevelId();
}

void SaveData::CreateLevelCompletionData(ISavedLevel* levelInterface) {
  if (!levelInterface) return;
  // Does not look for an existing record; lookups return the first match, so a second one for the
  // same id would never be found.
  levelCompletionData.push_back({levelInterface->LevelId(), levelInterface->NumSolutions(), {}, false});
}

LevelCompletionData* SaveData::GetLevelCompletionData(const ISavedLevel* levelInterface) {
  if (!levelInterface) return nullptr;
  return GetLevelCompletionData(levelInterface->LevelId());
}

LevelCompletionData* SaveData::GetLevelCompletionData(const std::string& levelId) {
  // The pointer returned points into the vector, so adding or clearing records can leave it
  // dangling.
  for (LevelCompletionData& record : levelCompletionData)
    if (record.levelId == levelId) return &record;
  return nullptr;
}

SolutionData* SaveData::GetLevelSolutionData(LevelCompletionData* record, const std::string& solutionId) {
  if (!record) return nullptr;
  for (SolutionData& s : record->solutions)
    if (s.solutionId == solutionId) return &s;
  return nullptr;
}

void SaveData::ResetLevelData() {
  levelCompletionData.clear();
  auto* levels = dynamic_cast<ISavedLevelList*>(ISavedLevelList::Instance.Get());
  // Only a game with a level 0 (a tutorial) starts with its record; asking for a missing one is no fault.
  CreateLevelCompletionData(levels ? levels->FirstSavedLevel() : nullptr);
  lastLevelPlayed = "";
  // SaveGame writes the record SaveSystem holds, so this object must already be its data for the
  // reset to reach the file.
  if (SaveSystem* save = SaveSystem::Instance.Get()) save->SaveGame();
}

}  // namespace neatly
