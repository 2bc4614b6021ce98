#include "game/ui/LevelListPanel.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/ui/LevelIcon.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelListPanel)

void LevelListPanel::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("levelItemPrefab", levelItemPrefab);
  v("levelContent", levelContent);
}

void LevelListPanel::SetLevels() {
  AllLevels.clear();
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  for (const LevelManager::TemplateInfo& info : levels->AllLevelInterfaces())
    if (LevelInterface* li = levels->GetLevelInterface(info.levelIndex)) AllLevels.emplace_back(li);
  std::stable_sort(AllLevels.begin(), AllLevels.end(),
                   [](const engine::Ref<LevelInterface>& a, const engine::Ref<LevelInterface>& b) {
                     return a->LevelIndex < b->LevelIndex;
                   });
}

void LevelListPanel::Init() {
  SetLevels();
  std::string error;
  auto tpl = levelItemPrefab.empty() ? nullptr : engine::Resources::LoadTemplate(levelItemPrefab, error);
  if (!tpl) {
    engine::Log::Error("LevelListPanel: levelItemPrefab '" + levelItemPrefab + "' could not be loaded" +
                       (error.empty() ? "" : ": " + error));
    return;
  }
  for (const engine::Ref<LevelInterface>& li : AllLevels) {
    if (!li) continue;
    engine::GameObject* item = engine::Instantiate(*tpl, levelContent ? levelContent.Get() : &transform());
    if (!item) return;
    // Named by the level id, which is also the interface's name without its template suffixes.
    item->SetName(li->LevelId());
    LevelIcon* icon = item->GetComponent<LevelIcon>();
    if (!icon) {
      engine::Log::Error("LevelListPanel: " + levelItemPrefab + " has no LevelIcon");
      return;
    }
    levelIconList.emplace_back(icon);
    icon->Init(li.Get());
  }
}

void LevelListPanel::ResetIconItems() {
  for (size_t i = 0; i < levelIconList.size(); i++) {
    if (!levelIconList[i]) break;
    if (i < AllLevels.size()) levelIconList[i]->m_levelInterface = AllLevels[i];
    levelIconList[i]->SetCurrentState();
  }
}

}  // namespace neatly
