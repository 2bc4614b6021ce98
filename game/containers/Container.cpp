/*
 * Keeps the list of a container's contents and derives its capacity from it. AddContent picks a
 * slot, re-parents the object, starts its slide and records it; reaching capacity switches off the
 * placement collider and may shut the lid, while RemoveContent frees the place again. Pickup and
 * drop events switch the colliders of this container and of containers carried along. Sorting runs
 * from the container outward to its contents.
 */
#include "game/containers/Container.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/IContainerLid.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelFileErrors.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Container)

void Container::Reflect(engine::FieldVisitor& v) {
  DragObject::Reflect(v);
  v("Lid", Lid);
  v("ContainmentPlacement", ContainmentPlacement);
  v("ContentParent", ContentParent);
  v("ContentTargetStates", ContentTargetStates);
  v("MaxItems", MaxItems);
  v("OccupySlots", OccupySlots);
  v("CloseOnFilled", CloseOnFilled);
  v("ContainedObjsSort", ContainedObjsSort);
  v("FinePositionTime", FinePositionTime);
  v("TrackActiveTargetForContents", TrackActiveTargetForContents);
  v("MediumBouyancy", MediumBouyancy);
  v("Colliders", Colliders);
  v("TargetPlacementCollider", TargetPlacementCollider);
}

// ---- Properties ----

IContainerLid* Container::LidInterface() const {
  // An empty Lid and a component that is no lid both give nullptr here, and IsOpen then treats the
  // container as open.
  return dynamic_cast<IContainerLid*>(Lid.Get());
}

bool Container::IsOpen() const {
  IContainerLid* lid = LidInterface();
  return lid ? lid->IsOpen() : true;
}

bool Container::IsFull() const {
  // With MaxItems at 1, a single content fills the container; at 0 or below the first test fails
  // and it never fills.
  return MaxItems > 0 && static_cast<int32_t>(ContainedObjects.size()) >= MaxItems;
}

bool Container::Available() const {
  return IsOpen() && !IsFull() && !Obscured();
}

std::vector<int32_t> Container::ContainmentOrder() const {
  std::vector<int32_t> order;
  order.reserve(ContainedObjects.size());
  // Taking contents into slot 2 and then slot 0 yields 2, 0. An index can repeat when OccupySlots
  // is off, since slots may then be shared.
  for (const ContainedObject& c : ContainedObjects) order.push_back(c.slotIndex);
  return order;
}

// ---- Life cycle ----

void Container::Init() {
  DragObject::Init();
  if (ContentTargetStates.empty())
    LogLevelFieldError(*this, "ContentTargetStates", "the container has no slots, so nothing can go in it");
  // These checks report but do not stop initialisation. An empty entry keeps its index, and the
  // slot search passes over it.
  for (size_t i = 0; i < ContentTargetStates.size(); i++)
    if (!ContentTargetStates[i])
      LogLevelFieldError(*this, "ContentTargetStates[" + std::to_string(i) + "]", "names no slot object");
  if (!TargetPlacementCollider)
    LogLevelFieldError(*this, "TargetPlacementCollider", "is not set, so nothing is taken in");
}

void Container::OnEnable() {
  DragObject::OnEnable();
  // Paired with the removals in OnDisable, so a disabled container does not switch its colliders
  // on pickup or drop.
  GameEventManager::AddEventListener<GameEvent_ObjectPickedUp>(this, &Container::ContainerPickedUp);
  GameEventManager::AddEventListener<GameEvent_ObjectDropped>(this, &Container::ContainerDropped);
}

void Container::OnDisable() {
  DragObject::OnDisable();
  GameEventManager::RemoveEventListener<GameEvent_ObjectPickedUp>(this, &Container::ContainerPickedUp);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDropped>(this, &Container::ContainerDropped);
}

// ---- Contents ----

void Container::AddContent(ContainableObject* content, bool positionImmediate) {
  if (!content) return;
  // Chosen before the record is added, or the content would count as occupying a slot itself. On
  // failure nothing has been re-parented or recorded yet.
  const int32_t slot = GetAvailableSlot(content);
  if (slot < 0) {
    engine::Log::Error("No container slot found for " + content->gameObject().GetName() +
                       ", check that ContentTargetStates contains all slots");
    return;
  }
  // Must precede SnapContent, which reads the content's local position and rotation as the start
  // of the slide.
  content->transform().SetParent(ContentParent.Get(), true);
  SnapContent(content, slot, positionImmediate);
  ContainedObjects.push_back({slot, engine::Ref<ContainableObject>(content)});
  // Tested after the record is added, so it sees the newcomer: with MaxItems at 2, the second
  // content triggers this.
  if (IsFull()) {
    if (CloseOnFilled)
      if (IContainerLid* lid = LidInterface()) lid->Close(nullptr);
    // Happens with or without CloseOnFilled, so a full container without a lid also stops taking
    // contacts.
    if (TargetPlacementCollider) TargetPlacementCollider->SetEnabled(false);
  }
}

void Container::RemoveContent(ContainableObject* content) {
  auto it = std::find_if(ContainedObjects.begin(), ContainedObjects.end(),
                         [content](const ContainedObject& c) { return c.obj.Get() == content; });
  // An object that is no content here is left alone: its parent and the placement collider do not
  // change.
  if (it == ContainedObjects.end()) return;
  ContainedObjects.erase(it);
  // The one slot tween may be carrying another content; it stops too, leaving that one where it is.
  engine::Tween::Cancel(snapContentTween);
  content->transform().SetParent(content->originParent.Get(), true);
  if (TargetPlacementCollider) TargetPlacementCollider->SetEnabled(true);
}

void Container::EnableCollisions(bool enabled) {
  const bool full = IsFull();
  for (const auto& collider : Colliders) {
    if (!collider) continue;
    // Dropping a full container brings back its walls, while the placement collider stays off as
    // AddContent left it, until RemoveContent turns it on.
    if (full && collider == TargetPlacementCollider) continue;
    collider->SetEnabled(enabled);
  }
}

bool Container::ThisIsPartOfObject(const LevelObject* levelObject) const {
  if (!levelObject) return false;
  if (levelObject == this) return true;
  const engine::GameObject& go = levelObject->gameObject();
  // Matches when the container sits on the same game object as the level object, or below it,
  // inactive ones included. Lifting a tray therefore also switches the colliders of a bowl
  // standing in it.
  if (go.GetComponent<neatly::Container>() == this) return true;
  for (const neatly::Container* c : go.GetComponentsInChildren<neatly::Container>(true))
    if (c == this) return true;
  return false;
}

// ---- Sorting ----

void Container::SetSortOrderAndZDepth(int32_t sortIndex) {
  // The container itself goes first, because each content computes its order from the container
  // renderer's current value.
  DragObject::SetSortOrderAndZDepth(sortIndex);
  for (const ContainedObject& c : ContainedObjects)
    if (c.obj) c.obj->SetContainedSort();
}

// ---- Listeners ----

void Container::ContainerPickedUp(const GameEventData& data) {
  if (ThisIsPartOfObject(data.LevelObject.Get())) EnableCollisions(false);
}

void Container::ContainerDropped(const GameEventData& data) {
  if (ThisIsPartOfObject(data.LevelObject.Get())) EnableCollisions(true);
}

}  // namespace neatly
