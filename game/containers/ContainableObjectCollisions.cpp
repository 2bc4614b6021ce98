/*
 * Decides which level colliders a loose object bumps into by ignoring or restoring collider pairs.
 * SetContainerCollisions makes two passes: the first follows the requested type, the second
 * follows UncontainedCollisions. The second pass can lift ignores but not add them, so it has the
 * last word wherever the two overlap.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"
#include "game/levels/Level.h"

namespace neatly {

void ContainableObject::IgnoreWith(engine::Collider2D* other, bool ignore) {
  // The gathered level colliders may include the object's own, which must not be paired with
  // itself.
  if (!collider || !other || other == collider.Get()) return;
  Helpers::IgnoreCollision(*collider, *other, ignore);
}

std::vector<engine::Collider2D*> ContainableObject::GetAllLevelColliders() const {
  std::vector<engine::Collider2D*> found;
  for (engine::GameObject* go : gameObject().scene().Objects()) {
    if (!go || go->IsDestroying()) continue;
    std::vector<engine::Collider2D*> colliders = go->GetComponents<engine::Collider2D>();
    // Objects without colliders are dropped first, which spares them the walk up to a Level.
    if (colliders.empty() || !go->GetComponentInParent<Level>(true)) continue;
    found.insert(found.end(), colliders.begin(), colliders.end());
  }
  return found;
}

void ContainableObject::PruneLevelColliders() {
  std::erase_if(m_sceneColliders, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
}

void ContainableObject::SetContainerCollisions(CollisionsType type) {
  PruneLevelColliders();
  switch (type) {
    case CollisionsType::SceneFloor:
      for (const auto& c : m_sceneColliders)
        if (c && c != SceneFloorCollider) IgnoreWith(c.Get(), true);
      break;
    case CollisionsType::OpenTargetContainers:
      // A full container keeps whatever state its colliders had: its placement collider is shut anyway.
      for (const auto& target : TargetContainers) {
        if (!target || target->IsFull()) continue;
        // Availability is sampled here. A lid that opens or shuts later does not change these
        // pairs until the next call with this type.
        const bool open = target->Available();
        for (const auto& c : target->Colliders)
          if (c) IgnoreWith(c.Get(), !open);
      }
      break;
    // These types leave the first pass empty; the second pass still runs.
    case CollisionsType::AllNonContainerSurfaces:
    case CollisionsType::AllCollisions:
      break;
  }
  const int surface = engine::Layers::NameToLayer("Surface");
  for (const auto& c : m_sceneColliders) {
    if (!c) continue;
    switch (UncontainedCollisions) {
      case CollisionsType::AllCollisions:
        // For example, after a SceneFloor request has ignored everything but the floor, this makes
        // all the listed colliders solid again.
        IgnoreWith(c.Get(), false);
        break;
      case CollisionsType::AllNonContainerSurfaces:
        // A container's walls may be on the Surface layer too; the parent check leaves their pairs
        // as the first pass set them.
        if (!c->gameObject().GetComponentInParent<neatly::Container>(true) &&
            c->gameObject().layer() == surface)
          IgnoreWith(c.Get(), false);
        break;
      case CollisionsType::SceneFloor:
      case CollisionsType::OpenTargetContainers:
        break;
    }
  }
}

}  // namespace neatly
