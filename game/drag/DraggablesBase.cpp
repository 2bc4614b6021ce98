/*
 * Tracks which target colliders each drag object of a group is inside, and tells the object when
 * it enters or leaves one. Game events for picking up, moving and dropping are narrowed to the
 * group's own objects, then passed to virtual hooks and to the detection step. That step compares
 * the object's position or detection area with allTargets, which must have been filled by
 * SetTargets first. What an object currently occupies is kept in its own activeTargets, and the
 * target and sibling queries read it from there. Placement is left to the CheckObjectsPlacement
 * hook.
 */
#include "game/drag/DraggablesBase.h"

#include <algorithm>
#include <climits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/Helpers.h"
#include "game/drag/DragObject.h"
#include "game/drag/ObjectSets.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DraggablesBase)

namespace {

// A null item is never held, so an empty reference in the list cannot match a null pointer.
template <typename T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return item &&
         std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Null items are dropped and first-seen order is kept; the search is linear in the length of the
// list.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Drops z so that depth never influences distances or inside tests.
engine::Vector2 Flat(engine::Vector3 v) {
  return {v.x, v.y};
}

// Targets without a drawing sort behind every drawn one.
int SortOrderOf(const engine::Collider2D* target) {
  auto* renderer = target->gameObject().GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->sortingOrder() : INT_MIN;
}

}  // namespace

// allTargets is left out because SetTargets derives it from targetGroups.
void DraggablesBase::Reflect(engine::FieldVisitor& v) {
  ObjectController::Reflect(v);
  v("dragObjects", dragObjects);
  v("objectSets", objectSets);
  v("targetGroups", targetGroups);
  v("targetDelegate", targetDelegate);
  v("doPassiveDetection", doPassiveDetection);
  v("checkAllTargetsOnDrop", checkAllTargetsOnDrop);
}

// Objects are handed over and the controller registered before targets are collected. SetTargets
// is virtual, so a subclass's version runs here and can count on the objects being set up. A
// delegate that does not resolve is only logged; the group then runs without one and entries go
// unfiltered.
void DraggablesBase::Start() {
  // An authored scene object stands for its component that implements the delegate.
  if (targetDelegate) {
    targetDelegate.OnValidate();
    if (!targetDelegate.I())
      engine::Log::Error(std::string(TypeName()) + " '" + gameObject().GetName() +
                         "': field 'targetDelegate': the object implements no ITargetDelegate");
  }
  std::vector<LevelObject*> levelObjects;
  for (DragObject* o : Objects()) levelObjects.push_back(o);
  SetObjects(levelObjects, false, true);
  RegisterObjectController();
  SetTargets();
}

// Every listener added here has its counterpart in OnDisable. A new one belongs in both, with the
// same event and method, or a disabled group would go on receiving the event.
void DraggablesBase::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_LevelTransitionInComplete>(
      this, &DraggablesBase::CheckInitialObjectsTargets);
  GameEventManager::AddEventListener<GameEvent_ObjectPickedUp>(this, &DraggablesBase::ObjectPickedUp);
  GameEventManager::AddEventListener<GameEvent_ObjectIsMoving>(this, &DraggablesBase::ObjectIsMoving);
  GameEventManager::AddEventListener<GameEvent_ObjectDropped>(this, &DraggablesBase::ObjectDropped);
}

void DraggablesBase::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_LevelTransitionInComplete>(
      this, &DraggablesBase::CheckInitialObjectsTargets);
  GameEventManager::RemoveEventListener<GameEvent_ObjectPickedUp>(this, &DraggablesBase::ObjectPickedUp);
  GameEventManager::RemoveEventListener<GameEvent_ObjectIsMoving>(this, &DraggablesBase::ObjectIsMoving);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDropped>(this, &DraggablesBase::ObjectDropped);
}

// Returns a fresh list of plain pointers, so a loop over it stays valid even if a hook changes
// dragObjects meanwhile.
std::vector<DragObject*> DraggablesBase::Objects() const {
  std::vector<DragObject*> out;
  for (const auto& o : dragObjects)
    if (o) out.push_back(o.Get());
  return out;
}

// The events concern objects of any group, so each listener filters through here. A missing object
// or one of another type casts to null, which Holds rejects.
DragObject* DraggablesBase::GroupObject(const GameEventData& data) const {
  auto* dragObject = dynamic_cast<DragObject*>(data.LevelObject.Get());
  return Holds(dragObjects, dragObject) ? dragObject : nullptr;
}

bool DraggablesBase::IsUnderEventLevel(const GameEventData& data) const {
  return data.LevelInterface && transform().IsChildOf(&data.LevelInterface->transform());
}

void DraggablesBase::SetTargets() {
  allTargets.clear();
  // Only the collider's own tag is checked, not its parents'. Nothing removes duplicates: a
  // collider below two listed groups appears twice.
  for (const auto& group : targetGroups)
    for (engine::Collider2D* target : GetTargetsInGroup(group.Get()))
      if (!target->gameObject().CompareTag("Object")) allTargets.emplace_back(target);
}

