#pragma once

#include <cstdint>

namespace engine {
class FieldVisitor;
}

namespace neatly {

// How contents bob after they reach their slot, as if floating in water or sand.
struct ContainerMediumBouyancy {
  // Bob the local z angle instead of the local y position.
  bool rotation = false;
  // Number of bob cycles; 0 disables bobbing.
  int32_t bobCount = 0;
  // Amplitude of the first cycle (local units or degrees); each later cycle has half the one before.
  float bobDist = 0.0f;
  // Seconds per cycle.
  float bobTime = 0.0f;

  // Authored fields: rotation, bobCount, bobDist, bobTime.
  void Reflect(engine::FieldVisitor& v);
};

}  // namespace neatly
