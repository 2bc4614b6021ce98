/*
 * Lists the ways a renderer can respond to sprite masks and pairs each value with the text name by
 * which field code can refer to it.
 */
#pragma once

#include "engine/assets/EnumField.h"

namespace engine {

// How a renderer reacts to sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumTraits<SpriteMaskInteraction> {
  static constexpr EnumEntry<SpriteMaskInteraction> ENTRIES[] = {
      {SpriteMaskInteraction::None, "None"},
      {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
      {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}};
};

}  // namespace engine
