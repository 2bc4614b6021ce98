/*
 * Turns a level number into a running level, and a win into saved progress. Start, NextLevel and
 * ResetLevel all go through StartLevel, which settles levelIndex, and then SetActiveLevel, which
 * clears the old level, loads and initialises the new one and ends in OnLevelInitComplete, where
 * timing begins. LevelComplete pays, saves and raises the events. These steps share
 * ActiveLevelInterface, levelIndex, curLevelTimer and levelSwitch. Interfaces are instantiated on
 * demand from the template list and cached, so unloading a level leaves its interface ready for
 * reuse.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelReward.h"
#include "game/persistence/GameDataManager.h"
#include "game/persistence/SaveSystem.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelManager)

void LevelManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  // The authored fields are visited here; levelIndex, the timer and the caches are run-time state
  // and start from their header defaults.
  v("LevelInterfaces", LevelInterfaces);
  v("gameLevelTex", gameLevelTex);
}

void LevelManager::Awake() {
  // The first manager to wake keeps both instance pointers; a later one leaves them alone while
  // the first is alive.
  if (!Instance) {
    Instance = this;
    ISavedLevelList::Instance = this;
  }
}

ISavedLevel* LevelManager::FirstSavedLevel() {
  // HasLevel is asked first because GetLevelInterface logs a warning for a number that no template
  // has.
  return HasLevel(0) ? GetLevelInterface(0) : nullptr;
}

void LevelManager::Start() {
  // Desktop convenience: `--level N` plays that level straight after start-up.
  int32_t asked = engine::App::Options().level;
  if (asked <= 0) return;
  if (!HasLevel(asked)) {
    int32_t highest = 0;
    for (const TemplateInfo& t : AllLevelInterfaces()) highest = std::max(highest, t.levelIndex);
    engine::Log::Error("--level " + std::to_string(asked) + ": there is no such level (the levels are 1 to " +
                       std::to_string(highest) + ")");
    engine::App::QuitWithError(2);
    return;
  }
  StartLevel(asked, false, -1);
}

void LevelManager::Update() {
  // levelSwitch is set by OnLevelInitComplete and cleared by LevelComplete, so the time after a
  // win is not counted.
  if (levelSwitch) curLevelTimer += engine::Time::deltaTime;
  // Development shortcut; players get hints through the hint button.
  if (engine::App::Options().dev && engine::Input::GetKeyDown(engine::Key::H) && Active() &&
      ActiveLevelInterface->Level)
    ActiveLevelInterface->Level->SetLevelHint();
}

engine::Task<> LevelManager::StartLevel(int32_t startLevelIndex, bool forceReload, int32_t randomSeed) {
  engine::Log::Info("StartLevel >>>>>>>>>>> ");
  if (GameManager::Instance) GameManager::Instance->SetPlayingState(true);
  RandomSeed = randomSeed;
  // A request of 0 or below keeps the stored number: with levelIndex at 3, StartLevel(0, ...)
  // plays level 3 again. A negative stored number is raised to 0.
  if (startLevelIndex >= 1)
    levelIndex = startLevelIndex;
  else if (levelIndex < 0)
    levelIndex = 0;
  if (gameLevelTex) gameLevelTex->SetText("LEVEL " + std::to_string(levelIndex));
  co_await SetActiveLevel(levelIndex, forceReload, randomSeed);
}

engine::Task<> LevelManager::SetActiveLevel(int32_t number, bool forceReload, int32_t randomSeed) {
  engine::Log::Info("SetActiveLevel >>>>>>>>>>> ");
  // Asking for the level that is already active does nothing. ResetLevelRoutine passes forceReload
  // to get past this test.
  if (!forceReload && ActiveLevelInterface && ActiveLevelInterface->LevelIndex == number) co_return;
  bool known = false;
  for (const TemplateInfo& t : AllLevelInterfaces())
    if (t.levelIndex == number) {
      known = true;
      break;
    }
  if (!known) {
    // A number without a template ends play instead of raising an error: the active level, if
    // there is one, is saved and unloaded.
    StopGame();
    co_return;
  }
  LevelInterface* instance = GetLevelInterface(number);
  // The number is listed, so null means that its template failed to load or instantiate, or has no
  // LevelInterface. Throwing here, before the old level is destroyed, leaves that level up.
  if (!instance)
    throw std::runtime_error("SetActiveLevel: level " + std::to_string(number) + " could not be made");
  // A level started while another one is still up takes its place: the old room goes first, or its
  // furniture and objects would stay in the scene and knock the new level's objects about.
  if (ActiveLevelInterface && (ActiveLevelInterface.Get() != instance || ActiveLevelInterface->Level)) {
    // A reset does not come through here: Restart has already emptied Level on the same interface,
    // so both halves of the test are false and the interface stays active.
    ActiveLevelInterface->Destroy();
    ActiveLevelInterface = nullptr;
  }
  Level* level = co_await instance->LoadLevel(forceReload);
  // Set before Init, because ObjectController::FindLevel looks the level up through
  // ActiveLevelInterface.
  ActiveLevelInterface = instance;
  instance->SetActive(true);
  level->Init(randomSeed);
  co_await OnLevelInitComplete(instance);
}

engine::Task<> LevelManager::OnLevelInitComplete(LevelInterface* levelInterface) {
  if (ActiveLevelInterface) {
    ActiveLevelInterface->SetInteractable(false);
    engine::Log::Info(">>>>>>>>>>>>>>> OnLevelInit <<<<<<<<<<<<<<<<");
    ActiveLevelInterface->SetInteractable(true);
  }
  // This updates the save data without calling SaveGame; LevelComplete and StopGame do both.
  if (SaveSystem::Instance && SaveSystem::Instance->data)
    SaveSystem::Instance->data->SaveLevelData(levelInterface, "");
  engine::Log::Info("Initialized Level: " + levelInterface->LevelId());
  // Zeroed after loading, so load time is not counted, even when a reset in mid-play left
  // levelSwitch on.
  curLevelTimer = 0.0f;
  levelSwitch = true;
  co_return;
}

void LevelManager::LevelComplete(LevelInterface* levelInterface, const std::string& solutionId) {
  engine::Log::Info(">>>>>>>>>>>>>>> LevelComplete <<<<<<<<<<<<<<<<");
  levelInterface->SetInteractable(false);
  if (levelInterface->Level) levelInterface->Level->LevelCompleted();
  // The reward is drawn and credited the moment the level is won, and the economy file reaches the disk
  // before the save file does: a kill at any moment never leaves a solved level without its finished flag
  // and coins. The panel only animates the count.
  int32_t reward = LevelReward::CoinsForTime(curLevelTimer);
  // The one drawn amount is used both here and in the rewarded event below. CoinsForTime is
  // random, so a second call could show the player a different sum from the one credited: a 45 s
  // win may draw anything from 100 to 119.
  if (GameDataManager* data = GameDataManager::Instance.Get()) {
    data->storageGameData.LevelSetUnlock(levelInterface->LevelIndex);
    data->storageGameData.EditCoins(reward);
    data->SaveGameData();
  }
  if (SaveSystem::Instance && SaveSystem::Instance->data) {
    SaveSystem::Instance->data->SaveLevelData(levelInterface, solutionId);
    SaveSystem::Instance->SaveGame();
  }
  // Raised after both saves, so a listener finds the win already recorded.
  GameEventManager::AddGameEvent<GameEvent_LevelComplete>(
      Level_GameEvent::EventData(levelInterface, solutionId));
  // Stops the clock but keeps its value, which the log line and the rewarded event still read.
  levelSwitch = false;
  engine::Log::Info("Level " + levelInterface->LevelId() + " completed in " + std::to_string(curLevelTimer) +
                    " s");
  GameEventManager::AddGameEvent<GameEvent_LevelRewarded>(
      GameEvent_LevelRewarded::EventData(levelInterface, curLevelTimer, reward));
}

void LevelManager::NextLevel() {
  NextLevelRoutine();
}

engine::Task<> LevelManager::NextLevelRoutine() {
  // Leaving level 3 makes levelIndex 4, stores 3 in curLevelIndex and starts level 4. The old
  // level is destroyed and the reference cleared first, so SetActiveLevel finds nothing to
  // replace.
  levelIndex += 1;
  if (ActiveLevelInterface) ActiveLevelInterface->Destroy();
  ActiveLevelInterface = nullptr;
  if (GameDataManager::Instance) GameDataManager::Instance->storageGameData.curLevelIndex = levelIndex - 1;
  co_await StartLevel(levelIndex, false, -1);
}

void LevelManager::ResetLevel() {
  ResetLevelRoutine();
}

engine::Task<> LevelManager::ResetLevelRoutine() {
  if (!ActiveLevelInterface) co_return;
  // The seed is read while the level is still loaded, since Restart unloads it. Passing it to
  // StartLevel lets the reloaded level repeat the same random draws.
  int32_t seed = ActiveLevelInterface->RandomSeed();
  ActiveLevelInterface->Restart();
  co_await StartLevel(levelIndex, true, seed);
  // Raised after the awaited start, when the level has been loaded and initialised again.
  GameEventManager::AddGameEvent<GameEvent_LevelReset>(Level_GameEvent::EventData(ActiveLevelInterface, ""));
}

void LevelManager::StopGame() {
  if (!ActiveLevelInterface) return;
  if (SaveSystem::Instance && SaveSystem::Instance->data) {
    // Saved before Destroy, because the interface answers questions such as Solved from the loaded
    // level.
    SaveSystem::Instance->data->SaveLevelData(ActiveLevelInterface.Get(), "");
    SaveSystem::Instance->SaveGame();
  }
  ActiveLevelInterface->Destroy();
  ActiveLevelInterface = nullptr;
  levelIndex = 0;
}

const std::vector<LevelManager::TemplateInfo>& LevelManager::AllLevelInterfaces() {
  if (m_templatesRead) return m_templates;
  // Set before the loop, so the templates are read once even if some fail, and later changes to
  // LevelInterfaces have no effect. The list then stays unchanged, which keeps references and
  // pointers into it valid.
  m_templatesRead = true;
  for (const std::string& path : LevelInterfaces) {
    std::string error;
    auto tpl = engine::Resources::LoadTemplate(path, error);
    if (!tpl) {
      engine::Log::Error("LevelManager: level interface template skipped: " + error);
      continue;
    }
    // The number is read from the template's data, so listing the levels instantiates none of
    // them. A template without an integer number is logged and skipped, and the rest still load.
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

bool LevelManager::HasLevel(int32_t number) {
  for (const TemplateInfo& t : AllLevelInterfaces())
    if (t.levelIndex == number) return true;
  return false;
}

LevelInterface* LevelManager::GetLevelInterface(int32_t number) {
  auto cached = m_instantiatedInterfacesByIndex.find(number);
  // A cached reference is empty once its object has been destroyed; the interface is then made
  // again below.
  if (cached != m_instantiatedInterfacesByIndex.end() && cached->second) return cached->second.Get();

  // Points into m_templates. If two templates share a number, the first in authored order is used.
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
    // An instance without the component is of no use to the cache, so it is removed from the scene
    // again.
    if (instance) engine::Destroy(instance);
    return nullptr;
  }
  // Kept inactive until SetActiveLevel has loaded its content and switches it on.
  instance->SetActive(false);
  m_instantiatedInterfacesByIndex[number] = levelInterface;
  // The number map is overwritten but an existing id entry is kept. If that entry is empty, the
  // lookup by id falls through to the templates and reaches the new interface by number.
  m_instantiatedInterfacesById.try_emplace(levelInterface->LevelId(), levelInterface);
  return levelInterface;
}

LevelInterface* LevelManager::GetLevelInterface(const std::string& id) {
  auto cached = m_instantiatedInterfacesById.find(id);
  if (cached != m_instantiatedInterfacesById.end() && cached->second) return cached->second.Get();
  // The template ids come from LevelIdFromName on the root name, so an id can be resolved before
  // its interface exists.
  for (const TemplateInfo& t : AllLevelInterfaces())
    if (t.levelId == id) return GetLevelInterface(t.levelIndex);
  return nullptr;
}

}  // namespace neatly
