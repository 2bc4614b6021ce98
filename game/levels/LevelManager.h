#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace neatly {

class LevelInterface;

// Owns the list of levels and finds (instantiating once) the interface of a level by number or id.
class LevelManager : public engine::Behaviour {
 public:
  static inline engine::Ref<LevelManager> Instance;

  int32_t RandomSeed = -1;
  int32_t levelIndex = 0;
  // Resource paths of the level-interface templates, one per level, in authored order.
  std::vector<std::string> LevelInterfaces;
  engine::Ref<LevelInterface> ActiveLevelInterface;
  float curLevelTimer = 0.0f;
  bool levelSwitch = false;

  const char* TypeName() const override { return "LevelManager"; }
  void Reflect(engine::FieldVisitor& v) override;

  // True while a level is being played.
  bool Active() const { return static_cast<bool>(ActiveLevelInterface); }
  // The interface of level number levelIndex, instantiated (inactive) on first request; nullptr if none.
  LevelInterface* GetLevelInterface(int32_t levelIndex);
  // The interface whose level id is id; nullptr (silently) when no template has it.
  LevelInterface* GetLevelInterface(const std::string& id);
  // The authored level numbers and ids, in authored order, read from the templates.
  struct TemplateInfo {
    std::string path;
    int32_t levelIndex;
    std::string levelId;
  };
  const std::vector<TemplateInfo>& AllLevelInterfaces();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<TemplateInfo> m_templates;
  bool m_templatesRead = false;
  std::map<int32_t, engine::Ref<LevelInterface>> m_instantiatedInterfacesByIndex;
  std::map<std::string, engine::Ref<LevelInterface>> m_instantiatedInterfacesById;
};

}  // namespace neatly