void DraggablesBase::UpdateActiveTargets(DragObject& dragObject) {
  // Active targets stay exactly as they were while detection is off; nothing is left either.
  if (dragObject.disableTargetDetection) return;

  std::vector<engine::Collider2D*> targets;
  for (const auto& t : allTargets)
    if (t) targets.push_back(t.Get());
  // Drawn targets: the one drawn on top is tried first.
  if (!targets.empty() && targets.front()->gameObject().GetComponent<engine::SpriteRenderer>())
    std::stable_sort(targets.begin(), targets.end(),
                     [](const engine::Collider2D* a, const engine::Collider2D* b) {
                       // Descending order: sorting orders 2, none and 5 come out as 5, 2, none.
                       // Equal orders keep their allTargets order because the sort is stable.
                       return SortOrderOf(a) > SortOrderOf(b);
                     });

  const engine::Vector2 pos = Flat(dragObject.objectPos);
  std::vector<engine::Collider2D*> area = GetTargetsInArea(dragObject.targetDetectionArea.Get());
  // Squared distances suffice for ordering: from (0,0), a target at (1,2) gives 5 and beats one at
  // (3,4) with 25.
  std::stable_sort(area.begin(), area.end(), [&](const engine::Collider2D* a, const engine::Collider2D* b) {
    return (Flat(a->transform().position()) - pos).sqrMagnitude() <
           (Flat(b->transform().position()) - pos).sqrMagnitude();
  });
  // Without a detection area, or with no target in it, this is null, and an object of type Area
  // then leaves its active targets in the loop below.
  const engine::Collider2D* nearest = area.empty() ? nullptr : area.front();
  // The object drops every area target but the closest active one whenever it leaves one, so the new
  // nearest must be entered before the old one is left; otherwise the old one lingers for another step.
  if (dragObject.targetDetectionType == TargetDetectionType::Area && nearest)
    std::stable_partition(targets.begin(), targets.end(),
                          [&](const engine::Collider2D* t) { return t == nearest; });

  bool changed = false;
  for (engine::Collider2D* target : targets) {
    // Inactive and excluded targets are passed over before either test, so this step neither
    // enters nor leaves them.
    if (!target->gameObject().activeInHierarchy() || Holds(dragObject.excludedTargets, target)) continue;
    const bool active = Holds(dragObject.activeTargets, target);
    if (dragObject.targetDetectionType == TargetDetectionType::Position && Helpers::IsInside(target, pos)) {
      if (!active) {
        OnTargetEntered(dragObject, *target);
        changed = true;
      }
      // Still inside: skipping ahead keeps the target from reaching the exit branch below.
      continue;
    }
    if (dragObject.targetDetectionType == TargetDetectionType::Area && target == nearest) {
      if (!active) {
        OnTargetEntered(dragObject, *target);
        changed = true;
      }
      continue;
    }
    if (active) {
      OnTargetExited(dragObject, *target);
      changed = true;
    }
  }
  // A held object waits for its drop, where ObjectDropped checks placement. One that is not held,
  // such as an object that starts the level inside a target, gets no drop event and is checked
  // here.
  if (changed && !dragObject.isBeingHeld) CheckObjectsPlacement(dragObject);
}

// Flushing happens object by object, right before each one's detection, so objects later in the
// list still hold their old targets while earlier ones are evaluated.
void DraggablesBase::CheckObjectsTargets(bool flush) {
  for (DragObject* o : Objects()) {
    if (flush) o->FlushTargets();
    UpdateActiveTargets(*o);
  }
}

void DraggablesBase::CheckInitialObjectsTargets(const GameEventData& data) {
  if (IsUnderEventLevel(data)) CheckObjectsTargets(false);
}

std::vector<engine::Collider2D*> DraggablesBase::GetTargetsInArea(const engine::Collider2D* area) const {
  std::vector<engine::Collider2D*> out;
  if (!area) return out;
  // The target's transform position decides, not its shape: a target that overlaps the area with
  // its position outside does not count.
  for (const auto& t : allTargets)
    if (t && Helpers::IsInside(area, Flat(t->transform().position()))) out.push_back(t.Get());
  return out;
}

std::vector<engine::Collider2D*> DraggablesBase::GetOccupiedTargets() const {
  std::vector<engine::Collider2D*> out;
  for (DragObject* o : Objects())
    for (const auto& t : o->activeTargets) AddOnce(out, t.Get());
  return out;
}

// Walks the children of each group on every call, so changes in the hierarchy are seen at once.
// With nested groups the earlier entry in targetGroups wins.
engine::GameObject* DraggablesBase::GetTargetGroupForTarget(const engine::Collider2D* target) const {
  if (!target) return nullptr;
  for (const auto& group : targetGroups) {
    std::vector<engine::Collider2D*> members = GetTargetsInGroup(group.Get());
    if (std::find(members.begin(), members.end(), target) != members.end()) return group.Get();
  }
  return nullptr;
}

