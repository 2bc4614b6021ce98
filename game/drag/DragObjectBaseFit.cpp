/*
 * Works out what a dropped object overlaps and reacts to it. GetOverlaps does the query and
 * filtering for both kinds of neighbour: objects, which MoveAwayFromOverlap slides away from over
 * several frames, and background walls, which AttemptToFit uses to judge whether a gap is too
 * small. All of it depends on the object's collider; without one the queries come back empty and
 * nothing moves.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tween.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

namespace {
// Vectors shorter than this give no direction.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
// Fewer background colliders than this around the object cannot make a gap.
constexpr size_t MIN_GAP_COLLIDERS = 3;

// Dividing by a length near zero would give huge or undefined values. Callers can test for the
// exact zero vector to learn that there is no direction.
engine::Vector2 NormalizedOrZero(engine::Vector2 v) {
  float length = v.magnitude();
  return length > MIN_DIRECTION_LENGTH ? v / length : engine::Vector2::zero();
}
}  // namespace

// Returns the solid colliders on the given layers that touch this object, after the optional
// exclusions. A missing collider gives an empty list, which callers treat as no overlap.
std::vector<engine::Collider2D*> DragObjectBase::GetOverlaps(uint32_t layerMask) const {
  std::vector<engine::Collider2D*> results;
  if (!collider) return results;
  engine::ContactFilter2D filter;
  filter.useTriggers = false;
  filter.SetLayerMask(layerMask);
  collider->OverlapCollider(filter, results);
  if (doNotIncludeChildrenInOverlapCheck)
    std::erase_if(results, [this](engine::Collider2D* c) { return c->transform().IsChildOf(&transform()); });
  if (overlapsSortingGroup) {
    // Only neighbours drawn at the same sorting order count. With order 5, a collider in a group
    // of order 4 is dropped, and so is one with no sorting group above it.
    const int order = overlapsSortingGroup->sortingOrder();
    std::erase_if(results, [order](engine::Collider2D* c) {
      engine::SortingGroup* group = c->gameObject().GetComponentInParent<engine::SortingGroup>();
      return !group || group->sortingOrder() != order;
    });
  }
  return results;
}

std::vector<engine::Collider2D*> DragObjectBase::GetObjectOverlaps() const {
  return GetOverlaps(engine::Layers::GetMask({"Object", "NoCollideObject"}));
}

std::vector<engine::Collider2D*> DragObjectBase::GetBackgroundColliderOverlaps() const {
  return GetOverlaps(engine::Layers::GetMask({"Background"}));
}

// Gives a unit direction from the average centre of the neighbours to this object's centre. For an
// object at (2, 1) with neighbours at (0, 0) and (2, 0), the average is (1, 0) and the result
// about (0.71, 0.71). It is zero when the centres coincide or the locked axis leaves no component.
engine::Vector2 DragObjectBase::GetOverlapsAwayVector(
    const std::vector<engine::Collider2D*>& overlaps) const {
  if (overlaps.empty() || !collider) return engine::Vector2::zero();
  engine::Vector2 mean;
  for (engine::Collider2D* c : overlaps) mean += engine::Vector2(c->bounds().center);
  mean = mean / static_cast<float>(overlaps.size());
  engine::Vector2 d = NormalizedOrZero(engine::Vector2(collider->bounds().center) - mean);
  if (lockAxis == Axis::X) d = {d.x, 0.0f};
  if (lockAxis == Axis::Y) d = {0.0f, d.y};
  // Scaled again because the axis lock shortens the vector: (0.6, 0.8) becomes (0.6, 0) under
  // Axis::X and then (1, 0), so the slide keeps its full step.
  return NormalizedOrZero(d);
}

engine::Coroutine DragObjectBase::MoveAwayFromOverlap(std::vector<engine::Collider2D*> overlaps,
                                                      uint32_t layerMask) {
  // The list only starts the routine; every frame asks the world again.
  (void)overlaps;
  movingAwayFromOverlap = true;
  float step = 0.0f;
  while (true) {
    // The step is accumulated and not reset, so the slide speeds up. With dropSpeed 2 and frames
    // of 0.02 seconds the moves are 0.04, 0.08, 0.12 and so on.
    step += engine::Time::deltaTime * dropSpeed;
    std::vector<engine::Collider2D*> current = GetOverlaps(layerMask);
    engine::Vector2 away = current.empty() ? engine::Vector2::zero() : GetOverlapsAwayVector(current);
    if (!current.empty() && !(away == engine::Vector2::zero())) {
      // Measured along the object's own axes, so a turned object slides along its tilt.
      transform().Translate(transform().TransformDirection(engine::Vector3(away * step)));
    } else {
      // Ends the routine when nothing overlaps any more, and also when an overlap remains but
      // gives no direction to move in.
      movingAwayFromOverlap = false;
    }
    // The body is taken out of the simulation while the slide sets the position. This line has to
    // run before the break, since the last pass is the one that switches the simulation back on.
    if (rigidbody) rigidbody->SetSimulated(!movingAwayFromOverlap);
    if (!movingAwayFromOverlap) break;
    co_await engine::WaitForFrame{};
  }
}

// Compares the object with the gap between the background colliders around it. If it fits neither
// as it stands nor turned by a quarter, it is sent back to its starting place or has its rotation
// locked after a delay.
void DragObjectBase::AttemptToFit(const std::vector<engine::Collider2D*>& overlaps) {
  if (!collider) return;
  std::vector<engine::Collider2D*> walls;
  for (engine::Collider2D* c : overlaps)
    if (c && !c->gameObject().CompareTag("Object")) walls.push_back(c);
  if (walls.size() < MIN_GAP_COLLIDERS) return;

  float left = -std::numeric_limits<float>::infinity(), right = std::numeric_limits<float>::infinity();
  float bottom = -std::numeric_limits<float>::infinity(), top = std::numeric_limits<float>::infinity();
  // Keeps the largest minimum and the smallest maximum on each axis. Walls spanning x 0 to 1, 4 to
  // 5 and 0 to 5 give left 4 and right 1, so the gap is |4 - 1| = 3, the space between the side
  // walls. The values can come out crossed like this, hence the absolute difference.
  for (engine::Collider2D* c : walls) {
    engine::Bounds b = c->bounds();
    left = std::max(left, b.min().x);
    right = std::min(right, b.max().x);
    bottom = std::max(bottom, b.min().y);
    top = std::min(top, b.max().y);
  }
  const float gapWidth = std::fabs(left - right);
  const float gapHeight = std::fabs(bottom - top);
  const engine::Vector3 own = collider->bounds().size();
  // The comparison is strict, so an object exactly as wide or as high as the gap does not fit.
  if (gapWidth > own.x && gapHeight > own.y) return;
  // It would fit turned a quarter turn.
  if (gapHeight > own.x && gapWidth > own.y) return;

  if (returnToPickupPosOnFailure) {
    PlayRefusedSound();
    // The object cannot be picked up on its way back; the callback of the move below makes it
    // interactable again on arrival.
    SetInteractable(false);
    engine::Tween::RotateLocalEuler(transform(), initialObjectRot.eulerAngles(), fitFailureReturnSpeed)
        .SetEase(engine::Ease::EaseOutCubic)
        .SetOwner(this);
    MoveObjectToPosition(initialObjectPos, fitFailureReturnSpeed, engine::Ease::EaseOutCubic, false,
                         [](DragObjectBase* object) { object->SetInteractable(true); });
    return;
  }
  // Without the return option the object stays where it is. After noCollideZoneTimeout its
  // rotation is locked, provided the object and its rigidbody still exist by then.
  engine::Ref<DragObjectBase> self(this);
  engine::Tween::DelayedCall(noCollideZoneTimeout, [self] {
    if (self && self->rigidbody)
      self->rigidbody->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  }).SetOwner(this);
}

}  // namespace neatly
