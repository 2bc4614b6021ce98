#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"

namespace engine {

// How a body moves: pushed by forces and contacts, moved only by code, or never.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Axes a body may not move or turn along; combine with | and test with &.
enum class RigidbodyConstraints2D : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};

// How the drawn pose is smoothed between physics steps.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };

// Whether a body may fall asleep, and how it starts.
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

// Discrete contacts, or continuous sweeps against other moving bodies too.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// How AddForce treats its vector: a force over the step, or an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Union of two constraint sets.
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// Intersection of two constraint sets.
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
// The constraints not in a.
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
  return static_cast<RigidbodyConstraints2D>(~static_cast<uint8_t>(a) & 7u);
}
// True when every flag of part is set in set.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D part) {
  return (set & part) == part;
}

template <>
struct EnumTraits<RigidbodyType2D> {
  static constexpr EnumEntry<RigidbodyType2D> ENTRIES[] = {{RigidbodyType2D::Dynamic, "Dynamic"},
                                                           {RigidbodyType2D::Kinematic, "Kinematic"},
                                                           {RigidbodyType2D::Static, "Static"}};
};

// Mixed sets without a name of their own (x and rotation, y and rotation) travel as integers.
template <>
struct EnumTraits<RigidbodyConstraints2D> {
  static constexpr EnumEntry<RigidbodyConstraints2D> ENTRIES[] = {
      {RigidbodyConstraints2D::None, "None"},
      {RigidbodyConstraints2D::FreezePositionX, "FreezePositionX"},
      {RigidbodyConstraints2D::FreezePositionY, "FreezePositionY"},
      {RigidbodyConstraints2D::FreezePosition, "FreezePosition"},
      {RigidbodyConstraints2D::FreezeRotation, "FreezeRotation"},
      {RigidbodyConstraints2D::FreezeAll, "FreezeAll"}};
};

template <>
struct EnumTraits<RigidbodyInterpolation2D> {
  static constexpr EnumEntry<RigidbodyInterpolation2D> ENTRIES[] = {
      {RigidbodyInterpolation2D::None, "None"},
      {RigidbodyInterpolation2D::Interpolate, "Interpolate"},
      {RigidbodyInterpolation2D::Extrapolate, "Extrapolate"}};
};

template <>
struct EnumTraits<RigidbodySleepMode2D> {
  static constexpr EnumEntry<RigidbodySleepMode2D> ENTRIES[] = {
      {RigidbodySleepMode2D::NeverSleep, "NeverSleep"},
      {RigidbodySleepMode2D::StartAwake, "StartAwake"},
      {RigidbodySleepMode2D::StartAsleep, "StartAsleep"}};
};

template <>
struct EnumTraits<CollisionDetectionMode2D> {
  static constexpr EnumEntry<CollisionDetectionMode2D> ENTRIES[] = {
      {CollisionDetectionMode2D::Discrete, "Discrete"}, {CollisionDetectionMode2D::Continuous, "Continuous"}};
};

template <>
struct EnumTraits<ForceMode2D> {
  static constexpr EnumEntry<ForceMode2D> ENTRIES[] = {{ForceMode2D::Force, "Force"},
                                                       {ForceMode2D::Impulse, "Impulse"}};
};

}  // namespace engine
