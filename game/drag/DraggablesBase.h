#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/IRef.h"
#include "game/drag/ITargetDelegate.h"
#include "game/levels/ObjectController.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace neatly {

class DragObject;
class ObjectSets;
struct GameEventData;

// A draggable group: owns target-seeking drag objects and the target groups they go into, works out
// which targets each object is inside as it is picked up, moved and dropped, and answers questions about
// targets and sibling objects. Placement is decided by subclasses.
class DraggablesBase : public ObjectController {
 public:
  std::vector<engine::Ref<DragObject>> dragObjects;
  engine::Ref<ObjectSets> objectSets;
  // Every target of the group, rebuilt by SetTargets.
  std::vector<engine::Ref<engine::Collider2D>> allTargets;
  std::vector<engine::Ref<engine::GameObject>> targetGroups;
  IRef<ITargetDelegate> targetDelegate;
  bool doPassiveDetection = false;
  bool checkAllTargetsOnDrop = false;

  const char* TypeName() const override { return "DraggablesBase"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Virtual operations (after ObjectController's) ----

  // Rebuilds allTargets from the target groups (objects tagged "Object" are not targets).
  virtual void SetTargets();
  // Enters the target unless the target delegate refuses.
  virtual void OnTargetEntered(DragObject& dragObject, engine::Collider2D& target);
  // Leaves the target.
  virtual void OnTargetExited(DragObject& dragObject, engine::Collider2D& target);
  virtual void OnPickupObject(DragObject& dragObject) { (void)dragObject; }
  virtual void OnDropObject(DragObject& dragObject) { (void)dragObject; }
  virtual void OnMoveObject(DragObject& dragObject) { (void)dragObject; }
  // Decides whether the object is placed; nothing here.
  virtual void CheckObjectsPlacement(DragObject& dragObject) { (void)dragObject; }
  // After a drop has been placed or not; nothing here.
  virtual void AfterDropChecked(DragObject& dragObject) { (void)dragObject; }

  // ---- Detection ----

  void SetDoPassiveDetection(bool value) { doPassiveDetection = value; }
  // The detection step: enters the targets the object is now in and exits the ones it left.
  void UpdateActiveTargets(DragObject& dragObject);
  // Runs the detection step for every object, clearing its targets first when asked.
  void CheckObjectsTargets(bool flush);
  // Listener of GameEvent_LevelTransitionInComplete: detects objects authored inside their targets.
  void CheckInitialObjectsTargets(const GameEventData& data);

  // ---- Targets and siblings ----

  // The group's targets whose position lies inside the area, in allTargets order; none without an area.
  std::vector<engine::Collider2D*> GetTargetsInArea(const engine::Collider2D* area) const;
  // Every active target of every object, each once.
  std::vector<engine::Collider2D*> GetOccupiedTargets() const;
  // The first target group that holds the target, or nullptr.
  engine::GameObject* GetTargetGroupForTarget(const engine::Collider2D* target) const;
  // Every collider on the group object and below it, inactive ones included.
  static std::vector<engine::Collider2D*> GetTargetsInGroup(const engine::GameObject* group);
  // The other colliders of the target's group (none for a target in no group).
  std::vector<engine::Collider2D*> GetSiblingTargets(const engine::Collider2D* target) const;
  // Objects with an active target inside the group, listed once per such target.
  std::vector<DragObject*> ObjectsInTargetGroup(const engine::GameObject* group) const;
  // The object's siblings (its object sets, or else the other children of its parent), each once.
  std::vector<DragObject*> GetSiblingObjects(const DragObject& dragObject, bool inTargetOnly) const;
  // Some sibling has an active target.
  bool HasSiblingObjectInTarget(const DragObject& dragObject) const;
  // Some sibling with an active target has one among the colliders of the target's group.
  bool HasSiblingInTargetGroup(const DragObject& dragObject, const engine::Collider2D* target) const;

  // ---- Listeners ----

  void ObjectPickedUp(const GameEventData& data);
  void ObjectIsMoving(const GameEventData& data);
  void ObjectDropped(const GameEventData& data);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The event's object when it is one of this group's drag objects, else nullptr.
  DragObject* GroupObject(const GameEventData& data) const;
  // The target delegate, or nullptr when none is set.
  ITargetDelegate* TargetDelegate() const { return targetDelegate.I(); }
  // The live drag objects of the group, in list order.
  std::vector<DragObject*> Objects() const;
  // True when the group lies under the event's level interface.
  bool IsUnderEventLevel(const GameEventData& data) const;
};

}  // namespace neatly
