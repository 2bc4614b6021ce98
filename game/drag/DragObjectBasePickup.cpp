/*
 * Turns a click on a drag object into a held object. OnObjectClicked records where the pointer
 * took hold, marks the object as held and lets Pickup start the grow, lift and turn tweens. Two
 * fields carry most of the state: offsetPos is the pointer position minus the object position,
 * written by the lift tween and by PlaceInHand, and objectRot is the intended angle that
 * PickupRotation turns towards. Zones are checked before the angle is chosen, so the order of
 * calls in OnObjectClicked matters.
 */
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/GameController.h"

namespace neatly {

namespace {
// Eases x after clamping it to 0..1: 0.25 gives 0.0625 * 2.5 = 0.156, and 1 or more gives exactly
// 1, which PlaceInHand relies on to finish.
float Smoothstep(float x) {
  x = engine::Mathf::Clamp01(x);
  return x * x * (3.0f - 2.0f * x);
}
}  // namespace

float DragObjectBase::RandomTilt() {
  // The table size is passed as the upper bound, so this relies on Range leaving that bound out.
  return RANDOM_TILTS[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int32_t>(RANDOM_TILTS.size())))];
}

void DragObjectBase::OnObjectClicked(DragObjectBase* clickedObject, bool playPickupSound) {
  if (clickedObject != this || isBeingHeld) return;
  // Runs while isBeingHeld is still false. Zones the object has left are dropped before
  // SetInitialTransforms asks InsideOrientationZone, and a possible reset of the collision layer
  // happens before PickupLayer is set.
  DetectZones();
  SetInitialTransforms();
  if (!PickupLayer.empty()) SetCollisionLayer(PickupLayer);
  // Must be set before Pickup: sorting and masking read it to keep a held object on its initial
  // sorting layer and unmasked.
  isBeingHeld = true;
  isActive = true;
  wasInteractedWith = true;
  SetPlaced(false);
  Pickup();
  if (playPickupSound) PlayPickupSound();
}

void DragObjectBase::SetInitialTransforms() {
  GameController* controller = GameController::Instance.Get();
  if (controller) mousePos = initialMousePos = controller->mouseWorldPos;
  initialObjectPos = transform().position();
  initialObjectRot = transform().rotation();
  // The selection point shifts initialMousePos alone; offsetPos below is still taken from the real
  // pointer.
  if (selectionPoint) {
    engine::Vector3 shift = selectionPoint->position() - transform().position();
    initialMousePos += engine::Vector2(shift.x, shift.y);
  }
  // With the pointer at (5, 3) and the object at (4, 1) this is (1, 2); subtracting it from the
  // pointer gives the object position, so the object does not jump when grabbed.
  offsetPos = mousePos - engine::Vector2(initialObjectPos);
  // Each pickup takes the next angle and wraps around: three angles are used as 0, 1, 2, 0. Inside
  // an orientation zone the angle already in objectRot is kept and the cycle does not advance.
  if (!pickupAngles.empty() && !InsideOrientationZone()) {
    if (pickupAngleIndex < 0 || pickupAngleIndex >= static_cast<int32_t>(pickupAngles.size()))
      pickupAngleIndex = 0;
    objectRot = pickupAngles[static_cast<size_t>(pickupAngleIndex)];
    pickupAngleIndex = (pickupAngleIndex + 1) % static_cast<int32_t>(pickupAngles.size());
  }
}

