#pragma once

namespace engine {

class Collider2D;
struct Collision2D;

// Mix-in for components that want contact and trigger events: inherit it next to Behaviour and override
// what you need. The physics step collects events while it runs and delivers them after it, to every
// component implementing this on the collider's object and on its body's object (enabled or not, as long as
// the object is active and the component not being destroyed).
class PhysicsCallbacks {
 public:
  virtual ~PhysicsCallbacks() = default;

  // Two solid colliders began to touch.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  // Two solid colliders stopped touching (or one of them left the world).
  virtual void OnCollisionExit2D(const Collision2D&) {}
  // A trigger and another collider began to overlap; other is the collider on the far side.
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  // A trigger and another collider stopped overlapping.
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

}  // namespace engine
