#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"
#include "engine/tween/Ease.h"

namespace neatly {

// Which way a drag object may follow the pointer; draggable groups hand it to their objects.
enum class Axis : int32_t { None = 0, X = 1, Y = 2, Fixed = 3 };

// What must stay inside the drag bounds: the object's whole collider or just its position.
enum class BoundsConfinementType : int32_t { Collider = 0, Point = 1 };

// What a drag object does after it is let go.
enum class DropType : int32_t { None = 0, Fall = 1, Float = 2, Bounce = 3, Physics = 4 };

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::Axis> {
  static constexpr EnumEntry<neatly::Axis> ENTRIES[] = {{neatly::Axis::None, "None"},
                                                        {neatly::Axis::X, "X"},
                                                        {neatly::Axis::Y, "Y"},
                                                        {neatly::Axis::Fixed, "Fixed"}};
};

template <>
struct engine::EnumTraits<neatly::BoundsConfinementType> {
  static constexpr EnumEntry<neatly::BoundsConfinementType> ENTRIES[] = {
      {neatly::BoundsConfinementType::Collider, "Collider"}, {neatly::BoundsConfinementType::Point, "Point"}};
};

template <>
struct engine::EnumTraits<neatly::DropType> {
  static constexpr EnumEntry<neatly::DropType> ENTRIES[] = {{neatly::DropType::None, "None"},
                                                            {neatly::DropType::Fall, "Fall"},
                                                            {neatly::DropType::Float, "Float"},
                                                            {neatly::DropType::Bounce, "Bounce"},
                                                            {neatly::DropType::Physics, "Physics"}};
};

// Easing curves are authored by their engine names ("easeOutBack"), so level templates can choose them.
template <>
struct engine::EnumTraits<engine::Ease> {
  static constexpr EnumEntry<engine::Ease> ENTRIES[] = {{engine::Ease::Linear, "linear"},
                                                        {engine::Ease::EaseInSine, "easeInSine"},
                                                        {engine::Ease::EaseOutQuad, "easeOutQuad"},
                                                        {engine::Ease::EaseOutCubic, "easeOutCubic"},
                                                        {engine::Ease::EaseOutBack, "easeOutBack"},
                                                        {engine::Ease::EaseOutBounce, "easeOutBounce"},
                                                        {engine::Ease::EaseInOutSine, "easeInOutSine"},
                                                        {engine::Ease::EaseInOutCubic, "easeInOutCubic"},
                                                        {engine::Ease::Shake, "easeShake"}};
};
