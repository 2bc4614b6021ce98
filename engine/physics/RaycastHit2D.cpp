/*
 * Resolves the hit collider's Ref to its transform, or null when it is empty.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

}  // namespace engine
