/*
 * Tracks which target colliders a dragged object is in, snaps it to the best one and settles it
 * once it is placed. Entering and leaving update activeTargets; SortActiveTargets orders that
 * list, and its front is the target that snapping and placement use. Snap starts a move tween,
 * which ends in SnapComplete, and a separate rotation tween. ObjectPlaced and OnObjectUnplaced are
 * listeners that hear about other objects too, so they first filter for this object or its
 * dependencies. The flags snapped, placed, isDropping and isBeingHeld decide which of these steps
 * may run.
 */
#include "game/drag/DragObject.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragTargetObject.h"
#include "game/drag/GameController.h"
#include "game/drag/RelativeRigidbody.h"
#include "game/drag/SyncSort.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DragObject)

namespace {
bool Contains(const std::vector<engine::Ref<engine::Collider2D>>& list, const engine::Collider2D* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.Get() == c; });
}
}  // namespace

// The base fields go first. The strings are the keys under which values are read and written, so
// renaming one cuts it off from data already authored with the old key.
void DragObject::Reflect(engine::FieldVisitor& v) {
  DragObjectBase::Reflect(v);
  v("targets", targets);
  v("excludedTargets", excludedTargets);
  v("targetDetectionType", targetDetectionType);
  v("targetDetectionArea", targetDetectionArea);
  v("snapOnTarget", snapOnTarget);
  v("snapEvent", snapEvent);
  v("snapEase", snapEase);
  v("snapSpeed", snapSpeed);
  v("snapOvershoot", snapOvershoot);
  v("maxSnapDist", maxSnapDist);
  v("snapToAllTargets", snapToAllTargets);
  v("snapToOccupied", snapToOccupied);
  v("snapToEmptyOnDrop", snapToEmptyOnDrop);
  v("snapOnCompletion", snapOnCompletion);
  v("inheritTargetOrientation", inheritTargetOrientation);
  v("nestInsideTarget", nestInsideTarget);
  v("trackActiveTarget", trackActiveTarget);
  v("unfreezeSnapOnCollision", unfreezeSnapOnCollision);
  v("unfreezeCollisionObjects", unfreezeCollisionObjects);
  v("matchTargetsSimultaneously", matchTargetsSimultaneously);
  v("matchTargetOrientation", matchTargetOrientation);
  v("matchTargetsWithSiblings", matchTargetsWithSiblings);
  v("cancelDropInTarget", cancelDropInTarget);
  v("shareTargets", shareTargets);
  v("disallowDetectionIfObstructed", disallowDetectionIfObstructed);
  v("disallowOverlapThreshhold", disallowOverlapThreshhold);
  v("allowReplacement", allowReplacement);
  v("cancelDropOnPlaced", cancelDropOnPlaced);
  v("noCollideOnPlaced", noCollideOnPlaced);
  v("constrainAllOnPlaced", constrainAllOnPlaced);
  v("snapSilently", snapSilently);
  v("playCollideFXOnSnap", playCollideFXOnSnap);
  v("doPlacedSound", doPlacedSound);
}

void DragObject::OnEnable() {
  DragObjectBase::OnEnable();
  // Lets the later checks look at snapEvent alone. The authored value is overwritten, so switching
  // snapOnTarget on afterwards does not bring it back.
  if (!snapOnTarget) snapEvent = SnapType::None;
  GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(this, &DragObject::ObjectPlaced);
  GameEventManager::AddEventListener<GameEvent_ObjectUnplaced>(this, &DragObject::OnObjectUnplaced);
}

void DragObject::OnDisable() {
  DragObjectBase::OnDisable();
  GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(this, &DragObject::ObjectPlaced);
  GameEventManager::RemoveEventListener<GameEvent_ObjectUnplaced>(this, &DragObject::OnObjectUnplaced);
}

// ---- Properties ----

