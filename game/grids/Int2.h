#pragma once

#include <cstdint>

#include "engine/assets/FieldVisitor.h"

namespace neatly {

// A pair of whole numbers (columns and rows of a block), authored as { "x": 2, "y": 1 }.
struct Int2 {
  int32_t x = 0;
  int32_t y = 0;

  // Lists the two numbers for loading and cloning.
  void Reflect(engine::FieldVisitor& v) {
    v("x", x);
    v("y", y);
  }
  bool operator==(const Int2&) const = default;
};

}  // namespace neatly
