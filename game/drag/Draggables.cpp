/*
 * Runs a group of drag objects against shared targets and decides when the group is solved.
 * Entering a target passes the filters in OnTargetEntered; the targets an object is in determine
 * its activeSolutions, and ManageSolutions narrows validSolutions to those that still fit all such
 * objects. CheckObjectsPlacement then places the object and tests the whole group. The group is
 * solved when every object is placed and exactly one solution is shared, or a combined solution
 * set stands in for it.
 */
#include "game/drag/Draggables.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Helpers.h"
#include "game/drag/DragObject.h"
#include "game/drag/ObjectSets.h"
#include "game/drag/SolutionSets.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Draggables)

namespace {

// Rotations come back from quaternions with float noise; an authored 90° target reads 89.99999° and an
// unturned one may read 359.9999°, so angles are compared around the circle.
constexpr float ANGLE_TOLERANCE = 1e-3f;
// A cast shorter than this is only an overlap test.
constexpr float MIN_CAST_DISTANCE = 0.00001f;

// A null item is never held, so an empty reference in the list cannot match it.
template <typename T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return item &&
         std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}

template <typename T>
bool Holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps the order of first insertion and ignores null, which makes the result lists usable as
// small ordered sets.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && !Holds(list, item)) list.push_back(item);
}

engine::Vector2 Flat(engine::Vector3 v) {
  return {v.x, v.y};
}

}  // namespace

void Draggables::TargetGroup::Reflect(engine::FieldVisitor& v) {
  v("targets", targets);
}

void Draggables::Reflect(engine::FieldVisitor& v) {
  DraggablesBase::Reflect(v);
  v("solutions", solutions);
  v("solutionSets", solutionSets);
  v("doDisableSolutions", doDisableSolutions);
  v("matchAnyTarget", matchAnyTarget);
  v("adjacentPlacement", adjacentPlacement);
  v("anchorTargets", anchorTargets);
  v("ignoreNestedTargets", ignoreNestedTargets);
  v("detectableTargetsArea", detectableTargetsArea);
  v("disallowPlacementIfOverlappingUnplacedObjects", disallowPlacementIfOverlappingUnplacedObjects);
  v("disallowOverlapThreshhold", disallowOverlapThreshhold);
  v("snapObjectsOnSolved", snapObjectsOnSolved);
  v("equivalentTargets", equivalentTargets);
  v("lockAxis", lockAxis);
  v("dragBounds", dragBounds);
}

// ---- Life cycle ----

void Draggables::Start() {
  DraggablesBase::Start();
  SetupObjects();
  // Without authored solutions each target group serves as a solution of its own.
  if (solutions.empty()) solutions = targetGroups;
}

void Draggables::OnEnable() {
  DraggablesBase::OnEnable();
  GameEventManager::AddEventListener<GameEvent_ObjectSnapped>(this, &Draggables::ObjectSnapped);
  GameEventManager::AddEventListener<GameEvent_ObjectDependencyPlaced>(this,
                                                                       &Draggables::DependencyObjectPlaced);
  GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(this, &Draggables::LevelConditionMet);
}

void Draggables::OnDisable() {
  DraggablesBase::OnDisable();
  GameEventManager::RemoveEventListener<GameEvent_ObjectSnapped>(this, &Draggables::ObjectSnapped);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDependencyPlaced>(
      this, &Draggables::DependencyObjectPlaced);
  GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(this, &Draggables::LevelConditionMet);
}

// ---- Objects and targets ----

void Draggables::SetNewDragObjects(const std::vector<LevelObject*>& levelObjects, bool clearAll) {
  // Null entries and level objects without a DragObject component are left out here, while
  // SetObjects below receives the full list.
  dragObjects.clear();
  for (LevelObject* lo : levelObjects)
    if (DragObject* d = lo ? lo->gameObject().GetComponent<DragObject>() : nullptr)
      dragObjects.emplace_back(d);
  if (clearAll) SetObjects(levelObjects, true, true);
  SetupObjects();
  // Comes last: SetupObjects may have handed out the old target list, and this replaces it with
  // the rebuilt one for groups that match any target.
  SetTargets();
}

void Draggables::SetupObjects() {
  // Group settings override an object's own only when they are set, so an object keeps its axis
  // and bounds otherwise.
  for (DragObject* o : Objects()) {
    if (lockAxis != Axis::None) o->lockAxis = lockAxis;
    if (dragBounds) o->dragBounds = engine::Ref<engine::Collider2D>(dragBounds);
    if (matchAnyTarget) o->targets = allTargets;
  }
}

