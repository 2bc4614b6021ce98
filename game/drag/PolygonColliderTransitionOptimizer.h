#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace neatly {

struct GameEventData;

// Gives an object with a polygon collider a kinematic body of its own, simulated only when the object starts
// in a level being played, so idle levels do not pay for their polygon shapes. Level transitions switch the
// simulation on and off.
class PolygonColliderTransitionOptimizer : public engine::Behaviour {
 public:
  // The body switched; its own body, or one added at start.
  engine::Ref<engine::Rigidbody2D> rigidbody;

  const char* TypeName() const override { return "PolygonColliderTransitionOptimizer"; }
  void Reflect(engine::FieldVisitor& v) override;

  // True when its scene object has a polygon collider.
  bool hasPolygonCollider() const;
  // Turns the body's simulation on or off, when it has a body.
  void ActivateSimulation(bool active);
  // Transition-in listener: simulation on, whichever level it was.
  void LevelTransitionInComplete(const GameEventData& data);
  // Transition-out listener: simulation off, whichever level it was.
  void LevelTransitionOut(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // The listeners were added and must be removed, even if the polygon collider went away since.
  bool m_subscribed = false;
};

}  // namespace neatly
