#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameEventData.h"
#include "game/drawers/Drawer.h"
#include "game/levels/Level.h"

// How a drawer takes what the player lets go over it, lets it go when it is picked out, and settles after
// the player pulled or pushed it by hand.

namespace neatly {

namespace {
engine::Vector2 Flat(engine::Vector3 v) {
  return {v.x, v.y};
}
}  // namespace

bool Drawer::TakesObjectAt(engine::Vector2 point) const {
  if (m_currentState != DrawerState::Open || IsTransitioning() || isBeingHeld || !FloorCollider ||
      !FloorCollider->enabled() || !gameObject().activeInHierarchy())
    return false;
  if (!FloorCollider->OverlapPoint(point)) return false;
  // The innermost open drawer under the point takes the object.
  return std::none_of(SubDrawers.begin(), SubDrawers.end(), [point, this](const engine::Ref<Drawer>& sub) {
    return sub && sub.Get() != this && sub->TakesObjectAt(point);
  });
}

void Drawer::ObjectDroppedInDrawer(const GameEventData& data) {
  // The bus delivers an event to the listeners it had when the event was raised, so a drawer whose level
  // was torn down by an earlier listener of this very event still hears it: it must not take anything.
  if (!isActiveAndEnabled()) return;
  LevelObject* object = data.LevelObject.Get();
  if (!object || object == this || ContainsObject(object)) return;
  if (object->gameObject().GetComponentInParent<Level>(true) !=
      gameObject().GetComponentInParent<Level>(true))
    return;
  // A drawer never swallows itself or a drawer it sits in.
  if (transform().IsChildOf(&object->transform())) return;
  if (dynamic_cast<Drawer*>(object)) return;
  // An object that falls as a body when let go is not held by the drawer's floor.
  if (auto* drag = dynamic_cast<DragObjectBase*>(object); drag && drag->dropType == DropType::Physics) return;
  if (!ObjectsContainer) return;
  if (!TakesObjectAt(Flat(object->transform().position()))) return;
  AddObject(object);
}

void Drawer::ContentPickedUp(const GameEventData& data) {
  if (!isActiveAndEnabled()) return;
  LevelObject* object = data.LevelObject.Get();
  if (!object || !ContainsObject(object)) return;
  RemoveObject(object);
  // Out of the drawer it no longer rides along with it.
  auto* drag = dynamic_cast<DragObjectBase*>(object);
  engine::Transform* home = drag ? drag->originParent.Get() : nullptr;
  if (ObjectsContainer && object->transform().IsChildOf(ObjectsContainer.Get()))
    object->transform().SetParent(home, true);
}

void Drawer::OnLateDrop() {
  DragObject::OnLateDrop();
  SettleAfterManualDrag();
}

void Drawer::SettleAfterManualDrag() {
  if (!IsSlidingDrawer() || IsTransitioning()) return;
  if (m_currentState != DrawerState::Open && m_currentState != DrawerState::Closed) return;
  SetDrawerState(CalculateManualIsDrawerOpen() ? DrawerState::Open : DrawerState::Closed, true, nullptr);
}

void Drawer::PlayStateSound(DrawerState state) const {
  SoundManager* sounds = SoundManager::Instance.Get();
  if (!sounds) return;
  const std::string& name = state == DrawerState::Open ? OpenSound : CloseSound;
  if (!name.empty()) sounds->PlaySound(name);
}

}  // namespace neatly