void DragObjectBase::Pickup() {
  // Comes first, because cancelling later would also stop the tweens started below.
  engine::Tween::Cancel(&gameObject());
  isDropping = false;
  isActive = true;
  OnPickup();
  if (GameController* controller = GameController::Instance.Get())
    SetSortOrderAndZDepth(controller->layerIndex);
  GameEventManager::AddGameEvent<GameEvent_ObjectPickedUp>(
      LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(this)));
  if (renderer && maskInsideAreas) SetMaskVisibility();
  PickupRotation(false, false);

  // Grows from the original scale only when the renderer is within about 0.00001 of it, so a
  // renderer scaled otherwise is left alone. A pickupGrowScale of 0.1 ends at 1.1 times the
  // original.
  if (renderer && pickupGrowScale > 0.0f &&
      (renderer->transform().localScale() - originObjectScale).sqrMagnitude() < 1e-10f) {
    pickupScaleTween = engine::Tween::Scale(renderer->transform(),
                                            originObjectScale * (1.0f + pickupGrowScale), PICKUP_GROW_SPEED)
                           .SetOwner(this);
  }
  if (liftAmount > 0.0f) {
    // With the X axis locked the renderer is raised inside the object and offsetPos stays as it
    // is, which is why LiftOffset is zero in that case.
    if (lockAxis == Axis::X) {
      if (renderer)
        pickupLiftTween =
            engine::Tween::MoveLocalY(renderer->transform(), originRendererPos.y + liftAmount, liftSpeed)
                .SetOwner(this);
    } else {
      // The object rides liftAmount above the pointer by shrinking the pointer offset.
      pickupLiftTween =
          engine::Tween::ValueFloat(offsetPos.y, offsetPos.y - liftAmount, liftSpeed, [this](float y) {
            offsetPos.y = y;
          }).SetOwner(this);
    }
  }
  if (dropType != initialDropType) dropType = initialDropType;
  if (rigidbody && initialRigidbodyState && rigidbody->constraints() != initialRigidbodyState->constraints) {
    ResetRigidbody();
    m_antiJitterActive = false;
  }
}

// Replaces any running turn. Without pickup angles, or with a tilt speed of zero or less, the old
// turn is still cancelled but no new one starts.
void DragObjectBase::PickupRotation(bool cancelRandomTilt, bool cancelPlaceInHand) {
  engine::Tween::Cancel(pickupRotateTween);
  if (pickupAngles.empty() || pickupTiltSpeed <= 0.0f) return;
  float target = objectRot;
  // The tilt goes into the tween target and not into objectRot, so comparisons with a target's
  // orientation use the untilted angle.
  if (pickupTiltRandom && !cancelRandomTilt) target += RandomTilt();
  pickupRotateTween = engine::Tween::RotateZ(*TiltPivotObj(), target, pickupTiltSpeed)
                          .SetEase(engine::Ease::EaseOutBack)
                          .SetOwner(this)
                          .OnUpdate([this, cancelPlaceInHand](float) {
                            // The turn can swing the collider out from under the finger: slide it back.
                            // A lifted object rides above the finger on purpose, so the test is made where
                            // it would be without the lift.
                            if (placeInHand && !cancelPlaceInHand && !placingInHand && collider &&
                                !collider->OverlapPoint(mousePos + LiftOffset()))
                              m_placeInHandRoutine = StartCoroutine(PlaceInHand());
                          });
}

// Gives the full lift even while the lift tween is still on its way.
engine::Vector2 DragObjectBase::LiftOffset() const {
  return liftAmount > 0.0f && lockAxis != Axis::X ? engine::Vector2(0.0f, liftAmount)
                                                  : engine::Vector2::zero();
}

// Slides offsetPos from its current value to the hand point over 1 / PLACE_IN_HAND_SPEED seconds.
// While it runs, placingInHand keeps the turn's update from starting a second slide.
engine::Coroutine DragObjectBase::PlaceInHand() {
  const engine::Vector2 start = offsetPos;
  // The slide keeps the lift: the object ends liftAmount above the hand point, not back on the finger.
  const engine::Vector2 goal = pickupOffset - LiftOffset();
  placingInHand = true;
  float t = 0.0f;
  while (true) {
    t += engine::Time::deltaTime * PLACE_IN_HAND_SPEED;
    // Easing twice softens both ends further: t = 0.25 becomes 0.156 and then 0.066.
    float u = Smoothstep(Smoothstep(t));
    // The goal is assigned rather than computed at the end. A rounding remainder would keep the
    // distance above the tiny limit below and the loop would not stop.
    offsetPos = u >= 1.0f ? goal : start + (goal - start) * u;
    placingInHand = (offsetPos - goal).magnitude() > std::numeric_limits<float>::denorm_min();
    if (!placingInHand) break;
    co_await engine::WaitForFrame{};
  }
}

void DragObjectBase::SetInteractable(bool interactable) {
  LevelObject::SetInteractable(interactable);
  // An object cannot stay in the hand once it stops being interactable, so it is dropped after the
  // base class has taken the new state.
  if (!interactable && isBeingHeld) DropObject(false);
}

}  // namespace neatly
