#pragma once

namespace engine {

// How the JSON visitors spell the value kinds that have more than one JSON form.
enum class JsonStyle {
  // Save files: enums as integers; Vector2/Vector3/Quaternion/Color as objects of their components
  // ({"x":..,"y":..}, {"r":..,"g":..,"b":..,"a":..}); references always null.
  Record,
  // Templates and scenes: enums by name; vectors as arrays ([x, y] or [x, y, z]); colours as
  // "#RRGGBBAA"; rotations as a z angle in degrees, or [x, y, z] Euler degrees when not about z only.
  Authored,
};

}  // namespace engine
