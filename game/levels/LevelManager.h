#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/ExecutionOrder.h"
#include "game/persistence/ISavedLevel.h"

namespace engine {
class Text;
}

namespace neatly {

class LevelInterface;

// Owns the list of levels and the one being played: starts, completes, resets and stops levels and times
// them.
class LevelManager : public engine::Behaviour, public ISavedLevelList {
 public:
  static inline engine::Ref<LevelManager> Instance;

  int32_t RandomSeed = -1;
  int32_t levelIndex = 0;
  // Resource paths of the level-interface templates, one per level, in authored order.
  std::vector<std::string> LevelInterfaces;
  engine::Ref<LevelInterface> ActiveLevelInterface;
  engine::Ref<engine::Text> gameLevelTex;
  float curLevelTimer = 0.0f;
  bool levelSwitch = false;

  const char* TypeName() const override { return "LevelManager"; }
  void Reflect(engine::FieldVisitor& v) override;
  int ExecutionOrder() const override { return ExecutionOrder::LEVEL_MANAGER; }

  // True while a level is being played.
  bool Active() const { return static_cast<bool>(ActiveLevelInterface); }
  // Starts level startLevelIndex (0 or below: the current number again); complete when returned.
  engine::Task<> StartLevel(int32_t startLevelIndex, bool forceReload, int32_t randomSeed);
  engine::Task<> SetActiveLevel(int32_t levelIndex, bool forceReload, int32_t randomSeed);
  engine::Task<> OnLevelInitComplete(LevelInterface* levelInterface);
  // Records, saves and announces the completed level, then hands its time to the level-complete panel.
  void LevelComplete(LevelInterface* levelInterface, const std::string& solutionId);
  // Moves on to the next level number.
  void NextLevel();
  // Reloads the active level with the seed it was played with.
  void ResetLevel();
  // Saves and unloads the active level.
  void StopGame();
  void ReturnToTitleMenu() { StopGame(); }

  // True when a level interface template of that number is listed.
  bool HasLevel(int32_t number);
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
  // Level 0's interface for a fresh save record, or nullptr when no template has number 0.
  ISavedLevel* FirstSavedLevel() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Task<> NextLevelRoutine();
  engine::Task<> ResetLevelRoutine();

  std::vector<TemplateInfo> m_templates;
  bool m_templatesRead = false;
  std::map<int32_t, engine::Ref<LevelInterface>> m_instantiatedInterfacesByIndex;
  std::map<std::string, engine::Ref<LevelInterface>> m_instantiatedInterfacesById;
};

}  // namespace neatly
