#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Clips everything below its object to its rectangle (axis-aligned on screen); the pointer cannot hit
// the clipped-away parts either.
class RectMask2D : public Behaviour, public IRaycastFilter {
 public:
  const char* TypeName() const override { return "RectMask2D"; }

  // The clip rectangle in screen pixels (origin bottom-left).
  Rect screenClipRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
