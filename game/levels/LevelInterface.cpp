/*
 * Represents one level in the scene, and loads, unloads and completes it. LoadLevel instantiates
 * the level template below this object and listens for solved controllers; CheckWinCondition
 * passes these to the Level, announces a win and calls CompleteLevel, which hands over to
 * LevelManager once the interludes allow it. Level is null before loading and after UnloadLevel,
 * so the accessors fall back to defaults or to the save record. m_subscribed keeps listener
 * registration and removal paired.
 */
#include "game/levels/LevelInterface.h"

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/levels/GameCanvasManager.h"
#include "game/levels/Interlude.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"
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
  v("UnlockedIcon", UnlockedIcon);
  v("m_completeIcon", m_completeIcon);
}

std::string LevelInterface::LevelIdFromName(const std::string& name) {
  std::string id = name;
  for (const std::string cut : {"(Clone)", " Interface"}) {
    // Repeats until no copy of the text is left: "Level4 Interface(Clone)" first becomes "Level4
    // Interface", then "Level4".
    for (size_t at = id.find(cut); at != std::string::npos; at = id.find(cut)) id.erase(at, cut.size());
  }
  const char* space = " \t\r\n";
  size_t first = id.find_first_not_of(space);
  if (first == std::string::npos) return "";
  size_t last = id.find_last_not_of(space);
  return id.substr(first, last - first + 1);
}

std::string LevelInterface::LevelId() const {
  // The save record is looked up by this id, so renaming the scene object detaches the level from
  // its saved progress.
  return LevelIdFromName(gameObject().GetName());
}

bool LevelInterface::interactable() const {
  if (!Level) return false;
  return Level->interactable && GameManager::Instance && GameManager::Instance->IsPlayingState();
}

bool LevelInterface::IsTransitioning() const {
  if (m_transitionTweenId > 0) return true;
  return Level && Level->IsTransitioning();
}

bool LevelInterface::Solved() const {
  return Level && !Level->solvedSolutionId.empty();
}

bool LevelInterface::HintUsed() const {
  if (Level) return Level->HintUsed();
  LevelCompletionData* record = GetLevelCompletionData();
  return record && record->hintUsed;
}

int32_t LevelInterface::RandomSeed() const {
  return Level ? Level->RandomSeed() : -1;
}

engine::Transform* LevelInterface::LevelTransform() const {
  return Level ? &Level->transform() : nullptr;
}

std::vector<engine::Ref<LevelObject>> LevelInterface::allLevelObjects() const {
  return Level ? Level->allLevelObjects : std::vector<engine::Ref<LevelObject>>{};
}

float LevelInterface::CollisionGridCellSize() const {
  // 0.5 repeats the default in Level, so an interface with no level loaded reports the same size
  // as an unconfigured level.
  return Level ? Level->CollisionGridCellSize : 0.5f;
}

LevelCompletionData* LevelInterface::GetLevelCompletionData() const {
  SaveSystem* save = SaveSystem::Instance.Get();
  // Null when there is no save system or its data is absent; the callers here read that as no hint
  // used and no solutions found.
  if (!save || !save->data) return nullptr;
  return save->data->GetLevelCompletionData(LevelId());
}

int32_t LevelInterface::SolutionsFoundCount() const {
  LevelCompletionData* record = GetLevelCompletionData();
  return record ? static_cast<int32_t>(record->solutions.size()) : 0;
}

engine::Task<Level*> LevelInterface::LoadLevel(bool) {
  engine::Log::Info("AddressablesKey path >>>>>>>> " + assetsKey);
  std::string error;
  auto tpl = engine::Resources::LoadTemplate(LEVELS_PATH + assetsKey, error);
  if (!tpl) throw std::runtime_error("LoadLevel " + LevelId() + ": " + error);
  engine::GameObject* root = engine::Instantiate(*tpl, &transform(), &error);
  ::neatly::Level* level = root ? root->GetComponent<::neatly::Level>() : nullptr;
  // An instance without a Level is destroyed again, so the failed load leaves no stray object
  // behind. The Level member is assigned only after this check has passed.
  if (!level) {
    if (root) engine::Destroy(root);
    throw std::runtime_error("LoadLevel " + LevelId() + ": " + tpl->path() + " has no Level on its root");
  }
  Level = level;
  if (GameCanvasManager::Instance) GameCanvasManager::Instance->UpdateGameBg(levelColor);
  SetActive(true);
  // The flag keeps a repeated load from registering the listener twice.
  if (!m_subscribed) {
    GameEventManager::AddEventListener<GameEvent_ObjectControllerSolved>(this,
                                                                         &LevelInterface::CheckWinCondition);
    m_subscribed = true;
  }
  co_return level;
}

