#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// One change of the pointer or a key, in the order it happened within a frame.
struct InputEvent {
  // What changed.
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  // Screen pixels, origin bottom-left; only meaningful when hasPosition is set.
  Vector2 position;
  bool hasPosition = false;
  // For key events.
  Key key = Key::Count;
};

// Where pointer and key events come from: the SDL window, or a script in headless runs and tests.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the last call, oldest first; called once per frame.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
