/*
 * Installs a filter on the Graphic beside it, so that clicks inside highLightArea fall through
 * while the rest of the graphic catches them.
 */
#include "game/ui/ModifyBlockRaycast.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ModifyBlockRaycast)

void ModifyBlockRaycast::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("highLightArea", highLightArea);
}

void ModifyBlockRaycast::Awake() {
  auto* graphic = gameObject().GetComponent<engine::Graphic>();
  if (!graphic) return;
  engine::Ref<ModifyBlockRaycast> self(this);
  // Once this component is gone, the filter accepts every point.
  graphic->SetRaycastFilter([self](engine::Vector2 p) { return !self || self->IsRaycastLocationValid(p); });
}

bool ModifyBlockRaycast::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
  // With no area set there is no hole.
  if (!highLightArea) return true;
  return !highLightArea->ContainsScreenPoint(screenPoint);
}

}  // namespace neatly
