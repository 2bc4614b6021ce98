#pragma once

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"

namespace engine {

// Where content sits inside a rectangle: texts and the children of layout groups.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The anchor as fractions: x 0 left .. 1 right, y 0 top .. 1 bottom (measured downwards, as text flows).
inline Vector2 AnchorFractions(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine

template <>
struct engine::EnumTraits<engine::TextAnchor> {
  static constexpr EnumEntry<engine::TextAnchor> ENTRIES[] = {
      {engine::TextAnchor::UpperLeft, "UpperLeft"},       {engine::TextAnchor::UpperCenter, "UpperCenter"},
      {engine::TextAnchor::UpperRight, "UpperRight"},     {engine::TextAnchor::MiddleLeft, "MiddleLeft"},
      {engine::TextAnchor::MiddleCenter, "MiddleCenter"}, {engine::TextAnchor::MiddleRight, "MiddleRight"},
      {engine::TextAnchor::LowerLeft, "LowerLeft"},       {engine::TextAnchor::LowerCenter, "LowerCenter"},
      {engine::TextAnchor::LowerRight, "LowerRight"}};
};