// Unlike allTargets, this keeps colliders tagged "Object", so group and sibling queries can return
// colliders that detection never enters. A null group gives an empty list, which callers rely on
// for targets that belong to no group.
std::vector<engine::Collider2D*> DraggablesBase::GetTargetsInGroup(const engine::GameObject* group) {
  if (!group) return {};
  return group->GetComponentsInChildren<engine::Collider2D>(true);
}

std::vector<engine::Collider2D*> DraggablesBase::GetSiblingTargets(const engine::Collider2D* target) const {
  std::vector<engine::Collider2D*> out = GetTargetsInGroup(GetTargetGroupForTarget(target));
  out.erase(std::remove(out.begin(), out.end(), target), out.end());
  return out;
}

std::vector<DragObject*> DraggablesBase::ObjectsInTargetGroup(const engine::GameObject* group) const {
  std::vector<DragObject*> out;
  std::vector<engine::Collider2D*> members = GetTargetsInGroup(group);
  for (DragObject* o : Objects())
    for (const auto& t : o->activeTargets)
      if (t && std::find(members.begin(), members.end(), t.Get()) != members.end()) out.push_back(o);
  return out;
}

std::vector<DragObject*> DraggablesBase::GetSiblingObjects(const DragObject& dragObject,
                                                           bool inTargetOnly) const {
  std::vector<DragObject*> candidates;
  // Once object sets are assigned they alone define siblings: an object in none of them has no
  // siblings, whatever its parent holds.
  if (objectSets) {
    for (const ObjectSets::ObjectSet* set : objectSets->GetSetsForObject(&dragObject))
      for (const auto& member : set->objects) candidates.push_back(dynamic_cast<DragObject*>(member.Get()));
  } else {
    candidates = Helpers::FindComponentsInSiblings<DragObject>(&dragObject.gameObject());
  }
  // Set members that are not drag objects arrive as null and are skipped. An object sharing two
  // sets with the same sibling still gets it once.
  std::vector<DragObject*> out;
  for (DragObject* sibling : candidates) {
    if (!sibling || sibling == &dragObject) continue;
    if (inTargetOnly && !sibling->InsideTarget()) continue;
    AddOnce(out, sibling);
  }
  return out;
}

bool DraggablesBase::HasSiblingObjectInTarget(const DragObject& dragObject) const {
  return !GetSiblingObjects(dragObject, true).empty();
}

bool DraggablesBase::HasSiblingInTargetGroup(const DragObject& dragObject,
                                             const engine::Collider2D* target) const {
  std::vector<DragObject*> siblings = GetSiblingObjects(dragObject, true);
  if (siblings.empty()) return false;
  // A null target or one outside every group leaves this list empty, so the answer is false even
  // when siblings are in targets.
  std::vector<engine::Collider2D*> members = GetTargetsInGroup(GetTargetGroupForTarget(target));
  for (DragObject* sibling : siblings)
    for (const auto& t : sibling->activeTargets)
      if (t && std::find(members.begin(), members.end(), t.Get()) != members.end()) return true;
  return false;
}

void DraggablesBase::OnTargetEntered(DragObject& dragObject, engine::Collider2D& target) {
  // After a refusal the target stays inactive for the object, so the delegate is asked again at
  // the next detection step that finds the object there.
  if (ITargetDelegate* d = TargetDelegate(); d && !d->PermitTargetDetection(dragObject, target)) return;
  dragObject.ObjectEnteredTarget(&target);
}

void DraggablesBase::OnTargetExited(DragObject& dragObject, engine::Collider2D& target) {
  dragObject.ObjectExitedTarget(&target);
}

void DraggablesBase::ObjectPickedUp(const GameEventData& data) {
  if (DragObject* o = GroupObject(data)) OnPickupObject(*o);
}

void DraggablesBase::ObjectIsMoving(const GameEventData& data) {
  DragObject* o = GroupObject(data);
  if (!o) return;
  // Pushed by physics or an animation: only passive detection follows it.
  if (!doPassiveDetection && o->isBeingMoved() && !o->isBeingHeld) return;
  // The move hook runs before detection, so whatever it changes on the object is already in effect
  // when targets are evaluated.
  OnMoveObject(*o);
  UpdateActiveTargets(*o);
}

// The order matters: the drop hook may still change the object, the optional full check then
// refreshes every object's targets, and only afterwards is placement decided and its outcome
// handed to AfterDropChecked. The full check can itself trigger CheckObjectsPlacement for this
// object, so an override has to cope with two calls in one drop.
void DraggablesBase::ObjectDropped(const GameEventData& data) {
  DragObject* o = GroupObject(data);
  if (!o) return;
  OnDropObject(*o);
  if (checkAllTargetsOnDrop) CheckObjectsTargets(false);
  CheckObjectsPlacement(*o);
  AfterDropChecked(*o);
}

}  // namespace neatly
