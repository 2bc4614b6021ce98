#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/TweenId.h"
#include "game/containers/ContainedObject.h"
#include "game/containers/ContainerMediumBouyancy.h"
#include "game/containers/ContainmentPlacementType.h"
#include "game/drag/DragObject.h"

namespace engine {
class Collider2D;
class Component;
class Transform;
}  // namespace engine

namespace neatly {

class ContainableObject;
class IContainerLid;
class LevelObject;
struct GameEventData;

// A drag object with slots that containable objects fall or are dropped into: a basket, a bowl, a box with
// compartments. It carries its contents to their slots, sorts them with itself, and switches its colliders
// off while it (or whatever carries it) is held so it does not shove the scene around.
class Container : public DragObject {
 public:
  // Where contents sort relative to the container's own renderer.
  enum class SortLayer : int32_t { Behind = 0, InFront = 1, UseSlotZ = 2 };

  // ---- Authored ----
  // The lid; it acts as one only when the component implements IContainerLid.
  engine::Ref<engine::Component> Lid;
  ContainmentPlacementType ContainmentPlacement = ContainmentPlacementType::RestOnFloor;
  // Contents are re-parented under it while contained.
  engine::Ref<engine::Transform> ContentParent;
  // The slots; a slot's local position and rotation are its content's target pose.
  std::vector<engine::Ref<engine::Transform>> ContentTargetStates;
  // Capacity; 0 or less means unlimited.
  int32_t MaxItems = 1;
  // A slot holds at most one content.
  bool OccupySlots = false;
  // Shut the lid once the container is full.
  bool CloseOnFilled = false;
  SortLayer ContainedObjsSort = SortLayer::Behind;
  // Seconds the tween to a slot takes.
  float FinePositionTime = 0.25f;
  // The slot tween follows a slot that moves while the content travels.
  bool TrackActiveTargetForContents = false;
  ContainerMediumBouyancy MediumBouyancy;
  // Walls, floor and placement collider.
  std::vector<engine::Ref<engine::Collider2D>> Colliders;
  // The collider whose contact takes an object in (one of Colliders).
  engine::Ref<engine::Collider2D> TargetPlacementCollider;

  // ---- Run-time state ----
  // Contents in the order they were taken in.
  std::vector<ContainedObject> ContainedObjects;
  // Id of the last content-slot tween.
  engine::TweenId snapContentTween = 0;

  const char* TypeName() const override { return "Container"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Properties ----
  // The lid's answer when there is a lid, else true.
  bool IsOpen() const;
  bool IsClosed() const { return !IsOpen(); }
  // Capacity reached (never with an unlimited capacity).
  bool IsFull() const;
  // Open, not full and not obscured.
  bool Available() const;
  // Slot indices of the contents, in the order they were taken in.
  std::vector<int32_t> ContainmentOrder() const;
  // The lid as a lid, or nullptr when Lid is empty or not one.
  IContainerLid* LidInterface() const;

  // ---- Contents ----
  // Takes a content in: slot, re-parenting, slot tween, record; shuts and seals when it fills up.
  void AddContent(ContainableObject* content, bool positionImmediate);
  // Lets a content go back to its origin parent and opens the placement collider again.
  void RemoveContent(ContainableObject* content);
  // The slot index for content (its priority slots first, else the nearest), or -1.
  int32_t GetAvailableSlot(ContainableObject* content) const;
  // The first of the content's priority slots among availableSlots, or nullptr.
  engine::Transform* PriortySlotForObject(const std::vector<engine::Transform*>& availableSlots,
                                          ContainableObject* content) const;
  // Starts the tween carrying content to slotIndex (zero duration when immediate).
  void SnapContent(ContainableObject* content, int32_t slotIndex, bool immediate);
  // Slots no content occupies, in array order.
  std::vector<engine::Transform*> GetUnoccupiedSlots() const;
  // Some content's slot is this slot transform.
  bool SlotIsOccupied(const engine::Transform* slot) const;
  // The slot transform of content, or nullptr when it is not a content.
  engine::Transform* GetContainableSlot(const ContainableObject* content) const;
  // Switches every collider; a full container's placement collider stays as it is.
  void EnableCollisions(bool enabled);
  // The level object is this container, or carries it.
  bool ThisIsPartOfObject(const LevelObject* levelObject) const;
  // Bobs content on its slot, one step per frame, until the cycles end or it is picked up.
  engine::Coroutine Bouyancy(engine::Ref<ContainableObject> content);

  // ---- Overrides ----
  // The drag object's initialisation; names slots that are missing from the level file.
  void Init() override;
  // Sorts the container as any drag object, then every content from it.
  void SetSortOrderAndZDepth(int32_t sortIndex) override;

  // ---- Listeners ----
  void ContainerPickedUp(const GameEventData& data);
  void ContainerDropped(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::Container::SortLayer> {
  static constexpr EnumEntry<neatly::Container::SortLayer> ENTRIES[] = {
      {neatly::Container::SortLayer::Behind, "Behind"},
      {neatly::Container::SortLayer::InFront, "InFront"},
      {neatly::Container::SortLayer::UseSlotZ, "UseSlotZ"}};
};
