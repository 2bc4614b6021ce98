#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace neatly {

// One slot of the multiplier bar.
class MultipleItem : public engine::Behaviour {
 public:
  // The multiplier of the slot.
  int32_t m_Multiple = 2;

  const char* TypeName() const override { return "MultipleItem"; }
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace neatly
