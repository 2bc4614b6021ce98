#pragma once

#include "engine/core/Math.h"

namespace neatly {

// The praise a drag object plays where it lands on its target; the game manager's `m_coolEffect` points
// at a component that implements it, so drag objects need no UI header.
class ISuccessEffect {
 public:
  virtual ~ISuccessEffect() = default;
  // Plays the praise at a world position.
  virtual void PlaySuccessEffect(engine::Vector3 position) = 0;
};

}  // namespace neatly
