#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenId.h"

namespace neatly {

struct GameEventData;
class LevelInterface;
class LevelObject;

// Picks a level object by direction instead of by touch: from the pointer it finds the nearest selectable
// object in a direction or along an axis, or steps through the selection group of the object nearest the
// pointer, and keeps the pick as its current selection, pausing between picks.
class ObjectSelector : public engine::Behaviour {
 public:
  // Length below which a direction or an offset counts as zero.
  static constexpr float MIN_LENGTH = 0.00001f;

  // The level whose objects are selectable; set when the active level's transition-in completes.
  engine::Ref<LevelInterface> currentLevel;
  // Pause after each selection, in seconds.
  float selectCooldownTime = 1.0f;
  // A selection happened less than selectCooldownTime ago.
  bool selectCooldown = false;
  // Minimum cosine between the requested direction and the direction to a candidate.
  float dotThreshhold = 0.15f;
  // The current selection.
  engine::Ref<LevelObject> m_selectedObject;
  // Direction input; either one non-zero asks for a selection in that direction.
  float AxisHorizontal = 0.0f;
  float AxisVertical = 0.0f;
  // The delayed call that ends the cooldown (0 when none ran yet).
  engine::TweenId m_selectCooldownCall = 0;

  const char* TypeName() const override { return "ObjectSelector"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Finds and selects an object in direction: through the pointer's selection group, by direction, or
  // along the axis.
  void SelectObject(engine::Vector2 direction);
  // Makes obj the selection and starts the cooldown when there is one.
  void OnObjectSelected(LevelObject* obj);
  // The current level's object whose position is nearest the pointer, filtered or not; nullptr for none.
  LevelObject* ClosestObjectToCursor() const;
  // The selectable object with the best distance-over-cosine score in direction; nullptr for none.
  LevelObject* GetClosestObjectInDirection(engine::Vector2 direction) const;
  // The selectable object ahead in direction that is nearest along the axis; nullptr for none.
  LevelObject* GetClosestObjectAlongAxis(engine::Vector2 direction) const;
  // The current level's objects that may be selected now, in level order.
  std::vector<LevelObject*> FilterSelectableObjects() const;
  // Transition-in listener: the active level becomes the current level.
  void LevelTransitionInComplete(const GameEventData& data);

  // The arrow keys as axis values: right minus left, up minus down (the developer keys' selector input).
  static engine::Vector2 ReadArrowKeys();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // True while a level is being played and the selector may pick.
  bool CanSelect() const;
  bool m_subscribed = false;
};

}  // namespace neatly
