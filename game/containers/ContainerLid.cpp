/*
 * Swings a lid between two local z angles and answers whether it is open. The open flag changes at
 * the start of a swing, so a container that asks IsOpen sees the new state while the lid is still
 * moving. Clicks arrive as game events and can open a shut lid; closing is requested through
 * Close.
 */
#include "game/containers/ContainerLid.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ContainerLid)

void ContainerLid::Reflect(engine::FieldVisitor& v) {
  v("open", open);
  v("closedAngle", closedAngle);
  v("closeTime", closeTime);
  v("openOnTap", openOnTap);
  v("openAngle", openAngle);
  v("openTime", openTime);
}

void ContainerLid::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectClicked>(this, &ContainerLid::LidClicked);
}

void ContainerLid::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectClicked>(this, &ContainerLid::LidClicked);
}

void ContainerLid::LidClicked(const GameEventData& data) {
  engine::GameObject* hit = data.SceneObject.Get();
  // Click events concern any object, so the lid filters for hits within its own hierarchy, and
  // ignores them when it is already open.
  if (!isActiveAndEnabled() || !OpensOnTap() || !hit || !hit->transform().IsChildOf(&transform())) return;
  Open();
}

void ContainerLid::Open() {
  if (open) return;
  // A closing swing may still be running; left alone, it would compete with the new one for the
  // same angle.
  engine::Tween::Cancel(closeTween);
  open = true;
  closeTween = engine::Tween::RotateLocalZ(transform(), openAngle, openTime)
                   .SetEase(engine::Ease::EaseOutBack)
                   .SetOwner(this);
  if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound("drawer_open");
}

void ContainerLid::Close(std::function<void()> onClosed) {
  if (!open) {
    // A lid already marked shut reports at once, even if its swing has not finished.
    if (onClosed) onClosed();
    return;
  }
  open = false;
  closeTween = engine::Tween::RotateLocalZ(transform(), closedAngle, closeTime)
                   .SetEase(engine::Ease::EaseOutQuad)
                   .SetOwner(this)
                   .OnComplete([onClosed = std::move(onClosed)] {
                     // The callback may be empty, as when a full container passes nullptr, and
                     // calling an empty std::function throws.
                     if (onClosed) onClosed();
                   });
}

}  // namespace neatly
