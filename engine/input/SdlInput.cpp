#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Event type ranges this source drains; everything between keys and joysticks, and the touch block.
struct EventRange {
  Uint32 first;
  Uint32 last;
};
constexpr EventRange RANGES[] = {
    {SDL_KEYDOWN, SDL_MOUSEMOTION - 1},        // keys and text input (text is dropped)
    {SDL_MOUSEMOTION, SDL_JOYAXISMOTION - 1},  // mouse
    {SDL_FINGERDOWN, SDL_DOLLARGESTURE - 1},   // touch
};

bool MapScancode(SDL_Scancode code, Key& key) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    return true;
  }
  switch (code) {
    case SDL_SCANCODE_LEFT:
      key = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      key = Key::Right;
      return true;
    case SDL_SCANCODE_UP:
      key = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      key = Key::Down;
      return true;
    case SDL_SCANCODE_SPACE:
      key = Key::Space;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      key = Key::Return;
      return true;
    case SDL_SCANCODE_F11:
      key = Key::F11;
      return true;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // the phone's back button
      key = Key::Escape;
      return true;
    default:
      return false;
  }
}

// Window coordinates (top-left origin, window points) to drawable pixels with the origin bottom-left; the
// render pipeline knows how many pixels a point is on high-DPI screens.
Vector2 MouseToScreen(int x, int y) {
  return RenderPipeline::WindowPointToScreen({static_cast<float>(x), static_cast<float>(y)});
}

// Touch coordinates are fractions of the window, top-left origin; the game column may be narrower.
Vector2 TouchToScreen(float x, float y) {
  return RenderPipeline::DrawableToScreen(
      {x * static_cast<float>(Screen::drawableWidth), y * static_cast<float>(Screen::drawableHeight)});
}

InputEvent PointerEvent(InputEvent::Type type, Vector2 position) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.hasPosition = true;
  return e;
}

}  // namespace

void SdlInput::Poll(std::vector<InputEvent>& out) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_PumpEvents();
  SDL_Event batch[64];
  for (const EventRange& range : RANGES) {
    for (;;) {
      int n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, range.first, range.last);
      if (n <= 0) break;
      for (int i = 0; i < n; i++) Translate(batch[i], out);
      if (n < 64) break;
    }
  }
}

void SdlInput::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events; the finger path below already has them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      out.push_back(PointerEvent(
          event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
          MouseToScreen(event.button.x, event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(
          PointerEvent(InputEvent::Type::PointerMove, MouseToScreen(event.motion.x, event.motion.y)));
      return;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || m_fingerDown) return;
      m_fingerDown = true;
      m_primaryFinger = event.tfinger.fingerId;
      out.push_back(
          PointerEvent(InputEvent::Type::PointerDown, TouchToScreen(event.tfinger.x, event.tfinger.y)));
      return;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !m_fingerDown ||
          event.tfinger.fingerId != m_primaryFinger)
        return;
      if (event.type == SDL_FINGERUP) m_fingerDown = false;
      out.push_back(PointerEvent(
          event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove,
          TouchToScreen(event.tfinger.x, event.tfinger.y)));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      if (event.key.repeat || !MapScancode(event.key.keysym.scancode, key)) return;
      InputEvent e;
      e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      e.key = key;
      out.push_back(e);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
