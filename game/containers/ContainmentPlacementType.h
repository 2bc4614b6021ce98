#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"

namespace neatly {

// How a content sits on its slot: resting its sprite's pivot height on the slot, or hanging from it.
enum class ContainmentPlacementType : int32_t { RestOnFloor = 0, HangOnPivot = 1 };

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::ContainmentPlacementType> {
  static constexpr EnumEntry<neatly::ContainmentPlacementType> ENTRIES[] = {
      {neatly::ContainmentPlacementType::RestOnFloor, "RestOnFloor"},
      {neatly::ContainmentPlacementType::HangOnPivot, "HangOnPivot"}};
};