bool DragObject::IsSnapping() const {
  return engine::Tween::IsTweening(snapMoveTween) || m_snapTweenID != NO_ACTIVE_TWEEN;
}

bool DragObject::CanPlace() const {
  return dependenciesPlacedFirst ? AreDependenciesPlaced() : true;
}

bool DragObject::DoCancelDrop() const {
  return snapEvent == SnapType::Placed || cancelDropOnPlaced || cancelDropInTarget;
}

// Tells the object's own colliders from real targets. They may sit in activeTargets, but they rank
// last there and are refused as a snap goal.
bool DragObject::BelongsToSelf(const engine::Collider2D* c) const {
  return c && c->transform().IsChildOf(&transform());
}

// ---- Targets ----

void DragObject::ObjectEnteredTarget(engine::Collider2D* target) {
  // The target has to be in the list before the snap below, because SortActiveTargets chooses from
  // that list.
  EnterTarget(target);
  if (!activeTargets.empty() && !snapped) {
    if (snapEvent == SnapType::Hover) {
      // Snap returns at once while isDropping is set, so the flag has to be cleared first.
      isDropping = false;
      Snap(SortActiveTargets());
    } else if (snapEvent == SnapType::Drop && dropType == DropType::Physics) {
      // A physics drop that falls into its target is caught on the way.
      if (isBeingMoved() && !isBeingHeld && isDropping) {
        isDropping = false;
        Snap(SortActiveTargets());
      }
    }
  }
  GameEventManager::AddGameEvent<GameEvent_ObjectDidEnterTarget>(
      GameEvent_ObjectDidEnterTarget::EventData(engine::Ref<LevelObject>(this), target));
}

// The collider passed in is only reported in the event. LeaveTarget checks the whole list again
// and decides by itself which entries go.
void DragObject::ObjectExitedTarget(engine::Collider2D* target) {
  LeaveTarget();
  // The object's own collider staying in the list does not count as still being in a target.
  const bool freeOfTargets =
      activeTargets.empty() || (activeTargets.size() == 1 && BelongsToSelf(activeTargets.front().Get()));
  if (isBeingHeld && snapped && freeOfTargets) {
    // Back in the finger.
    Pickup();
    snapped = false;
  }
  GameEventManager::AddGameEvent<GameEvent_ObjectDidLeaveTarget>(
      GameEvent_ObjectDidLeaveTarget::EventData(engine::Ref<LevelObject>(this), target));
}

void DragObject::EnterTarget(engine::Collider2D* target) {
  if (!target) return;
  // Entering the same target twice adds no second entry, though the nesting below is still applied
  // again.
  if (!Contains(activeTargets, target)) activeTargets.push_back(target);
  if (nestInsideTarget) DoNestInsideTarget(target);
}

void DragObject::LeaveTarget() {
  // Has to be worked out before the erase, because it searches the very list that is about to
  // shrink.
  engine::Collider2D* closest =
      targetDetectionType == TargetDetectionType::Area ? ClosestActiveTargetInArea() : nullptr;
  // Dead references go and the object's own colliders stay. By position, every target under
  // objectPos is kept; by area, only the closest one. With any other detection type closest is
  // null, so no foreign target remains.
  std::erase_if(activeTargets, [&](const engine::Ref<engine::Collider2D>& t) {
    if (!t) return true;
    if (BelongsToSelf(t.Get())) return false;
    if (targetDetectionType == TargetDetectionType::Position) return !t->OverlapPoint(objectPos);
    return t.Get() != closest;
  });
  // When all targets must be matched together, losing one ends the match. The original drop type
  // is restored before the drop, since OnDrop reads it.
  if (matchTargetsSimultaneously && !AllTargetsMatched()) {
    dropType = initialDropType;
    DropObject(true);
  }
  if (nestInsideTarget) DoNestInsideTarget(nullptr);
}

