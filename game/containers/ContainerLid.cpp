#include "game/containers/ContainerLid.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ContainerLid)

void ContainerLid::Reflect(engine::FieldVisitor& v) {
  v("open", open);
  v("closedAngle", closedAngle);
  v("closeTime", closeTime);
}

void ContainerLid::Close(std::function<void()> onClosed) {
  if (!open) {
    if (onClosed) onClosed();
    return;
  }
  open = false;
  closeTween = engine::Tween::RotateLocalZ(transform(), closedAngle, closeTime)
                   .SetEase(engine::Ease::EaseOutQuad)
                   .SetOwner(this)
                   .OnComplete([onClosed = std::move(onClosed)] {
                     if (onClosed) onClosed();
                   });
}

}  // namespace neatly
