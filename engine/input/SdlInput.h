#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

// The desktop and phone source: mouse button 1 and the first finger drive the primary pointer, the keyboard
// drives the keys. It takes only mouse, touch and key events from SDL's queue; window and quit events stay
// there for the render pipeline's window pump.
class SdlInput : public InputSource {
 public:
  void Poll(std::vector<InputEvent>& out) override;
  // Turns one SDL event into pointer or key events (none for events the game does not read).
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  // The finger that acts as the pointer while it is down.
  int64_t m_primaryFinger = 0;
  bool m_fingerDown = false;
};

}  // namespace engine