// Reorders the member list itself and returns its front, or null when it is empty. Colliders named
// in targets come first, then others by distance, then the object's own. A listed target 5 units
// away therefore beats an unlisted one 1 unit away.
engine::Collider2D* DragObject::SortActiveTargets() {
  // Dead references must be gone before sorting, because the comparison dereferences its entries.
  std::erase_if(activeTargets, [](const engine::Ref<engine::Collider2D>& t) { return !t; });
  if (activeTargets.empty()) return nullptr;
  const engine::Vector3 here = transform().position();
  auto rank = [this](const engine::Collider2D* t) {
    return Contains(targets, t) ? 0 : BelongsToSelf(t) ? 2 : 1;
  };
  std::stable_sort(activeTargets.begin(), activeTargets.end(),
                   [&](const engine::Ref<engine::Collider2D>& a, const engine::Ref<engine::Collider2D>& b) {
                     int ra = rank(a.Get()), rb = rank(b.Get());
                     if (ra != rb) return ra < rb;
                     // Distance counts only among unlisted colliders. Listed targets keep the
                     // order they had, which the stable sort preserves.
                     if (ra != 1) return false;
                     return engine::Vector3::Distance(a->transform().position(), here) <
                            engine::Vector3::Distance(b->transform().position(), here);
                   });
  return activeTargets.front().Get();
}

// Only targets whose centre lies within the detection area compete, although the distance is
// measured from objectPos. On a tie the earlier entry stays.
engine::Collider2D* DragObject::ClosestActiveTargetInArea() const {
  if (!targetDetectionArea) return nullptr;
  engine::Collider2D* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& t : activeTargets) {
    if (!t || !targetDetectionArea->OverlapPoint(t->transform().position())) continue;
    float d = engine::Vector2::Distance(t->transform().position(), objectPos);
    if (!best || d < bestDistance) {
      best = t.Get();
      bestDistance = d;
    }
  }
  return best;
}

// An empty target list counts as matched, while a single dead reference makes the result false.
bool DragObject::AllTargetsMatched() const {
  return std::all_of(targets.begin(), targets.end(),
                     [this](const auto& t) { return t && t->OverlapPoint(objectPos); });
}

// Null undoes the nesting and returns the object to originParent. The two helper components exist
// only for objects with a rigidbody; moving from one target to another reuses them and just
// changes what they point to.
void DragObject::DoNestInsideTarget(engine::Collider2D* target) {
  if (target) {
    transform().SetParent(&target->transform(), true);
    if (!rigidbody) return;
    auto* relative = gameObject().GetComponent<RelativeRigidbody>();
    if (!relative) relative = gameObject().AddComponent<RelativeRigidbody>();
    relative->relativeTo = &target->transform();
    auto* sync = gameObject().GetComponent<SyncSort>();
    if (!sync) sync = gameObject().AddComponent<SyncSort>();
    sync->syncToObject = &target->gameObject();
    return;
  }
  transform().SetParent(originParent.Get(), true);
  if (!rigidbody) return;
  if (auto* relative = gameObject().GetComponent<RelativeRigidbody>()) gameObject().scene().Destroy(relative);
  if (auto* sync = gameObject().GetComponent<SyncSort>()) gameObject().scene().Destroy(sync);
}

void DragObject::FlushTargets() {
  activeTargets.clear();
  activeSolutions.clear();
  SetPlaced(false);
}

// ---- Snapping ----

