#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/persistence/ISavedLevel.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace neatly {

struct LevelCompletionData;
struct GameEventData;
class Level;
class LevelObject;
class ObjectController;

// The lasting handle of one level: loads and unloads its content, relays the win check, and answers what
// the level list and the save file ask about the level.
class LevelInterface : public engine::Behaviour, public ISavedLevel {
 public:
  // Folder of the level templates under assets/.
  static constexpr const char* LEVELS_PATH = "Levels/";

  int32_t LevelIndex = 0;
  std::string assetsKey;
  engine::Color levelColor = engine::Color::white();
  int32_t SolutionCount = 0;
  bool CancelTransition = false;
  bool CompleteSilently = false;
  bool TransitionSilently = false;
  bool IsRandomizable = false;
  std::shared_ptr<engine::Sprite> UnlockedIcon;
  std::shared_ptr<engine::Sprite> m_completeIcon;
  engine::Ref<::neatly::Level> Level;
  int32_t m_transitionTweenId = 0;

  const char* TypeName() const override { return "LevelInterface"; }
  // Stops listening for solved controllers: the bus outlives the interface.
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The object's name without "(Clone)" and " Interface", trimmed: the key of the level's save record.
  std::string LevelId() const override;
  // Derives a level id from any object or template name.
  static std::string LevelIdFromName(const std::string& name);
  bool AreAssestsLoaded() const { return static_cast<bool>(Level); }
  // A level is loaded, it is interactive and the game is playing.
  bool interactable() const;
  bool IsTransitioning() const;
  // True when a level is loaded and it has found a solution.
  bool Solved() const override;
  // The loaded level's hint flag, or the saved one.
  bool HintUsed() const override;
  int32_t NumSolutions() const override { return SolutionCount; }
  int32_t RandomSeed() const;
  engine::Transform* LevelTransform() const;
  std::vector<engine::Ref<LevelObject>> allLevelObjects() const;
  float CollisionGridCellSize() const;
  // The save record of this level, or nullptr.
  LevelCompletionData* GetLevelCompletionData() const;
  // True once the level has a save record (it was reached or unlocked).
  bool IsUnlockedOnLevelSelect() const { return GetLevelCompletionData() != nullptr; }
  // Number of distinct solutions recorded.
  int32_t SolutionsFoundCount() const;

  // Loads a fresh copy of "Levels/" + assetsKey under this interface; complete when returned.
  engine::Task<::neatly::Level*> LoadLevel(bool forceReload);
  // Shows or hides the interface and its loaded level.
  void SetActive(bool active);
  void SetInteractable(bool value);
  void RegisterObjectController(ObjectController* controller);
  void SetupLevelObjects(const std::vector<LevelObject*>& objects, bool clear, bool sort);
  // Unloads the level and deactivates the interface.
  void Destroy();
  // Unloads the level (cancelling every tween) and keeps the interface active.
  void Restart();
  // Listener of solved controllers: raises condition-met and completes when the level is won.
  void CheckWinCondition(const GameEventData& data);
  // Completes the level unless an interlude holds it back; a level completes once.
  void CompleteLevel();
  // The skip reward: completes the level now with the solution it has so far. The scripted moments of a win
  // that did not happen (interludes not yet started, or still playing) no longer hold it back.
  void SkipLevel();

 private:
  void UnloadLevel();
  bool m_subscribed = false;
};

}  // namespace neatly
