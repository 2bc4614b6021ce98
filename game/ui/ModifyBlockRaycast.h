#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace neatly {

// Makes the graphic on its object a click blocker with a hole: it catches every click outside
// highLightArea, so only the highlighted element underneath can be used.
class ModifyBlockRaycast : public engine::Behaviour {
 public:
  // The hole through which clicks pass.
  engine::Ref<engine::RectTransform> highLightArea;

  const char* TypeName() const override { return "ModifyBlockRaycast"; }
  void Reflect(engine::FieldVisitor& v) override;

  // True when a screen point (pixels, origin bottom-left) is caught by the blocker.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint) const;

 protected:
  void Awake() override;
};

}  // namespace neatly