void Draggables::SetTargets() {
  DraggablesBase::SetTargets();
  // Objects that match any target follow the group's list whenever it is rebuilt.
  if (matchAnyTarget)
    for (DragObject* o : Objects()) o->targets = allTargets;
}

void Draggables::OnPickupObject(DragObject& dragObject) {
  // Other objects may have moved since the last pickup, so open targets and valid solutions are
  // worked out again.
  ManageTargets(dragObject);
  ManageSolutions();
}

// For adjacent placement, leaves enabled only the anchors, the occupied targets and their direct
// neighbours in each row.
void Draggables::ManageTargets(DragObject& dragObject) {
  if (!adjacentPlacement) return;
  const std::vector<engine::Collider2D*> occupied = GetOccupiedTargets(dragObject);
  for (const auto& group : targetGroups) {
    std::vector<engine::Collider2D*> row = GetTargetsInGroup(group.Get());
    // Neighbours are defined by left-to-right order of the bounds' centres, not by the order in
    // the group.
    std::stable_sort(row.begin(), row.end(), [](const engine::Collider2D* a, const engine::Collider2D* b) {
      return a->bounds().center.x < b->bounds().center.x;
    });
    // Resets the whole row first; the steps below only switch targets on, so one occupied target
    // cannot close a neighbour opened by another.
    for (engine::Collider2D* c : row) c->SetEnabled(Holds(anchorTargets, c));
    // With nothing placed and no anchors the middle target opens the row: index 2 in a row of
    // five, and also in a row of four.
    if (occupied.empty() && anchorTargets.empty()) {
      if (!row.empty()) row[row.size() / 2]->SetEnabled(true);
      continue;
    }
    for (engine::Collider2D* taken : occupied) {
      auto it = std::find(row.begin(), row.end(), taken);
      if (it == row.end()) continue;
      // In a row of five with index 2 taken, 1, 2 and 3 are open. The checks below keep the ends
      // of the row in range.
      const size_t i = static_cast<size_t>(it - row.begin());
      row[i]->SetEnabled(true);
      if (i > 0) row[i - 1]->SetEnabled(true);
      if (i + 1 < row.size()) row[i + 1]->SetEnabled(true);
    }
  }
}

void Draggables::OnDropObject(DragObject& dragObject) {
  // An object that has already snapped keeps its target.
  if (!dragObject.snapToEmptyOnDrop || dragObject.snapped) return;
  if (engine::Collider2D* target = NearestEmptyTarget(dragObject)) {
    engine::Vector3 p = target->transform().position();
    dragObject.Snap(p.x, p.y);
  }
}

// Finds the closest active target that no other object occupies, or null.
engine::Collider2D* Draggables::NearestEmptyTarget(DragObject& dragObject) const {
  const engine::Vector2 pos = Flat(dragObject.transform().position());
  auto distance = [&](const engine::Collider2D* t) {
    return (Flat(t->transform().position()) - pos).magnitude();
  };
  std::vector<engine::Collider2D*> sorted;
  for (const auto& t : allTargets)
    if (t) sorted.push_back(t.Get());
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [&](const engine::Collider2D* a, const engine::Collider2D* b) { return distance(a) < distance(b); });
  // The limit is tested against the closest target, free or not. With maxSnapDist 2, an occupied
  // target at 1 and a free one at 3, the free one is returned.
  if (sorted.empty() || distance(sorted.front()) > dragObject.maxSnapDist) return nullptr;
  const std::vector<engine::Collider2D*> occupied = GetOccupiedTargets(dragObject);
  // A target whose solution was switched off (or that is hidden otherwise) is no place to snap to.
  for (engine::Collider2D* t : sorted)
    if (!Holds(occupied, t) && t->isActiveAndEnabled()) return t;
  return nullptr;
}

