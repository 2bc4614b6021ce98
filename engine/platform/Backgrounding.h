#pragma once

#include <functional>

namespace engine {

// Tells when the player leaves: a phone app going to the background, a browser tab hidden or closed.
// Nothing may run after that, so whatever is not yet in durable storage is saved there.
class Backgrounding {
 public:
  // Calls onLeave each time the player leaves (replacing an earlier handler).
  static void Install(std::function<void()> onLeave);
};

}  // namespace engine
