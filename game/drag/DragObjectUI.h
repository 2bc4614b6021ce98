#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace neatly {

struct GameEventData;

// A user-interface element the player can hold: it tilts and grows while held and settles when let go.
class DragObjectUI : public engine::Behaviour {
 public:
  float pickupRotateSpeed = 0.25f;
  float pickupScale = 1.0f;
  // Kept for designers; the element is not confined to it.
  engine::Ref<engine::BoxCollider2D> dragBounds;

  const char* TypeName() const override { return "DragObjectUI"; }
  void Reflect(engine::FieldVisitor& v) override;

  bool IsBeingHeld() const { return m_isBeingHeld; }

  void ObjectGrabbed(const GameEventData& data);
  void ObjectReleased(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Tweens the tilt to one of the table's angles, drawn afresh each time, on the real-time clock.
  void TiltToRandomAngle();

  bool m_isBeingHeld = false;
  engine::Vector2 m_offsetPos;
  engine::Vector3 m_initialScale = engine::Vector3::one();
  std::array<float, 10> m_randomRotations{15.0f, 12.5f, 10.0f,  7.5f,   5.0f,
                                          -5.0f, -7.5f, -10.0f, -12.5f, -15.0f};
};

}  // namespace neatly