void LevelInterface::SetActive(bool active) {
  gameObject().SetActive(active);
  if (Level) Level->gameObject().SetActive(active);
}

void LevelInterface::SetInteractable(bool value) {
  if (Level) Level->interactable = value;
}

void LevelInterface::RegisterObjectController(ObjectController* controller) {
  if (Level) Level->RegisterObjectController(controller);
}

void LevelInterface::SetupLevelObjects(const std::vector<LevelObject*>& objects, bool clear, bool sort) {
  if (Level) Level->SetupLevelObjects(objects, clear, sort);
}

void LevelInterface::UnloadLevel() {
  if (m_subscribed) {
    GameEventManager::RemoveEventListener<GameEvent_ObjectControllerSolved>(
        this, &LevelInterface::CheckWinCondition);
    m_subscribed = false;
  }
  if (Level) {
    engine::GameObject& root = Level->gameObject();
    // Switch the old level off now rather than at the end of the frame: its randomizer hands the shared
    // generator back before a reset reseeds it, and its objects stop listening at once.
    root.SetActive(false);
    // Once detached, the old root is no longer below this object while it waits for destruction at
    // the end of the frame.
    root.transform().SetParent(nullptr, false);
    engine::Destroy(&root);
  }
  Level = nullptr;
}

void LevelInterface::OnDestroy() {
  // Covers an interface destroyed without UnloadLevel, which would leave its listener registered.
  if (!m_subscribed) return;
  GameEventManager::RemoveEventListener<GameEvent_ObjectControllerSolved>(this,
                                                                          &LevelInterface::CheckWinCondition);
  m_subscribed = false;
}

void LevelInterface::Destroy() {
  // Runs before SetActive, so Level is already null there and just this object is switched off.
  UnloadLevel();
  m_transitionTweenId = 0;
  SetActive(false);
}

void LevelInterface::Restart() {
  // Cancels tweens across the game, not just this level's, which includes the delayed calls of
  // pending interludes. Loading the level again is left to the caller.
  engine::Tween::CancelAll();
  UnloadLevel();
}

void LevelInterface::CheckWinCondition(const GameEventData& data) {
  engine::Log::Info("[LevelInterface] >>>>>>>>> CheckWinCondition <<<<<<<<<<<<<<<<");
  if (!Level || !Level->CheckWinCondition(data)) return;
  // Raised before CompleteLevel because interludes may be waiting for this event. While one of
  // them still has to finish, the call below completes nothing, and EndInterludeEvent calls
  // CompleteLevel again when the interlude has doCompleteLevel set.
  GameEventManager::AddGameEvent<GameEvent_LevelConditionMet>(Level_GameEvent::EventData(this, ""));
  CompleteLevel();
}

void LevelInterface::CompleteLevel() {
  engine::Log::Info("[LevelInterface] >>>>>>>>> CompleteLevel <<<<<<<<<<<<<<<<");
  // An interlude that ends after a skip finishes its own part, not the level a second time.
  if (Level && Level->Completed()) return;
  if (Level && Level->InterludesCompleted() && LevelManager::Instance)
    LevelManager::Instance->LevelComplete(this, Level->solvedSolutionId);
}

void LevelInterface::SkipLevel() {
  if (!Level || Level->Completed()) return;
  // Bypassing them makes InterludesCompleted return true at once. On an unsolved level the
  // solution id passed on is empty, which is how Level::Skipped tells a skip from a win.
  for (const auto& interlude : Level->interludes)
    if (interlude) interlude->Bypass = true;
  CompleteLevel();
}

}  // namespace neatly
