/*
 * Reaches the incoming collider's object and transform through its Ref on each call, returning
 * null when that yields no collider.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  Collider2D* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

}  // namespace engine
