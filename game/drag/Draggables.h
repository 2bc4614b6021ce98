#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/drag/DragTypes.h"
#include "game/drag/DraggablesBase.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
}  // namespace engine

namespace neatly {

class LevelObject;
class SolutionSets;

// The draggable group that decides when its objects are in the right places: it filters target entries,
// keeps the solutions every placed object agrees on, places objects and reports the group solved when all
// of them share exactly one solution.
class Draggables : public DraggablesBase {
 public:
  // The lock axes a group hands to its objects.
  using Axis = ::neatly::Axis;

  // Targets that count as occupied together.
  struct TargetGroup {
    std::vector<engine::Ref<engine::Collider2D>> targets;

    void Reflect(engine::FieldVisitor& v);
  };

  // Accepted arrangements: scene objects whose children are target colliders.
  std::vector<engine::Ref<engine::GameObject>> solutions;
  // Solutions still consistent with every object inside a target.
  std::vector<engine::Ref<engine::GameObject>> validSolutions;
  // The one solution all objects share once solved.
  std::vector<engine::Ref<engine::GameObject>> m_sharedSolutions;
  // The combined solution set the shared solution stands for, or -1 when the objects share it outright.
  int32_t m_sharedSolutionSet = -1;
  engine::Ref<SolutionSets> solutionSets;
  bool doDisableSolutions = false;
  bool matchAnyTarget = false;
  bool adjacentPlacement = false;
  std::vector<engine::Ref<engine::Collider2D>> anchorTargets;
  bool ignoreNestedTargets = false;
  engine::Ref<engine::Collider2D> detectableTargetsArea;
  bool disallowPlacementIfOverlappingUnplacedObjects = false;
  float disallowOverlapThreshhold = 0.0f;
  bool snapObjectsOnSolved = false;
  std::vector<TargetGroup> equivalentTargets;
  Axis lockAxis = Axis::None;
  engine::Ref<engine::BoxCollider2D> dragBounds;

  const char* TypeName() const override { return "Draggables"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Virtual operations added here ----

  // Marks the object placed when it may be placed; answers whether it was.
  virtual bool TryPlaceObject(DragObject& dragObject);
  // Runs after an object was placed; nothing here.
  virtual void DraggablesObjectPlaced(DragObject& dragObject) { (void)dragObject; }
  // The solutions holding one of the object's active targets that is also one of its own targets.
  virtual std::vector<engine::GameObject*> GetObjectActiveSolutions(const DragObject& dragObject) const;
  // Narrows validSolutions to those every committed object agrees on.
  virtual void ManageSolutions();
  // Re-evaluates IsSolved and SolutionId; true when the group is solved with a known solution.
  virtual bool UpdateSolvedCondition();
  // Every object placed, object sets satisfied and one shared solution.
  virtual bool CheckSolved();
  // The number of the shared solution: its solution set's index, or else its index in solutions.
  virtual int32_t GetSolutionId() const;

  // ---- Overrides ----

  void OnSolved() override;
  // Rebuilds allTargets and, with matchAnyTarget, hands them to every object again.
  void SetTargets() override;
  // Applies the entry filters before entering.
  void OnTargetEntered(DragObject& dragObject, engine::Collider2D& target) override;
  void OnTargetExited(DragObject& dragObject, engine::Collider2D& target) override;
  void OnPickupObject(DragObject& dragObject) override;
  void OnDropObject(DragObject& dragObject) override;
  void CheckObjectsPlacement(DragObject& dragObject) override;
  // A drop over one of the group's spots that did not place the object is refused: it says so.
  void AfterDropChecked(DragObject& dragObject) override;

  // ---- Objects and targets ----

  // Replaces the group's objects (handing them to the level afresh with clearAll).
  void SetNewDragObjects(const std::vector<LevelObject*>& levelObjects, bool clearAll);
  // Hands the group's lock axis, drag bounds and (with matchAnyTarget) targets to every object.
  void SetupObjects();
  // Under adjacent placement: enables only anchors and targets next to occupied ones.
  void ManageTargets(DragObject& dragObject);
  // The nearest enabled target no other object occupies, within the object's maxSnapDist; or nullptr.
  engine::Collider2D* NearestEmptyTarget(DragObject& dragObject) const;
  using DraggablesBase::GetOccupiedTargets;
  // The targets other objects hold (with their equivalent targets), as the object sees them.
  std::vector<engine::Collider2D*> GetOccupiedTargets(const DragObject& dragObject) const;
  // Some unplaced object's collider is in the way of the object or overlaps the target too deeply.
  bool TargetIsObstructed(DragObject& dragObject, engine::Collider2D& target) const;
  // What lies between the object and the target (or overlaps the object, without a body).
  std::vector<engine::Collider2D*> GetTargetObstacles(DragObject& dragObject,
                                                      engine::Collider2D& target) const;

  // ---- Solutions ----

  // Brings the object's activeSolutions in line with its targets; raises GameEvent_SolutionChanged.
  void ActiveSolutions(DragObject& dragObject);
  // Shows exactly the valid solutions' scene objects.
  void DisableSolutions();
  // The one solution the objects share (combined solution sets included), or nullopt; combinedSet, when
  // given, receives the index of the combined set that supplied it (-1 for none).
  std::optional<std::vector<engine::GameObject*>> GetSharedSolutions(const std::vector<DragObject*>& objects,
                                                                     int32_t* combinedSet = nullptr) const;
  // Every object set narrows the solutions down to exactly one.
  bool ObjectsSetsSatisfied() const;

  // ---- Listeners ----

  void ObjectSnapped(const GameEventData& data);
  void DependencyObjectPlaced(const GameEventData& data);
  void LevelConditionMet(const GameEventData& data);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // True when the solution is one of this group's solutions.
  bool IsGroupSolution(const engine::GameObject* solution) const;
};

}  // namespace neatly
