/*
 * Moves an object between the loose physics world and a slot in a container. Collision and trigger
 * contacts are traced back to a target container, and SetContained then swaps the rigid body for a
 * record in that container; a pickup runs SetUncontained, which undoes the record and rebuilds the
 * body. While contained, LateUpdate keeps deriving sort order and collision layer from the
 * container. While loose, dropping the object opens it to available containers and touching the
 * floor narrows its collisions again.
 */
#include "game/containers/ContainableObject.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/containers/Container.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ContainableObject)

namespace {
// Compares by pointer identity, so a null item would match an empty reference in the list. Callers
// therefore rule out null before asking.
template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

void ContainableObject::Reflect(engine::FieldVisitor& v) {
  DragObjectBase::Reflect(v);
  v("UncontainedCollisions", UncontainedCollisions);
  v("StartContainer", StartContainer);
  v("SceneFloorCollider", SceneFloorCollider);
  v("TargetContainers", TargetContainers);
  v("ValidContainers", ValidContainers);
  v("ContainedLayer", ContainedLayer);
  v("DeactivateWhenContained", DeactivateWhenContained);
  v("PriorityTargetStates", PriorityTargetStates);
}

// ---- Life cycle ----

void ContainableObject::Start() {
  DragObjectBase::Start();
  // The level colliders must be gathered before SetContainerCollisions, which walks this list.
  // Entering StartContainer comes last, with immediate positioning, so the object does not visibly
  // travel to its slot.
  m_sceneColliders.clear();
  for (engine::Collider2D* c : GetAllLevelColliders()) m_sceneColliders.emplace_back(c);
  SetContainerCollisions(CollisionsType::SceneFloor);
  if (StartContainer) SetContained(StartContainer.Get(), true);
}

void ContainableObject::OnEnable() {
  DragObjectBase::OnEnable();
}

void ContainableObject::OnDisable() {
  DragObjectBase::OnDisable();
}

void ContainableObject::LateUpdate() {
  // Redone per frame because the container's order, its layer and whether it is held can change
  // while the content stays put.
  SetContainedSort();
  // Contents may hang over the screen's edge with their container.
  allowOffscreen = InContainer();
}

// ---- Containment ----

void ContainableObject::SetContained(neatly::Container* container, bool positionImmediate) {
  // An object must leave its container before it can enter another. This also makes a second
  // contact report for the same entry harmless: InContainer() is already true by then.
  if (!container || !Holds(TargetContainers, container) || InContainer()) return;
  // No container is set at this point, so this just ensures a body exists, clears the placed state
  // and posts an event with an empty container. Listeners thus get two events per entry: empty
  // first, then the new container.
  SetUncontained();
  if (rigidbody) {
    // Out of the world at once: the body goes at the end of the frame, the slot tween moves the object now.
    rigidbody->SetSimulated(false);
    engine::Destroy(rigidbody.Get());
    // Emptied now, although the body itself lasts until the end of the frame, so that
    // SetUncontained sees no body and rebuilds one even within the same frame.
    rigidbody = engine::Ref<engine::Rigidbody2D>();
  }
  Container = engine::Ref<neatly::Container>(container);
  container->AddContent(this, positionImmediate);
  // Has to follow AddContent: with UseSlotZ the slot is looked up through the record that
  // AddContent makes.
  SetContainedSort();
  if (DeactivateWhenContained) {
    SetInteractable(false);
    if (collider) collider->SetEnabled(false);
  }
  GameEventManager::AddGameEvent<GameEvent_ObjectContainmentChanged>(
      GameEvent_ObjectContainmentChanged::EventData(engine::Ref<LevelObject>(this), Container));
  CheckObjectPlacement(container);
}

// Also runs for an object that is in no container, as on a pickup from the floor: the removal is
// skipped, an existing body is kept, and the event still goes out.
void ContainableObject::SetUncontained() {
  if (neatly::Container* current = Container.Get()) {
    current->RemoveContent(this);
    Container = engine::Ref<neatly::Container>();
  }
  if (!rigidbody) ResetRigidbody();
  SetPlaced(false);
  GameEventManager::AddGameEvent<GameEvent_ObjectContainmentChanged>(
      GameEvent_ObjectContainmentChanged::EventData(engine::Ref<LevelObject>(this),
                                                    engine::Ref<neatly::Container>()));
}

void ContainableObject::CheckObjectPlacement(neatly::Container* container) {
  // A container may be a target without being valid; the object then goes in but does not count as
  // placed.
  SetPlaced(Holds(ValidContainers, container));
}

engine::Transform* ContainableObject::GetCurrentContainerSlot() const {
  return Container ? Container->GetContainableSlot(this) : nullptr;
}

void ContainableObject::SetContainedSort() {
  neatly::Container* container = Container.Get();
  if (!container || !renderer || !container->renderer) return;
  // With a container order of 10, Behind gives 9, InFront gives 11, and UseSlotZ with a slot z of
  // 3 gives 13. If no slot is found, the container's own order is used.
  int32_t order = container->renderer->sortingOrder();
  switch (container->ContainedObjsSort) {
    case neatly::Container::SortLayer::Behind:
      order -= 1;
      break;
    case neatly::Container::SortLayer::InFront:
      order += 1;
      break;
    case neatly::Container::SortLayer::UseSlotZ:
      // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
      if (engine::Transform* slot = GetCurrentContainerSlot())
        order += static_cast<int32_t>(std::nearbyint(slot->localPosition().z));
      break;
  }
  Helpers::SetRendererSortOrder(renderer.Get(), order, container->renderer->sortingLayerID());
  // Containers carried by this object pass the new order on to their own contents. The current
  // container is skipped because its SetSortOrderAndZDepth would call back into this method
  // without end.
  for (neatly::Container* nested : gameObject().GetComponentsInChildren<neatly::Container>(true))
    if (nested != container) nested->SetSortOrderAndZDepth(order);
  if (!ContainedLayer.empty() && !container->isBeingHeld)
    SetCollisionLayer(ContainedLayer);
  else
    SetCollisionLayer(container->gameObject().layer());
}

// ---- Overrides ----

void ContainableObject::OnPickup() {
  DragObjectBase::OnPickup();
  SetUncontained();
}

bool ContainableObject::OnDrop() {
  // Set before the base class handles the drop, so the fall starts with open containers already
  // solid to this object.
  SetContainerCollisions(CollisionsType::OpenTargetContainers);
  return DragObjectBase::OnDrop();
}

neatly::Container* ContainableObject::FindTargetContainer(const engine::Collider2D* other) const {
  neatly::Container* found = nullptr;
  for (const auto& target : TargetContainers) {
    if (!target || !target->collider) continue;
    if (Holds(target->Colliders, other)) found = target.Get();
  }
  return found;
}

void ContainableObject::HintShown() {
  // Shown over its container's mouth, the object drops in as if it had been let go there: it meets open
  // containers again, and a body left asleep would hang in the air.
  if (InContainer()) return;
  SetContainerCollisions(CollisionsType::OpenTargetContainers);
  if (rigidbody) rigidbody->WakeUp();
}

void ContainableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  DragObjectBase::OnCollisionEnter2D(collision);
  if (placed) return;
  engine::Collider2D* other = collision.collider.Get();
  if (!other) return;
  // Landing ends the chance to fall into a container: the SceneFloor pass ignores container
  // colliders again, unless UncontainedCollisions restores them, until the next drop or hint.
  if (other == SceneFloorCollider.Get()) {
    SetContainerCollisions(CollisionsType::SceneFloor);
    return;
  }
  neatly::Container* container = FindTargetContainer(other);
  // Touching a wall of the container is not enough; the contact must be with its placement
  // collider. Passing false lets the object glide to its slot.
  if (container && other == container->TargetPlacementCollider.Get() && container->Available())
    SetContained(container, false);
}

void ContainableObject::OnTriggerEnter2D(engine::Collider2D* other) {
  DragObjectBase::OnTriggerEnter2D(other);
  if (!other) return;
  neatly::Container* container = FindTargetContainer(other);
  // Unlike the collision path, a container being held takes nothing in through its trigger.
  if (container && other == container->TargetPlacementCollider.Get() && container->Available() &&
      !container->isBeingHeld)
    SetContained(container, false);
}

}  // namespace neatly
