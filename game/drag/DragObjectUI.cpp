/*
 * Reacts to an interface element being grabbed and released. ObjectGrabbed stores the cursor
 * offset and the current scale, then enlarges and tilts the element; ObjectReleased tilts it again
 * and restores the stored scale. Release arrives through the event manager while the component is
 * enabled, whereas the grab handler is not registered here and has to be called from elsewhere.
 */
#include "game/drag/DragObjectUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ObjectSFX.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/GameController.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DragObjectUI)

void DragObjectUI::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("pickupRotateSpeed", pickupRotateSpeed);
  v("pickupScale", pickupScale);
  v("dragBounds", dragBounds);
}

void DragObjectUI::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_ObjectClickReleased>(this, &DragObjectUI::ObjectReleased);
}

void DragObjectUI::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectClickReleased>(this, &DragObjectUI::ObjectReleased);
}

void DragObjectUI::TiltToRandomAngle() {
  // Relies on Range leaving out the upper bound, which keeps the index within 0 to 9 for the ten
  // angles.
  int32_t pick = engine::Random::Range(0, static_cast<int32_t>(m_randomRotations.size()));
  engine::Tween::RotateLocalZ(transform(), m_randomRotations[pick], pickupRotateSpeed).SetIgnoreTimeScale();
}

void DragObjectUI::ObjectGrabbed(const GameEventData& data) {
  // A grab is matched by object name, while a release is matched by the object itself.
  if (!data.MenuItem || data.MenuItem->gameObject().GetName() != gameObject().GetName()) return;
  engine::Vector2 cursor =
      GameController::Instance ? GameController::Instance->cursorUIPos : engine::Vector2{};
  engine::Vector2 anchored{};
  if (auto* rect = engine::RectTransform::Of(gameObject())) anchored = rect->anchoredPosition();
  // With the cursor at (300, 200) and the element anchored at (250, 180) this is (50, 20). A
  // missing controller or rectangle counts as zero.
  m_offsetPos = {cursor.x - anchored.x, cursor.y - anchored.y};
  m_isBeingHeld = true;
  TiltToRandomAngle();
  // Saved before enlarging, so the release returns to the size from before the grab.
  m_initialScale = transform().localScale();
  transform().SetLocalScale(m_initialScale * pickupScale);
  if (auto* sfx = gameObject().GetComponent<ObjectSFX>()) sfx->PickedUp();
}

void DragObjectUI::ObjectReleased(const GameEventData& data) {
  if (data.SceneObject.Get() != &gameObject()) return;
  m_isBeingHeld = false;
  TiltToRandomAngle();
  transform().SetLocalScale(m_initialScale);
  if (auto* sfx = gameObject().GetComponent<ObjectSFX>()) sfx->Dropped();
}

}  // namespace neatly
