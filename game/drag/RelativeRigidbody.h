#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace neatly {

struct GameEventData;

// Keeps a body at a fixed offset from another transform (an object resting in a moving target), except
// while the player holds it; the offset is taken again where the player lets it go.
class RelativeRigidbody : public engine::Behaviour {
 public:
  // The body moved; its own body when none is set at start.
  engine::Ref<engine::Rigidbody2D> rigidbody;
  // Kept for the object's collider; following does not use it.
  engine::Ref<engine::Collider2D> collider;
  // Following is on.
  bool relative = true;
  // What is followed.
  engine::Ref<engine::Transform> relativeTo;
  // Own position minus relativeTo's, recorded.
  engine::Vector2 relativePos;
  // Own z angle minus relativeTo's (each in [0, 360)), recorded.
  float relativeRot = 0.0f;
  // Follow the position.
  bool position = true;
  // Follow the rotation.
  bool rotation = false;
  // The object is held, so following is paused.
  bool isBeingInteracted = false;

  const char* TypeName() const override { return "RelativeRigidbody"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Turns following on or off.
  void SetRelative(bool value) { relative = value; }
  // Records the present offset to relativeTo as the one to keep.
  void SetRelativeTransforms();
  // Snap listener: the offset is taken again when this object has just snapped.
  void RelativeToObjectMoving(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace neatly
