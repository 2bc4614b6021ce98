#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/EnumField.h"
#include "game/drag/DragObjectBase.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace neatly {

class Container;

// A drag object that goes into containers: touching an open container's placement collider takes it in,
// picking it up lets it go. Outside a container it filters which scene colliders it meets, so it lands in
// an open container rather than bouncing off a closed one.
class ContainableObject : public DragObjectBase {
 public:
  // Which scene colliders the object meets.
  enum class CollisionsType : int32_t {
    SceneFloor = 0,
    OpenTargetContainers = 1,
    AllNonContainerSurfaces = 2,
    AllCollisions = 3
  };

  // ---- Authored ----
  // Colliders the object keeps meeting while outside a container (second pass of SetContainerCollisions).
  CollisionsType UncontainedCollisions = CollisionsType::SceneFloor;
  // The container the object starts in.
  engine::Ref<neatly::Container> StartContainer;
  // The floor of the scene, never ignored by the SceneFloor pass.
  engine::Ref<engine::Collider2D> SceneFloorCollider;
  // Containers the object may enter.
  std::vector<engine::Ref<neatly::Container>> TargetContainers;
  // Containers in which the object counts as placed.
  std::vector<engine::Ref<neatly::Container>> ValidContainers;
  // Collision layer while contained; empty means the container's own layer.
  std::string ContainedLayer;
  // Non-interactive, collider off, once contained.
  bool DeactivateWhenContained = false;
  // Slots this object prefers, most preferred first.
  std::vector<engine::Ref<engine::Transform>> PriorityTargetStates;

  // ---- Run-time state ----
  // The current container.
  engine::Ref<neatly::Container> Container;
  // Every collider of the level, gathered once at start.
  std::vector<engine::Ref<engine::Collider2D>> m_sceneColliders;

  const char* TypeName() const override { return "ContainableObject"; }
  void Reflect(engine::FieldVisitor& v) override;

  bool InContainer() const { return static_cast<bool>(Container); }

  // Goes into container (unless it is no target or the object is already in one).
  void SetContained(neatly::Container* container, bool positionImmediate);
  // Leaves the current container, gets its body back and is no longer placed.
  void SetUncontained();
  // Placed exactly when container is one of ValidContainers.
  void CheckObjectPlacement(neatly::Container* container);
  // The slot the object has in its container, or nullptr.
  engine::Transform* GetCurrentContainerSlot() const;
  // Sorting layer, order and collision layer taken from the container.
  void SetContainedSort();
  // Switches pairwise collisions with the level's colliders by type, then by UncontainedCollisions.
  void SetContainerCollisions(CollisionsType type);
  // Every collider under a Level in the loaded scene, inactive ones included.
  std::vector<engine::Collider2D*> GetAllLevelColliders() const;
  // Drops destroyed colliders from m_sceneColliders.
  void PruneLevelColliders();

  // ---- Overrides ----
  void OnPickup() override;
  bool OnDrop() override;
  void HintShown() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The last target container whose Colliders hold collider (and that has a collider of its own).
  neatly::Container* FindTargetContainer(const engine::Collider2D* collider) const;
  // Ignores (true) or restores the pair of the own collider and other.
  void IgnoreWith(engine::Collider2D* other, bool ignore);
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::ContainableObject::CollisionsType> {
  static constexpr EnumEntry<neatly::ContainableObject::CollisionsType> ENTRIES[] = {
      {neatly::ContainableObject::CollisionsType::SceneFloor, "SceneFloor"},
      {neatly::ContainableObject::CollisionsType::OpenTargetContainers, "OpenTargetContainers"},
      {neatly::ContainableObject::CollisionsType::AllNonContainerSurfaces, "AllNonContainerSurfaces"},
      {neatly::ContainableObject::CollisionsType::AllCollisions, "AllCollisions"}};
};
