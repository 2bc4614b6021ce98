#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Keys the game reads (developer keys, arrows for the selector, Escape).
enum class Key { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
                 Left, Right, Up, Down, Space, Return, Escape, Count };

// The primary pointer (mouse or first touch) and the keyboard, sampled once at the start of each frame.
// Positions are screen pixels with the origin at the bottom-left, y up.
class Input {
 public:
  // Pressed this frame.
  static bool GetPointerDown();
  // Released this frame.
  static bool GetPointerUp();
  // Held down now.
  static bool GetPointer();
  static Vector2 pointerPosition();
  // The key went down this frame.
  static bool GetKeyDown(Key key);
  // The key is held.
  static bool GetKey(Key key);
};

}  // namespace engine
