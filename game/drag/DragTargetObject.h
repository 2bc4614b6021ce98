#pragma once

#include "engine/core/Component.h"

namespace neatly {

// Marker on every target collider: remembers that an object was once placed there, so hints pick empty ones.
class DragTargetObject : public engine::Behaviour {
 public:
  // An object has been placed on this target; never cleared.
  bool place = false;

  const char* TypeName() const override { return "DragTargetObject"; }
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace neatly
