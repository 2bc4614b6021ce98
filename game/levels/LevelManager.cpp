#include "game/levels/LevelManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/levels/LevelInterface.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelManager)

void LevelManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("LevelInterfaces", LevelInterfaces);
}

void LevelManager::Awake() {
  if (!Instance) Instance = this;
}

void LevelManager::Update() {
  if (levelSwitch) curLevelTimer += engine::Time::deltaTime;
}

const std::vector<LevelManager::TemplateInfo>& LevelManager::AllLevelInterfaces() {
  if (m_templatesRead) return m_templates;
  m_templatesRead = true;
  for (const std::string& path : LevelInterfaces) {
    std::string error;
    auto tpl = engine::Resources::LoadTemplate(path, error);
    if (!tpl) {
      engine::Log::Error("LevelManager: level interface template skipped: " + error);
      continue;
    }
    const auto* index = tpl->RootComponentField("LevelInterface", "LevelIndex");
    if (!index || !index->is_number_integer()) {
      engine::Log::Error("LevelManager: " + tpl->path() +
                         ": LevelInterface.LevelIndex is missing or not an integer");
      continue;
    }
    m_templates.push_back({path, index->get<int32_t>(), LevelInterface::LevelIdFromName(tpl->rootName())});
  }
  return m_templates;
}

LevelInterface* LevelManager::GetLevelInterface(int32_t number) {
  auto cached = m_instantiatedInterfacesByIndex.find(number);
  if (cached != m_instantiatedInterfacesByIndex.end() && cached->second) return cached->second.Get();

  const TemplateInfo* info = nullptr;
  for (const TemplateInfo& t : AllLevelInterfaces())
    if (t.levelIndex == number) {
      info = &t;
      break;
    }
  if (!info) {
    engine::Log::Warning("GetLevelInterface Failed to find level with index " + std::to_string(number));
    return nullptr;
  }
  std::string error;
  auto tpl = engine::Resources::LoadTemplate(info->path, error);
  engine::GameObject* instance = tpl ? engine::Instantiate(*tpl, &transform(), &error) : nullptr;
  LevelInterface* levelInterface = instance ? instance->GetComponent<LevelInterface>() : nullptr;
  if (!levelInterface) {
    engine::Log::Error("GetLevelInterface: " + info->path + " has no LevelInterface" +
                       (error.empty() ? "" : ": " + error));
    if (instance) engine::Destroy(instance);
    return nullptr;
  }
  instance->SetActive(false);
  m_instantiatedInterfacesByIndex[number] = levelInterface;
  m_instantiatedInterfacesById.try_emplace(levelInterface->LevelId(), levelInterface);
  return levelInterface;
}

LevelInterface* LevelManager::GetLevelInterface(const std::string& id) {
  auto cached = m_instantiatedInterfacesById.find(id);
  if (cached != m_instantiatedInterfacesById.end() && cached->second) return cached->second.Get();
  for (const TemplateInfo& t : AllLevelInterfaces())
    if (t.levelId == id) return GetLevelInterface(t.levelIndex);
  return nullptr;
}

}  // namespace neatly