void DragObject::Snap(float x, float y, bool mute) {
  (void)mute;
  // A running move is never restarted, and a drop in progress blocks the snap. Callers that catch
  // a falling object therefore clear isDropping beforehand.
  if (engine::Tween::IsTweening(snapMoveTween) || isDropping) return;
  engine::Tween::Cancel(&gameObject());
  objectPos.x = x;
  objectPos.y = y;
  engine::Collider2D* active = SortActiveTargets();
  // Only the move depends on these two settings. The rotation further down starts in any case.
  if (snapOnTarget || snapToEmptyOnDrop) {
    isActive = false;
    snapped = true;
    // With simulation left on, physics would move the body against the tween. SnapComplete
    // switches it on again under the same condition.
    if (rigidbody && dropType == DropType::Physics) rigidbody->SetSimulated(false);
    if ((nestInsideTarget || trackActiveTarget) && active) {
      // Follows the target's live position, so a moving target is met where it is now.
      const engine::Vector3 start = transform().position();
      snapMoveTween = engine::Tween::ValueFloat(
                          0.0f, 1.0f, snapSpeed,
                          [this, start](float value) {
                            // The target is chosen afresh at each step, so the goal can change on
                            // the way. If none is left, the object stays where it is for that
                            // step.
                            engine::Collider2D* target = SortActiveTargets();
                            if (!target) return;
                            engine::Vector3 goal = target->transform().position();
                            // The clamp holds eased values above 1 at the target, so an overshoot
                            // does not show on this path. The fixed move in the other branch has
                            // no such limit.
                            transform().SetPosition(start + (goal - start) * engine::Mathf::Clamp01(value));
                          })
                          .SetEase(snapEase)
                          .SetOvershoot(snapOvershoot)
                          .SetOwner(this)
                          .OnComplete([this] { SnapComplete(); });
    } else {
      snapMoveTween = engine::Tween::Move(transform(), {x, y, objectPos.z}, snapSpeed)
                          .SetEase(snapEase)
                          .SetOvershoot(snapOvershoot)
                          .SetOwner(this)
                          .OnComplete([this] { SnapComplete(); });
    }
  }
  if (inheritTargetOrientation && active) {
    snapRotateTween = BlendRotationToward(&active->transform(), snapSpeed, snapEase);
  } else {
    snapRotateTween = engine::Tween::RotateZ(*TiltPivotObj(), objectRot, snapSpeed)
                          .SetEase(engine::Ease::EaseOutBack)
                          .SetOvershoot(snapOvershoot)
                          .SetOwner(this);
  }
}

// Refuses null and the object's own colliders, so with no foreign target the object does not move
// or turn.
void DragObject::Snap(engine::Collider2D* target, bool mute) {
  if (!target || BelongsToSelf(target)) return;
  engine::Vector3 p = target->transform().position();
  Snap(p.x, p.y, mute);
}

void DragObject::Snap() {
  Snap(SortActiveTargets(), false);
}

// Simulation comes back together with a freeze, so a physics object rests where it landed instead
// of falling on. The event goes out after that and finds the body settled.
void DragObject::SnapComplete() {
  if (rigidbody && dropType == DropType::Physics) {
    rigidbody->SetSimulated(true);
    FreezeRigidbody(true, false);
  }
  GameEventManager::AddGameEvent<GameEvent_ObjectSnapped>(
      LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(this)));
}

void DragObject::CancelSnap() {
  engine::Tween::Cancel(snapMoveTween);
  engine::Tween::Cancel(snapRotateTween);
}

// Turns the pivot from its rotation at the time of the call towards the goal's current one, so a
// turning target is followed. The goal is held as a reference that is tested at each step, and its
// destruction merely stops the turning.
engine::TweenId DragObject::BlendRotationToward(engine::Transform* target, float seconds, engine::Ease ease) {
  engine::Transform* pivot = TiltPivotObj();
  const engine::Quaternion start = pivot->rotation();
  engine::Ref<engine::Transform> goal(target);
  return engine::Tween::ValueFloat(0.0f, 1.0f, seconds,
                                   [pivot, start, goal](float value) {
                                     if (!goal) return;
                                     engine::Quaternion to = goal->rotation();
                                     // The blend goes the short way round.
                                     if (engine::Quaternion::Dot(start, to) < 0.0f)
                                       to = {-to.x, -to.y, -to.z, -to.w};
                                     float t = engine::Mathf::Clamp01(value);
                                     // Blending component by component shortens the quaternion, so
                                     // it is normalized before use. Halfway between two rotations
                                     // 90 degrees apart its length is only about 0.924.
                                     engine::Quaternion q(
                                         start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t,
                                         start.z + (to.z - start.z) * t, start.w + (to.w - start.w) * t);
                                     pivot->SetRotation(q.Normalized());
                                   })
      .SetEase(ease)
      .SetOvershoot(snapOvershoot)
      .SetOwner(this);
}

