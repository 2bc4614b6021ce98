/*
 * Tracks which zones lie under a drag object and decides how it is masked. DetectZones compares
 * the object's position with a combined zone list and keeps activeZones up to date. Orientation
 * zones change objectRot and start a turn while the object is held; no-collide zones start a
 * delayed change of collision layer once it is not. The mask methods choose an area and apply one
 * mask setting to the renderer and its subrenderers.
 */
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

namespace {
bool Contains(const std::vector<engine::Ref<engine::Collider2D>>& list, const engine::Collider2D* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.Get() == c; });
}
}  // namespace

bool DragObjectBase::IsOrientationZone(const engine::Collider2D* zone) const {
  return Contains(orientationZones, zone);
}

bool DragObjectBase::IsNoCollideZone(const engine::Collider2D* zone) const {
  return Contains(noCollideZones, zone);
}

void DragObjectBase::DetectZones() {
  if (!detectZones) return;
  // The combined list is built on the first call and then kept, so later changes to the two source
  // lists are not seen here.
  if (!m_detectionZonesBuilt) {
    m_detectionZonesBuilt = true;
    m_detectionZones.clear();
    for (const auto& z : orientationZones)
      if (z) m_detectionZones.push_back(z);
    for (const auto& z : noCollideZones)
      if (z) m_detectionZones.push_back(z);
    // Passing each zone through off and on makes the physics world register it.
    for (const auto& z : m_detectionZones) Helpers::ToggleEnabled(z.Get());
  }
  if (m_detectionZones.empty()) return;

  const engine::Vector2 position = transform().position();
  for (const auto& zone : m_detectionZones) {
    // A zone that is already active is skipped, so entering reacts once per stay even if the zone
    // stands twice in the combined list.
    if (!zone || !zone->OverlapPoint(position) || Contains(activeZones, zone.Get())) continue;
    // No-collide zones are recorded whether or not the object is held, orientation zones only
    // while it is. A zone in both lists is treated as no-collide on entry.
    if (IsNoCollideZone(zone.Get())) {
      activeZones.push_back(zone);
    } else if (isBeingHeld) {
      activeZones.push_back(zone);
      DoOrientationZone(zone.Get(), true);
    }
  }
  // Works on a copy because the loop erases from activeZones.
  std::vector<engine::Ref<engine::Collider2D>> previous = activeZones;
  for (const auto& zone : previous) {
    if (zone && zone->OverlapPoint(position)) continue;
    // Zones that no longer exist are erased too. The zone is gone from the list before the exit
    // turn begins.
    std::erase_if(activeZones, [&](const auto& r) { return r == zone; });
    if (zone && IsOrientationZone(zone.Get()) && isBeingHeld) DoOrientationZone(zone.Get(), false);
  }
  // Each call stops the pending layer change first, so picking the object up or leaving the zone
  // ends it, and staying inside starts the wait again.
  engine::Tween::Cancel(collisionZoneTimeout);
  if (!isBeingHeld && InsideNoCollideZone()) DoCollisionZone();
}

void DragObjectBase::DoOrientationZone(engine::Collider2D* zone, bool entered) {
  if (entered) {
    objectRot = zone->transform().eulerAngles().z;
  } else if (!pickupAngles.empty()) {
    // The clamp keeps an index outside the list usable: with three angles, an index of 5 reads the
    // third.
    size_t index = static_cast<size_t>(
        std::clamp<int32_t>(pickupAngleIndex, 0, static_cast<int32_t>(pickupAngles.size()) - 1));
    objectRot = pickupAngles[index];
  }
  // A zone's angle is exact: entering turns without a random tilt and without sliding under the finger.
  PickupRotation(entered, entered);
}

void DragObjectBase::DoCollisionZone() {
  // Collisions stay on the normal layer until the timeout has passed.
  ResetCollisionLayer();
  // The callback holds a Ref and tests it, so it does nothing if the object is gone by then.
  engine::Ref<DragObjectBase> self(this);
  collisionZoneTimeout = engine::Tween::DelayedCall(noCollideZoneTimeout, [self] {
                           if (self) self->SetCollisionLayer("NoCollideObject");
                         }).SetOwner(this);
}

bool DragObjectBase::InsideOrientationZone() const {
  return std::any_of(activeZones.begin(), activeZones.end(),
                     [this](const auto& z) { return z && IsOrientationZone(z.Get()); });
}

bool DragObjectBase::InsideNoCollideZone() const {
  // A held object never counts as inside, although its zones may still be listed in activeZones.
  if (isBeingHeld) return false;
  return std::any_of(activeZones.begin(), activeZones.end(),
                     [this](const auto& z) { return z && IsNoCollideZone(z.Get()); });
}

// ---- Masks ----

void DragObjectBase::SetMaskVisibility() {
  if (!renderer) return;
  // This mode takes precedence: the placed state decides and the maskable areas are not looked at.
  if (maskWhenPlaced) {
    DoMask(placed);
    return;
  }
  if (maskableAreas.empty()) return;
  engine::Collider2D* area = InsideMaskableArea();
  DoMask(area != nullptr);
  // An object carried by its area can only be grabbed while it lies inside it.
  if (area && transform().IsChildOf(&area->transform())) SetInteractable(area->OverlapPoint(objectPos));
}

// Parentage wins over position: an area that carries the object is returned even when objectPos
// lies outside it. Otherwise the first listed area under objectPos is used.
engine::Collider2D* DragObjectBase::InsideMaskableArea() const {
  for (const auto& area : maskableAreas)
    if (area && transform().IsChildOf(&area->transform())) return area.Get();
  for (const auto& area : maskableAreas)
    if (area && area->OverlapPoint(objectPos)) return area.Get();
  return nullptr;
}

// Masking needs the object to be neither held nor dropping, so it is drawn whole while it moves.
void DragObjectBase::DoMask(bool mask) {
  engine::SpriteMaskInteraction interaction = !isBeingHeld && !isDropping && mask
                                                  ? engine::SpriteMaskInteraction::VisibleInsideMask
                                                  : engine::SpriteMaskInteraction::None;
  if (renderer) renderer->SetMaskInteraction(interaction);
  for (const auto& sub : subrenderers)
    if (sub) sub->SetMaskInteraction(interaction);
}

}  // namespace neatly
