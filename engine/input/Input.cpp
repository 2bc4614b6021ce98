/*
 * Turns the events of one InputSource into pointer and key state that callers can poll at any
 * point in a frame. The Input-phase hook runs Sample, which clears the previous edges, polls the
 * source and folds the events through Apply in arrival order. The getters only read the shared
 * InputState: held flags carry over from frame to frame, while down and up edges last until the
 * next Sample.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/input/InputSource.h"
#include "engine/input/SdlInput.h"

namespace engine {

namespace {

constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);

struct InputState {
  std::unique_ptr<InputSource> source;
  std::vector<InputEvent> events;
  bool held = false;
  bool down = false;
  bool up = false;
  Vector2 position;
  std::bitset<KEY_COUNT> keysHeld;
  std::bitset<KEY_COUNT> keysDown;
  std::bitset<KEY_COUNT> keysUp;
  bool keysBlocked = false;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialization.
InputState& State() {
  static InputState state;
  return state;
}

size_t Index(Key key) {
  return static_cast<size_t>(key);
}

// Key::Count, the default key of an InputEvent, is one past the last bitset index and is rejected
// here.
bool Valid(Key key) {
  return Index(key) < KEY_COUNT;
}

void Apply(InputState& s, const InputEvent& e) {
  // A release without a position leaves the pointer where it was last seen.
  if (e.hasPosition) s.position = e.position;
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      // Edges are kept separately from the held flag so a tap inside one frame still shows both.
      if (!s.held) s.down = true;
      s.held = true;
      break;
    case InputEvent::Type::PointerUp:
      if (s.held) s.up = true;
      s.held = false;
      break;
    case InputEvent::Type::PointerMove:
      break;
    case InputEvent::Type::KeyDown:
      if (!Valid(e.key)) break;
      if (!s.keysHeld[Index(e.key)]) s.keysDown[Index(e.key)] = true;
      s.keysHeld[Index(e.key)] = true;
      break;
    case InputEvent::Type::KeyUp:
      if (!Valid(e.key)) break;
      if (s.keysHeld[Index(e.key)]) s.keysUp[Index(e.key)] = true;
      s.keysHeld[Index(e.key)] = false;
      break;
  }
}

// The pointer and keys are read before anything else in the frame sees them.
const bool HOOKS_REGISTERED = [] {
  FrameHooks::Register(FramePhase::Input, 0, [](Scene&) { Input::Sample(); });
  FrameHooks::Register(FramePhase::SceneClosed, 0, [](Scene&) { Input::ResetState(); });
  return true;
}();

}  // namespace

const char* KeyName(Key key) {
  for (const auto& entry : EnumTraits<Key>::ENTRIES)
    if (entry.value == key) return entry.name;
  return "?";
}

bool KeyFromName(std::string_view name, Key& key) {
  for (const auto& entry : EnumTraits<Key>::ENTRIES) {
    std::string_view candidate = entry.name;
    // Equal lengths are checked first because this form of std::equal would read past the end of a
    // shorter name.
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      key = entry.value;
      return true;
    }
  }
  return false;
}

bool Input::GetPointerDown() {
  return State().down;
}

bool Input::GetPointerUp() {
  return State().up;
}

bool Input::GetPointer() {
  return State().held;
}

Vector2 Input::pointerPosition() {
  return State().position;
}

bool Input::GetKeyDown(Key key) {
  return Valid(key) && State().keysDown[Index(key)];
}

bool Input::GetKey(Key key) {
  return Valid(key) && State().keysHeld[Index(key)];
}

bool Input::GetKeyUp(Key key) {
  return Valid(key) && State().keysUp[Index(key)];
}

void Input::SetSource(std::unique_ptr<InputSource> source) {
  (void)HOOKS_REGISTERED;
  // A button or key held through the old source might never get its release from the new one.
  ResetState();
  State().source = std::move(source);
}

InputSource& Input::source() {
  InputState& s = State();
  if (!s.source) s.source = std::make_unique<SdlInput>();
  return *s.source;
}

void Input::Sample() {
  InputState& s = State();
  s.down = s.up = false;
  s.keysDown.reset();
  s.keysUp.reset();
  s.events.clear();
  source().Poll(s.events);
  for (const InputEvent& e : s.events) Apply(s, e);
  // Only down edges are dropped; keysHeld is still updated, so a key pressed during the block and
  // still held afterwards gives no late down edge.
  if (s.keysBlocked) s.keysDown.reset();
}

void Input::BlockKeys(bool blocked) {
  State().keysBlocked = blocked;
}

bool Input::keysBlocked() {
  return State().keysBlocked;
}

void Input::ResetState() {
  InputState& s = State();
  s.held = s.down = s.up = false;
  s.keysHeld.reset();
  s.keysDown.reset();
  s.keysUp.reset();
  s.keysBlocked = false;
}

}  // namespace engine
