#include "game/levels/LevelInterface.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/persistence/SaveSystem.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelInterface)

void LevelInterface::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("LevelIndex", LevelIndex);
  v("assetsKey", assetsKey);
  v("levelColor", levelColor);
  v("SolutionCount", SolutionCount);
  v("CancelTransition", CancelTransition);
  v("CompleteSilently", CompleteSilently);
  v("TransitionSilently", TransitionSilently);
  v("IsRandomizable", IsRandomizable);
}

std::string LevelInterface::LevelIdFromName(const std::string& name) {
  std::string id = name;
  for (const std::string cut : {"(Clone)", " Interface"}) {
    for (size_t at = id.find(cut); at != std::string::npos; at = id.find(cut)) id.erase(at, cut.size());
  }
  const char* space = " \t\r\n";
  size_t first = id.find_first_not_of(space);
  if (first == std::string::npos) return "";
  size_t last = id.find_last_not_of(space);
  return id.substr(first, last - first + 1);
}

std::string LevelInterface::LevelId() const {
  return LevelIdFromName(gameObject().GetName());
}

bool LevelInterface::Solved() const {
  // No level content is loaded through this handle yet, so nothing is solved.
  return false;
}

bool LevelInterface::HintUsed() const {
  LevelCompletionData* record = GetLevelCompletionData();
  return record && record->hintUsed;
}

LevelCompletionData* LevelInterface::GetLevelCompletionData() const {
  SaveSystem* save = SaveSystem::Instance.Get();
  if (!save || !save->data) return nullptr;
  return save->data->GetLevelCompletionData(LevelId());
}

int32_t LevelInterface::SolutionsFoundCount() const {
  LevelCompletionData* record = GetLevelCompletionData();
  return record ? static_cast<int32_t>(record->solutions.size()) : 0;
}

}  // namespace neatly
