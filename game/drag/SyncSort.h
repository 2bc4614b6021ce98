#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace neatly {

// Copies another object's sort order (plus an offset) and sorting layer onto this object every frame, so
// an object resting in a moving target stays drawn with it.
class SyncSort : public engine::Behaviour {
 public:
  // The object whose sorting is copied.
  engine::Ref<engine::GameObject> syncToObject;
  // Written to; its own sorting group when none is set at start.
  engine::Ref<engine::SortingGroup> sortingGroupToSync;
  // Look for the followed sorting group among syncToObject's parents too.
  bool searchParentSortingGroups = false;
  // Written to when there is no sortingGroupToSync; its own sprite renderer when none is set at start.
  engine::Ref<engine::SpriteRenderer> rendererToSync;
  // Look for the followed renderer among syncToObject's parents too.
  bool searchParentRenderers = false;
  // Copy the order.
  bool syncSortOrder = true;
  // Copy the sorting layer.
  bool syncSortLayer = true;
  // Added to the copied order.
  int32_t sortOffset = 0;

  // The followed group and renderer, found at start.
  engine::Ref<engine::SortingGroup> m_syncSortingGroup;
  engine::Ref<engine::SpriteRenderer> m_syncSpriteRenderer;
  // Own order at start: the group's, else the renderer's, else 0.
  int32_t m_initialSortOrder = 0;

  const char* TypeName() const override { return "SyncSort"; }
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace neatly
