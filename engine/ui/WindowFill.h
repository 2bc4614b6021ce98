#pragma once

#include "engine/core/Component.h"

namespace engine {

// Stretches a full-screen piece of a canvas (a backdrop, a dimmer) over the whole window: a wide window
// lays the game out in a centred column, and a dimmer that stopped at the column's edges would leave the
// bands beside it bright. Its parent is expected to cover the column (the canvas, or a rectangle filling it).
class WindowFill : public Behaviour {
 public:
  const char* TypeName() const override { return "WindowFill"; }

 protected:
  void LateUpdate() override;
};

}  // namespace engine