// Collects the targets held by all other objects in the group; the asking object never blocks
// itself.
std::vector<engine::Collider2D*> Draggables::GetOccupiedTargets(const DragObject& dragObject) const {
  std::vector<engine::Collider2D*> out;
  for (DragObject* other : Objects()) {
    if (other == &dragObject || !other->InsideTarget()) continue;
    // Targets merely passed over by a free object do not count for objects that snap to occupied ones.
    if (dragObject.snapToOccupied && !other->snapped && !other->Placed()) continue;
    for (const auto& held : other->activeTargets) {
      AddOnce(out, held.Get());
      // Taking one of several equivalent targets blocks the others in that set too.
      for (const TargetGroup& equivalent : equivalentTargets)
        if (Holds(equivalent.targets, held.Get()))
          for (const auto& t : equivalent.targets) AddOnce(out, t.Get());
    }
  }
  return out;
}

// A series of vetoes: the base class hears of the target only if none of them applies. Targets
// outside the object's own list need snapToAllTargets.
void Draggables::OnTargetEntered(DragObject& dragObject, engine::Collider2D& target) {
  const engine::Vector3 targetPos = target.transform().position();
  if (!Holds(dragObject.targets, &target)) {
    if (!dragObject.snapToAllTargets) return;
    // A foreign target lying inside one of the object's own targets belongs to something nested there.
    if (ignoreNestedTargets)
      for (const auto& own : dragObject.targets)
        if (own && own.Get() != &target && Helpers::PointIsWithinBounds(targetPos, own->bounds())) return;
  }
  // Without a detection area targets are accepted anywhere; with one, the target's position must
  // lie inside it.
  if (detectableTargetsArea && !Helpers::IsInside(detectableTargetsArea.Get(), Flat(targetPos))) return;
  if (!dragObject.shareTargets && Holds(GetOccupiedTargets(dragObject), &target)) return;
  // Compares with objectRot, the intended angle, so a tilt or an unfinished turn does not reject
  // the target.
  if (dragObject.matchTargetOrientation &&
      std::fabs(engine::Mathf::DeltaAngle(target.transform().eulerAngles().z, dragObject.objectRot)) >
          ANGLE_TOLERANCE)
    return;
  if (dragObject.matchTargetsSimultaneously && !dragObject.AllTargetsMatched()) return;
  // Once a sibling is in a target, the object may only join a target in that sibling's group.
  if (dragObject.matchTargetsWithSiblings && HasSiblingObjectInTarget(dragObject) &&
      !HasSiblingInTargetGroup(dragObject, &target))
    return;
  // Either the group or the single object can ask for the obstruction test. It comes last of the
  // filters, so its cast is not made for targets rejected earlier.
  if ((disallowPlacementIfOverlappingUnplacedObjects || dragObject.disallowDetectionIfObstructed) &&
      TargetIsObstructed(dragObject, target))
    return;
  DraggablesBase::OnTargetEntered(dragObject, target);
}

std::vector<engine::Collider2D*> Draggables::GetTargetObstacles(DragObject& dragObject,
                                                                engine::Collider2D& target) const {
  // Without a rigidbody the present overlaps serve as obstacles; with one, the collider is swept
  // along the straight path to the target.
  if (!dragObject.rigidbody) return dragObject.GetObjectOverlaps();
  std::vector<engine::Collider2D*> out;
  if (!dragObject.collider) return out;
  const engine::Vector2 delta = Flat(target.transform().position()) - Flat(dragObject.transform().position());
  const float distance = delta.magnitude();
  // Avoids dividing by a distance near zero. For an offset of (3, 4) the distance is 5 and the
  // direction (0.6, 0.8).
  const engine::Vector2 direction = distance > MIN_CAST_DISTANCE ? delta / distance : engine::Vector2::zero();
  engine::ContactFilter2D filter;
  // Triggers and colliders on other layers do not stand in the way.
  filter.useTriggers = false;
  filter.SetLayerMask(engine::Layers::GetMask({"Object", "NoCollideObject"}));
  std::vector<engine::RaycastHit2D> hits;
  dragObject.collider->Cast(direction, filter, hits, distance);
  for (const engine::RaycastHit2D& hit : hits)
    if (hit.collider) out.push_back(hit.collider.Get());
  return out;
}