// ---- Overrides ----

void DragObject::OnPickup() {
  // Stops the snap move so that it does not pull against the finger. Clearing snapped lets the
  // next target catch the object again.
  engine::Tween::Cancel(snapMoveTween);
  snapped = false;
  // Placement may have frozen the body. It is reset only if its constraints differ from those
  // recorded at the start.
  if (constrainAllOnPlaced && rigidbody && initialRigidbodyState &&
      rigidbody->constraints() != initialRigidbodyState->constraints)
    ResetRigidbody();
}

// The snap starts before the result is decided, so false for cancelDropInTarget refuses the drop
// but not the snap. The test of snapped keeps an object that hovering has already caught from
// being snapped twice.
bool DragObject::OnDrop() {
  if (InsideTarget() && (snapEvent == SnapType::Hover || snapEvent == SnapType::Drop) && !snapped)
    Snap(SortActiveTargets(), false);
  if (cancelDropInTarget && InsideTarget()) return false;
  return dropType != DropType::None;
}

void DragObject::DropRandomTilt() {
  if (!IsSnapping()) DragObjectBase::DropRandomTilt();
}

void DragObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  DragObjectBase::OnCollisionEnter2D(collision);
  if (!unfreezeSnapOnCollision) return;
  // An empty list means that any collision releases the snap. Otherwise only the listed colliders
  // do.
  if (unfreezeCollisionObjects.empty() || Contains(unfreezeCollisionObjects, collision.collider.Get())) {
    snapped = false;
    ResetRigidbody();
    m_antiJitterActive = false;
  }
}

void DragObject::DoCollisionZone() {
  // While the object is placed, this layer takes precedence over whatever the base class would
  // choose.
  if (placed && noCollideOnPlaced) {
    SetCollisionLayer("NoCollideOnPlaced");
    return;
  }
  DragObjectBase::DoCollisionZone();
}

// Says whether the part may take this object's sort order. With sortSubrenderersOnlyOnPlaced that
// has to wait until the object is placed, and the first other DragObject among the part's parents
// then decides by its own placed state.
bool DragObject::TrySortSubrenderer(engine::SpriteRenderer* subrenderer) {
  if (!sortSubrenderersOnlyOnPlaced) return true;
  if (!placed) return false;
  if (!subrenderer) return true;
  // A part that belongs to another unplaced object keeps that object's order.
  for (DragObject* owner : subrenderer->gameObject().GetComponentsInParent<DragObject>(true))
    if (owner != this) return owner->placed;
  return true;
}

void DragObject::OverrideGizmosColor(engine::Color& color) const {
  if (!placed && Interactable() && InsideTarget()) color = engine::Color(0.0f, 1.0f, 1.0f);
}

// Searches from the end of the list for a target not yet taken; one without a marker counts as
// free. With A, B and C listed and only C marked as placed, B is returned. Null means that none is
// left.
engine::Transform* DragObject::GetHintTarget() {
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (!*it) continue;
    auto* marker = (*it)->gameObject().GetComponent<DragTargetObject>();
    if (!marker || !marker->place) return &(*it)->transform();
  }
  return nullptr;
}

// ---- Placement ----

