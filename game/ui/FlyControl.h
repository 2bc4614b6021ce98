#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace neatly {

// One flying coin: bursts out of the effect's centre, then flies to the counter, fades and goes.
class FlyControl : public engine::Behaviour {
 public:
  // Seconds of the burst, the flight, the delay before the fade, the fade, and the coin's life after
  // the flight began.
  static constexpr float BURST_SECONDS = 0.3f;
  static constexpr float FLIGHT_SECONDS = 0.6f;
  static constexpr float FADE_DELAY_SECONDS = 0.3f;
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float LIFE_SECONDS = 0.61f;

  // Burst start and end, flight end (world positions).
  engine::Vector3 startpos;
  engine::Vector3 endpos;
  engine::Vector3 vec1;
  engine::Vector3 vec2;
  // The coin's visual, authored in the template.
  engine::Ref<engine::GameObject> coin;

  const char* TypeName() const override { return "FlyControl"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Bursts out to a random point a little above the start.
  void FlyCoinOne();
  // Flies to target, fades, and destroys the coin.
  void FlyCoinTwo(engine::Transform& target);

 private:
  engine::Transform& Visual() const;
};

}  // namespace neatly