bool Draggables::TargetIsObstructed(DragObject& dragObject, engine::Collider2D& target) const {
  const LevelObject* targetOwner = target.gameObject().GetComponentInParent<LevelObject>(true);
  // The larger of the group's and the object's threshold applies, so the more lenient setting
  // wins.
  const float threshold = std::max(disallowOverlapThreshhold, dragObject.disallowOverlapThreshhold);
  for (engine::Collider2D* obstacle : GetTargetObstacles(dragObject, target)) {
    const LevelObject* owner = obstacle->gameObject().GetComponentInParent<LevelObject>(true);
    // Colliders without a level object, the object itself, the target's owner and objects already
    // placed are no obstacles.
    if (!owner || owner == &dragObject || owner == targetOwner || owner->Placed()) continue;
    // A zero threshold lets any remaining hit block, even one met on the way and not at the
    // target.
    if (threshold == 0.0f) return true;
    // A negative distance is a penetration depth: with a threshold of 0.2, -0.3 blocks and -0.1
    // does not. The overlap is tested against the object and then against the target.
    if (dragObject.collider &&
        engine::Physics2D::Distance(*dragObject.collider, *obstacle).distance < -threshold)
      return true;
    if (engine::Physics2D::Distance(target, *obstacle).distance < -threshold) return true;
  }
  return false;
}

void Draggables::OnTargetExited(DragObject& dragObject, engine::Collider2D& target) {
  // The exit must be recorded first, because ActiveSolutions works from the object's
  // activeTargets.
  dragObject.ObjectExitedTarget(&target);
  ActiveSolutions(dragObject);
}

// ---- Solutions ----

bool Draggables::IsGroupSolution(const engine::GameObject* solution) const {
  return Holds(solutions, solution);
}

// A solution is active for an object when one of its active targets, also listed in its own
// targets, lies below that solution in the hierarchy. Each solution is returned once, in the order
// of the group's list.
std::vector<engine::GameObject*> Draggables::GetObjectActiveSolutions(const DragObject& dragObject) const {
  std::vector<engine::GameObject*> out;
  for (const auto& solution : solutions) {
    if (!solution || Holds(out, solution.Get())) continue;
    for (const auto& t : dragObject.activeTargets)
      if (t && Holds(dragObject.targets, t.Get()) && t->transform().IsChildOf(&solution->transform())) {
        out.push_back(solution.Get());
        break;
      }
  }
  return out;
}

// Brings the object's stored solutions in line with its present targets and announces a
// difference.
void Draggables::ActiveSolutions(DragObject& dragObject) {
  const std::vector<engine::GameObject*> current = GetObjectActiveSolutions(dragObject);
  bool changed = false;
  for (engine::GameObject* s : current)
    if (!Holds(dragObject.activeSolutions, s)) {
      dragObject.activeSolutions.emplace_back(s);
      changed = true;
    }
  auto& held = dragObject.activeSolutions;
  // Only solutions of this group can go stale here; those belonging to other groups stay in the
  // list.
  const auto stale = std::remove_if(held.begin(), held.end(), [&](const engine::Ref<engine::GameObject>& s) {
    return s && IsGroupSolution(s.Get()) && !Holds(current, s.Get());
  });
  if (stale != held.end()) {
    held.erase(stale, held.end());
    changed = true;
  }
  // Without a change no event is sent and the group's valid solutions are not recomputed.
  if (!changed) return;
  GameEventManager::AddGameEvent<GameEvent_SolutionChanged>(
      LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(&dragObject)));
  ManageSolutions();
}

// Starts with all solutions and keeps those each settled object allows. If one object fits A and B
// and another B and C, only B remains.
void Draggables::ManageSolutions() {
  validSolutions = solutions;
  for (DragObject* o : Objects()) {
    // Objects outside a target, or without a solution of this group, do not narrow the choice.
    if (!o->HasSolution() || !o->InsideTarget() || !Helpers::ListsIntersect(o->activeSolutions, solutions))
      continue;
    std::erase_if(validSolutions, [&](const engine::Ref<engine::GameObject>& s) {
      return !Holds(o->activeSolutions, s.Get());
    });
  }
  // When the objects contradict each other nothing is valid, and the solutions keep their active
  // state instead of all being switched off.
  if (!validSolutions.empty() && doDisableSolutions) DisableSolutions();
}

void Draggables::DisableSolutions() {
  for (const auto& s : solutions)
    if (s) s->SetActive(Holds(validSolutions, s.Get()));
}

// Plays the refused sound once when an unplaced object was dropped over an active target; a drop
// elsewhere stays silent.
void Draggables::AfterDropChecked(DragObject& dragObject) {
  if (dragObject.Placed()) return;
  const engine::Vector2 at = Flat(dragObject.transform().position());
  for (const auto& t : allTargets)
    if (t && t->isActiveAndEnabled() && t->OverlapPoint(at)) {
      dragObject.PlayRefusedSound();
      return;
    }
}

