/*
 * Uses the object's screen bounds both as the clip area and as the test for pointer hits, so the
 * two agree.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(RectMask2D)

Rect RectMask2D::screenClipRect() const {
  return RectTransform::Ensure(gameObject()).screenRect();
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  return screenClipRect().Contains(screenPoint);
}

void RectMask2D::Awake() {
  RectTransform::Ensure(gameObject());
}

// Switching the mask marks the UI system dirty, as no rectangle changes to show it.
void RectMask2D::OnEnable() {
  UISystem::Instance().MarkDirty();
}

void RectMask2D::OnDisable() {
  UISystem::Instance().MarkDirty();
}

}  // namespace engine
