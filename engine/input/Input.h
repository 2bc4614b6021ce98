#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"

namespace engine {

class InputSource;

// Keys the game reads (developer keys, arrows for the selector, Escape).
enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Left,
  Right,
  Up,
  Down,
  Space,
  Return,
  Escape,
  F11,
  Count
};

// The authored name of a key ("H", "Left", "Escape").
const char* KeyName(Key key);
// The key with that authored name (case does not matter); false when there is none.
bool KeyFromName(std::string_view name, Key& key);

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
  // Where the pointer is (or was last seen), in screen pixels from the bottom-left.
  static Vector2 pointerPosition();
  // The key went down this frame.
  static bool GetKeyDown(Key key);
  // The key is held.
  static bool GetKey(Key key);
  // The key was let go this frame.
  static bool GetKeyUp(Key key);

  // Makes source the one the frames read (nullptr: back to the SDL mouse, touch and keyboard source).
  // The pointer and keys start released.
  static void SetSource(std::unique_ptr<InputSource> source);
  // The source the frames read.
  static InputSource& source();
  // Reads this frame's events from the source; the frame does this at its start.
  static void Sample();
  // Forgets held buttons, keys and this frame's edges (a scene closed); the source stays.
  static void ResetState();
  // While blocked, no key goes down: something that owns the whole screen (a test ad) is up.
  static void BlockKeys(bool blocked);
  static bool keysBlocked();
};

}  // namespace engine

// Keys travel by name in authored files.
template <>
struct engine::EnumTraits<engine::Key> {
  static constexpr EnumEntry<engine::Key> ENTRIES[] = {
      {engine::Key::A, "A"},         {engine::Key::B, "B"},           {engine::Key::C, "C"},
      {engine::Key::D, "D"},         {engine::Key::E, "E"},           {engine::Key::F, "F"},
      {engine::Key::G, "G"},         {engine::Key::H, "H"},           {engine::Key::I, "I"},
      {engine::Key::J, "J"},         {engine::Key::K, "K"},           {engine::Key::L, "L"},
      {engine::Key::M, "M"},         {engine::Key::N, "N"},           {engine::Key::O, "O"},
      {engine::Key::P, "P"},         {engine::Key::Q, "Q"},           {engine::Key::R, "R"},
      {engine::Key::S, "S"},         {engine::Key::T, "T"},           {engine::Key::U, "U"},
      {engine::Key::V, "V"},         {engine::Key::W, "W"},           {engine::Key::X, "X"},
      {engine::Key::Y, "Y"},         {engine::Key::Z, "Z"},           {engine::Key::Left, "Left"},
      {engine::Key::Right, "Right"}, {engine::Key::Up, "Up"},         {engine::Key::Down, "Down"},
      {engine::Key::Space, "Space"}, {engine::Key::Return, "Return"}, {engine::Key::Escape, "Escape"},
      {engine::Key::F11, "F11"}};
};