void Draggables::CheckObjectsPlacement(DragObject& dragObject) {
  // Refreshed first, since the placement loop below reads activeSolutions and validSolutions.
  ActiveSolutions(dragObject);
  engine::Collider2D* first = dragObject.InsideTarget() ? dragObject.SortActiveTargets() : nullptr;
  ITargetDelegate* delegate = TargetDelegate();
  if (first && (!delegate || delegate->PermitTargetDetection(dragObject, *first))) {
    // Leaves before anything is placed or cleared, so the placed state and the group's solved
    // state stay as they were.
    if (dragObject.matchTargetsSimultaneously && !dragObject.AllTargetsMatched()) return;
    // Loops over a copy, so a change to the list during placement cannot invalidate the loop.
    const std::vector<engine::Ref<engine::GameObject>> order = solutions;
    for (const auto& s : order) {
      if (!s) continue;
      if (doDisableSolutions && !Holds(validSolutions, s.Get())) continue;
      // The Placed test ends the attempts after the first success, so the placement is reported
      // once per check.
      if (Holds(dragObject.activeSolutions, s.Get()) && !dragObject.Placed() && TryPlaceObject(dragObject))
        DraggablesObjectPlaced(dragObject);
    }
  } else if (!dragObject.HasSolution()) {
    // Reached when there is no permitted target; an object that still has a solution keeps its
    // placed state.
    dragObject.SetPlaced(false);
  }
  ManageSolutions();
  // Tested after the placement, so the object just placed counts towards the solution.
  if (UpdateSolvedCondition())
    GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
        LevelObjectController_GameEvent::EventData(engine::Ref<ObjectController>(this)));
}

bool Draggables::TryPlaceObject(DragObject& dragObject) {
  const bool placeable = dragObject.CanPlace();
  // A failed check also clears an earlier placed state.
  dragObject.SetPlaced(placeable);
  return placeable;
}

// Returns true only when the group is solved, its dependencies are solved and a solution id was
// found. IsSolved can therefore be true while this returns false.
bool Draggables::UpdateSolvedCondition() {
  IsSolved = CheckSolved();
  if (!IsSolved) return false;
  OnSolved();
  // IsSolved is read again because OnSolved may have withdrawn it.
  if (!IsSolved || !AreDependenciesSolved()) return false;
  SolutionId = GetSolutionId();
  return SolutionId != -1;
}

bool Draggables::CheckSolved() {
  const std::vector<DragObject*> objects = Objects();
  for (DragObject* o : objects)
    if (!o->Placed()) return false;
  if (objectSets && !ObjectsSetsSatisfied()) return false;
  m_sharedSolutions.clear();
  std::optional<std::vector<engine::GameObject*>> shared = GetSharedSolutions(objects, &m_sharedSolutionSet);
  if (!shared) return false;
  for (engine::GameObject* s : *shared) m_sharedSolutions.emplace_back(s);
  return true;
}

// Each set must narrow to exactly one solution, but different sets may settle on different ones.
bool Draggables::ObjectsSetsSatisfied() const {
  for (const ObjectSets::ObjectSet& set : objectSets->sets) {
    std::vector<engine::GameObject*> remaining;
    for (const auto& s : solutions) AddOnce(remaining, s.Get());
    for (const auto& member : set.objects) {
      const auto* o = dynamic_cast<const DragObject*>(member.Get());
      // A member that is not a DragObject empties the list, so its set cannot be satisfied.
      std::erase_if(remaining, [&](engine::GameObject* s) { return !o || !Holds(o->activeSolutions, s); });
    }
    if (remaining.size() != 1) return false;
  }
  return true;
}