void DragObject::ObjectPlaced(const GameEventData& data) {
  // The event may concern any level object. The cast gives null for one that is not a DragObject,
  // and the test against this further down then ends the call.
  auto* d = dynamic_cast<DragObject*>(data.LevelObject.Get());
  if (d && d != this &&
      std::any_of(dependencies.begin(), dependencies.end(), [d](const auto& r) { return r.Get() == d; }))
    GameEventManager::AddGameEvent<GameEvent_ObjectDependencyPlaced>(
        GameEvent_ObjectDependencyPlaced::EventData(engine::Ref<LevelObject>(this),
                                                    engine::Ref<LevelObject>(d)));
  // The dependency event above is sent even when this object is not the one placed. From here on
  // only its own placement counts, and only if it is in a target and no longer held.
  if (d != this || !InsideTarget() || !placed || isBeingHeld) return;

  engine::Log::Info("ObjectPlaced >>>>>>>>>>> ");
  PlayPlacedFeedback();
  // Marks every active target, not just the one snapped to, so GetHintTarget passes over all of
  // them.
  for (const auto& t : activeTargets)
    if (t)
      if (auto* marker = t->gameObject().GetComponent<DragTargetObject>()) marker->place = true;
  OnPlaced();
  if (cancelDropOnPlaced) CancelDrop();
  if (snapOnTarget && snapEvent != SnapType::None && !snapped) Snap(SortActiveTargets(), false);
  // The placement rotation below turns the same pivot, so the snap's rotation is stopped first.
  // Two tweens would otherwise write to it in turn.
  if (engine::Tween::IsTweening(snapRotateTween)) {
    engine::Tween::Cancel(snapRotateTween);
    engine::Tween::Cancel(dropRotateTween);
  }
  engine::Collider2D* target = SortActiveTargets();
  if (!target) return;
  // A snap that is still moving ends on this target anyway; jumping there now would hide its overshoot.
  if (!IsSnapping()) transform().SetPosition(target->transform().position());
  if (dropTiltSpeed > 0.0f && !BelongsToSelf(activeTargets.front().Get()) &&
      !engine::Tween::IsTweening(placedRotateTween)) {
    if (inheritTargetOrientation)
      placedRotateTween = BlendRotationToward(&target->transform(), dropTiltSpeed, engine::Ease::EaseOutBack);
    else
      placedRotateTween = engine::Tween::RotateZ(*TiltPivotObj(), objectRot, dropTiltSpeed)
                              .SetEase(engine::Ease::EaseOutBack)
                              .SetOwner(this);
  }
  if (constrainAllOnPlaced && rigidbody) FreezeRigidbody(true, false);
  const bool useStackingIndex = sendToSort == SortingLayer::Default || sendToSort == SortingLayer::Foreground;
  GameController* controller = GameController::Instance.Get();
  // Objects on the default and foreground layers stack by the index the event carries. The others
  // take the controller's layerIndex, or 0 when there is no controller.
  SetSortOrderAndZDepth(useStackingIndex ? data.StackingIndex : (controller ? controller->layerIndex : 0));
  // Without replacement the placement is final for the player: the body leaves the simulation and
  // the object can no longer be dragged.
  if (!allowReplacement) {
    if (rigidbody) rigidbody->SetSimulated(false);
    SetInteractable(false);
  }
  if (noCollideOnPlaced) SetCollisionLayer("NoCollideOnPlaced");
}

void DragObject::OnObjectUnplaced(const GameEventData& data) {
  LevelObject* u = data.LevelObject.Get();
  if (!u || u == this || !placed) return;
  // Only the loss of one of this object's own dependencies matters here.
  if (std::none_of(dependencies.begin(), dependencies.end(), [u](const auto& r) { return r.Get() == u; }))
    return;
  // Still true when dependenciesPlacedFirst is off, in which case losing a dependency does not
  // undo the placement.
  if (CanPlace()) return;
  // The placement is undone and the body reset before the drop, so that the object does not begin
  // it still placed or frozen.
  SetPlaced(false);
  if (rigidbody) {
    ResetRigidbody();
    m_antiJitterActive = false;
  }
  DropObject(false);
}

}  // namespace neatly
