#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Transform;
}  // namespace engine

namespace neatly {

class Interlude;
class LevelObject;
class LevelRandomizer;
class ObjectController;
struct GameEventData;

// The root of a loaded level: its objects and controllers, its win condition and solution id, its box skin.
class Level : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ObjectController>> objectControllers;
  std::vector<engine::Ref<LevelObject>> allLevelObjects;
  std::vector<engine::Ref<Interlude>> interludes;
  bool interactable = true;
  bool conditionMet = false;
  int32_t m_levelObjectIndex = 0;
  engine::Ref<LevelRandomizer> m_randomizer;
  bool m_levelComplete = false;
  bool IsRandomized = false;
  float CollisionGridCellSize = 0.5f;
  std::string solvedSolutionId;
  bool hintUsed = false;
  engine::Ref<engine::SpriteRenderer> m_boxSprite;
  std::vector<std::shared_ptr<engine::Sprite>> skinBoxSkins;
  std::vector<engine::Vector2> skinBoxSize;
  std::vector<engine::Vector2> skinBoxPos;
  std::vector<engine::Ref<LevelObject>> unPlaceLevelObjects;
  // Id of the running hint tween (0 when none).
  int32_t m_hintTweenId = 0;

  const char* TypeName() const override { return "Level"; }
  void Reflect(engine::FieldVisitor& v) override;

  virtual bool ContinueToNextLevelOnComplete() const { return true; }
  virtual bool IsTransitioning() const { return false; }
  virtual bool HintUsed() const { return hintUsed; }
  // Finds the randomizer and interludes, randomizes when seeded, applies the selected box skin.
  virtual void Init(int32_t randomSeed);
  // Registers objects (once each), optionally giving each a depth one step nearer than the last.
  virtual void SetupLevelObjects(const std::vector<LevelObject*>& objects, bool clear, bool sortObjects);
  void RegisterObjectController(ObjectController* controller);
  // The win check for a solved controller of this level.
  virtual bool CheckWinCondition(const GameEventData& data);
  // True unless an active, non-bypassed interlude has not ended.
  bool InterludesCompleted() const;
  // Marks the level complete and stops its objects (those not kept alive).
  void LevelCompleted();
  // Moves a random unplaced object that has a free target towards it.
  virtual void SetLevelHintTaken();
  // Some unplaced object has somewhere a hint would show it going.
  bool HasHintToShow();
  // The object's own free target, else the first its controllers show; nullptr when there is none.
  engine::Transform* HintTargetOf(LevelObject& object);
  void SetLevelHint() { SetLevelHintTaken(); }
  // Switches the polygon colliders of the level's objects on or off.
  void SetGameState(bool state);

  bool Solved() const { return !solvedSolutionId.empty(); }
  bool Completed() const { return m_levelComplete; }
  bool Skipped() const { return m_levelComplete && solvedSolutionId.empty(); }
  int32_t RandomSeed() const;
  // The solution id for a solved controller (the first one found sticks).
  std::string GetSolutionId(ObjectController* solvedController);

 private:
  void ApplyBoxSkin();
};

}  // namespace neatly