// Returns the one solution all objects have in common, or nothing if there is none or more than
// one. combinedSet receives the index of a combined set that supplied it, otherwise -1.
std::optional<std::vector<engine::GameObject*>> Draggables::GetSharedSolutions(
    const std::vector<DragObject*>& objects, int32_t* combinedSet) const {
  if (combinedSet) *combinedSet = -1;
  std::vector<engine::GameObject*> all;
  std::vector<engine::GameObject*> shared;
  // Begins with every solution, so without any objects the result is valid only if the group has a
  // single solution.
  for (const auto& s : solutions) AddOnce(shared, s.Get());
  for (const DragObject* o : objects) {
    // One object without a solution of this group is enough to fail.
    if (!o->HasSolution() || !Helpers::ListsIntersect(o->activeSolutions, solutions)) return std::nullopt;
    for (const auto& s : o->activeSolutions) AddOnce(all, s.Get());
    std::erase_if(shared, [&](engine::GameObject* s) { return !Holds(o->activeSolutions, s); });
  }
  // The fallback for objects spread over several solutions. If one holds A and another B, and a
  // combined set lists both, the first solution of that set stands for the pair.
  if (solutionSets && shared.empty() && !all.empty()) {
    std::vector<engine::GameObject*> spread;
    // Solutions of other groups are removed, since they would keep a set from covering the spread.
    for (engine::GameObject* s : all)
      if (IsGroupSolution(s)) spread.push_back(s);
    int32_t supplier = -1;
    for (size_t i = 0; i < solutionSets->sets.size(); i++) {
      const SolutionSets::SolutionSet& set = solutionSets->sets[i];
      if (!set.isCombinedSolution || set.solutions.empty()) continue;
      if (std::all_of(spread.begin(), spread.end(),
                      [&](engine::GameObject* s) { return Holds(set.solutions, s); })) {
        // Several matching sets with the same first solution still give one result, credited to
        // the earliest set. Different first solutions give more than one and fail below.
        AddOnce(shared, set.solutions.front().Get());
        if (supplier < 0) supplier = static_cast<int32_t>(i);
      }
    }
    if (combinedSet && shared.size() == 1) *combinedSet = supplier;
  }
  if (shared.size() != 1) {
    if (combinedSet) *combinedSet = -1;
    return std::nullopt;
  }
  return shared;
}

// The id is the index of the combined set, else of the first set containing the solution, else of
// the solution in the group's own list; -1 means none.
int32_t Draggables::GetSolutionId() const {
  const engine::GameObject* s = m_sharedSolutions.empty() ? nullptr : m_sharedSolutions.front().Get();
  if (!s) return -1;
  // A spread over several solutions is that combined set, not the set of the solution standing for it.
  if (solutionSets && m_sharedSolutionSet >= 0 &&
      m_sharedSolutionSet < static_cast<int32_t>(solutionSets->sets.size()))
    return m_sharedSolutionSet;
  if (solutionSets)
    for (size_t i = 0; i < solutionSets->sets.size(); i++)
      if (Holds(solutionSets->sets[i].solutions, s)) return static_cast<int32_t>(i);
  for (size_t i = 0; i < solutions.size(); i++)
    if (solutions[i].Get() == s) return static_cast<int32_t>(i);
  return -1;
}

void Draggables::OnSolved() {
  ObjectController::OnSolved();
  if (!snapObjectsOnSolved) return;
  // Objects outside a target are left where they are, as there is nothing to snap them to.
  for (DragObject* o : Objects())
    if (o->InsideTarget()) o->Snap(o->SortActiveTargets(), false);
}

// ---- Listeners ----

void Draggables::ObjectSnapped(const GameEventData& data) {
  DragObject* o = GroupObject(data);
  if (!o || doPassiveDetection) return;
  // A hover snap settles the object: it counts as snapped once it is found inside a target.
  if (o->snapEvent == SnapType::Hover && !o->snapped) {
    // The active targets must be refreshed before InsideTarget is asked, as the snap may have
    // moved the object.
    UpdateActiveTargets(*o);
    if (o->InsideTarget()) o->snapped = true;
  }
}

void Draggables::DependencyObjectPlaced(const GameEventData& data) {
  // Runs the full placement check again for the object named by the event.
  if (DragObject* o = GroupObject(data)) CheckObjectsPlacement(*o);
}

void Draggables::LevelConditionMet(const GameEventData& data) {
  if (!IsUnderEventLevel(data)) return;
  for (DragObject* o : Objects()) {
    if (!o->snapOnCompletion) continue;
    o->snapOnTarget = true;
    // Prefers a target the object is already in, then the nearest empty one, then the first in its
    // own list. That last choice considers neither distance nor occupancy, and an object without
    // any target stays put.
    engine::Collider2D* target = o->SortActiveTargets();
    if (!target) target = NearestEmptyTarget(*o);
    if (!target && !o->targets.empty()) target = o->targets.front().Get();
    if (target) o->Snap(target, true);
  }
}

}  // namespace neatly
