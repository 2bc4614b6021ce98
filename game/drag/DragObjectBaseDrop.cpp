/*
 * Carries out the end of a drag. DropObject stops the pickup tweens, runs the hooks, zone and
 * overlap checks, and then starts the motion that dropType selects. Tweened motions finish through
 * their completion callbacks and a physics drop finishes at a counted contact; both lead to
 * DropCompleted, which clears isDropping and announces the end. The flag m_readyToCollide is
 * shared by the bounce and the collision handler and decides whether a contact counts. General
 * helpers for moving an object to a point and for shaking it sit beside the drop code.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

namespace {
// How far below the view the fall ends, and where a float drifts to.
constexpr float FLOAT_TARGET_Y = -10.0f;
// Rays of a bounce keep this many hits.
constexpr size_t BOUNCE_MAX_HITS = 9;
// Heights below this count as this much when a bounce's duration follows the height.
constexpr float BOUNCE_MIN_HEIGHT = 0.1f;
// A bounce lasts dropSpeed per this many units of height when normalised.
constexpr float BOUNCE_HEIGHT_UNIT = 5.0f;
// The shake wobble: degrees, seconds per swing, and the largest start delay as a fraction of a swing.
constexpr float SHAKE_DEGREES = 0.5f;
// Passed to the tweens as a duration, so a larger value makes the wobble slower.
constexpr float SHAKE_DURATION = 0.2f;
constexpr float SHAKE_MAX_DELAY = 0.5f;

// Events carry the object as a LevelObject reference, so the derived pointer is wrapped here once
// for the events of this code.
LevelObject_GameEvent::EventData EventFor(DragObjectBase* object) {
  return LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(object));
}

bool OnLayer(const engine::GameObject& go, const char* layerName) {
  return go.layer() == engine::Layers::NameToLayer(layerName);
}

// The container this object sits in: the nearest ancestor (not the object itself) with a Container.
engine::GameObject* EnclosingContainer(const engine::GameObject& go) {
  // Climbs one parent at a time, so the innermost match wins. The match is on the exact type name
  // string: if that component type is renamed, the lookup finds nothing and BounceDrop no longer
  // skips the container's own floor.
  for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (std::string(c->TypeName()) == "Container") return &t->gameObject();
  return nullptr;
}
}  // namespace

// Settles the object after a drag. A call made while an earlier drop is still running returns at
// once, so neither the hooks nor the events run twice. The pickup tweens are cancelled first
// because they would otherwise go on changing the rotation, lift and scale that this method sets.
void DragObjectBase::DropObject(bool playDropSound) {
  if (isDropping) return;
  engine::Tween::Cancel(pickupRotateTween);
  engine::Tween::Cancel(pickupLiftTween);
  engine::Tween::Cancel(pickupScaleTween);
  if (!collider) collider = gameObject().GetComponent<engine::Collider2D>();

  // The answer is kept and used only further down. The dropped event, tilt, mask, sort order and
  // zone steps therefore happen even when OnDrop refuses the drop motion.
  const bool runDrop = OnDrop();
  GameEventManager::AddGameEvent<GameEvent_ObjectDropped>(EventFor(this));
  if (!placed && (dropTiltRandom || removeTilt)) DropRandomTilt();
  if (renderer && maskInsideAreas) SetMaskVisibility();
  if (SendBackOnDrop) SetSortOrderAndZDepth(0);
  if (!noCollideZones.empty() || !orientationZones.empty()) DetectZones();

  // Avoiding other objects takes precedence: the fit check runs only when preventObjOverlap is
  // off. The movingAwayFromOverlap test keeps a second routine from starting while one is still
  // sliding the object.
  if (preventObjOverlap) {
    std::vector<engine::Collider2D*> overlaps = GetObjectOverlaps();
    if (!overlaps.empty() && !movingAwayFromOverlap && !placed)
      m_moveAwayRoutine =
          StartCoroutine(MoveAwayFromOverlap(std::move(overlaps), engine::Layers::GetMask({"Object"})));
  } else if (attemptFitInSmallSpace && !placed) {
    AttemptToFit(GetBackgroundColliderOverlaps());
  }
  if (freezeRotationOnDrop && rigidbody) FreezeRigidbody(true, true);

  // DoCancelDrop is asked only when OnDrop agreed to the drop, and its answer matters only for a
  // placed object. With DropType::None a refused drop does nothing here, so DropCompleted is not
  // reached.
  if (!runDrop || (DoCancelDrop() && placed)) {
    if (dropType != DropType::None) CancelDrop();
  } else if (!engine::Tween::IsTweening(dropTween)) {
    // Reached only when no drop tween is running, so two drop motions never compete for the
    // position.
    switch (dropType) {
      case DropType::Fall: {
        isDropping = true;
        float height = collider ? collider->bounds().size().y : 0.0f;
        // The target is relative to the start. From y 2, with a worldSize height of 10 and a
        // collider height of 1, the fall ends at 2 - 10 - 1 = -9. Without a collider the height
        // counts as 0.
        float targetY = transform().position().y - Helpers::worldSize().y - height;
        // The last argument is a duration, so a larger dropSpeed gives a slower fall.
        dropTween = engine::Tween::MoveY(transform(), targetY, dropSpeed)
                        .SetEase(fallEaseType)
                        .SetOwner(this)
                        .OnUpdate([this](float) {
                          GameEventManager::AddGameEvent<GameEvent_ObjectDropping>(EventFor(this));
                        })
                        .OnComplete([this] { DropCompleted(); });
        break;
      }
      case DropType::Float:
        isDropping = true;
        // Unlike the fall, this target is a fixed world height, so the same duration covers a
        // longer way when the object starts higher.
        dropTween = engine::Tween::MoveY(transform(), FLOAT_TARGET_Y, dropSpeed)
                        .SetEase(engine::Ease::EaseInSine)
                        .SetOwner(this)
                        .OnUpdate([this](float) {
                          GameEventManager::AddGameEvent<GameEvent_ObjectDropping>(EventFor(this));
                        })
                        .OnComplete([this] {
                          // The drift and the spin restart themselves whenever they complete and
                          // keep no handle. They are stopped through the game object, before it is
                          // deactivated; otherwise each would go on starting its next leg.
                          engine::Tween::Cancel(&gameObject());
                          gameObject().SetActive(false);
                          DropCompleted();
                        });
        FloatXPos();
        FloatRotation();
        break;
      case DropType::Bounce:
        BounceDrop();
        break;
      case DropType::Physics:
        // No tween is started here. isDropping stays true until OnCollisionEnter2D accepts a
        // contact and calls DropCompleted.
        isDropping = true;
        m_readyToCollide = true;
        break;
      case DropType::None:
        // There is nothing to wait for, so completion is reported within the same call.
        DropCompleted();
        break;
    }
  }

  if (renderer) {
    // The scale tween was cancelled above, possibly halfway, so the original scale is written back
    // directly.
    renderer->transform().SetLocalScale(originObjectScale);
    // Only a lift that raised the renderer is undone here. When the renderer is the object's own scene
    // object and the lift rode on the pointer offset, its local y is where the player put the object.
    const bool liftRaisedRenderer = lockAxis == Axis::X || &renderer->transform() != &transform();
    if (liftAmount != 0.0f && liftRaisedRenderer) {
      engine::Vector3 local = renderer->transform().localPosition();
      renderer->transform().SetLocalPosition({local.x, originRendererPos.y, local.z});
    }
  }
  if (playDropSound && !placed) PlayDropSound();
  // FixedUpdate moves a held object only while isActive is set. OnLateDrop comes last and so sees
  // the drop motion already started or cancelled.
  isActive = false;
  OnLateDrop();
}

// Finds the height to land on by casting down against solid Surface colliders, then moves there
// with a bouncing ease. With no collider or no usable hit, the object goes to the height in
// initialObjectPos.
void DragObjectBase::BounceDrop() {
  isDropping = true;
  m_readyToCollide = true;
  const float currentY = transform().position().y;
  float targetY = initialObjectPos.y;
  if (collider) {
    engine::ContactFilter2D filter;
    filter.useTriggers = false;
    filter.SetLayerMask(engine::Layers::GetMask({"Surface"}));
    std::vector<engine::RaycastHit2D> hits;
    collider->Raycast({0.0f, -1.0f}, filter, hits);
    // Trimming comes before the exclusions below, so hits that are thrown out afterwards still use
    // up places.
    if (hits.size() > BOUNCE_MAX_HITS) hits.resize(BOUNCE_MAX_HITS);
    engine::GameObject* container = EnclosingContainer(gameObject());
    std::erase_if(hits, [&](const engine::RaycastHit2D& hit) {
      engine::Collider2D* other = hit.collider.Get();
      if (!other) return true;
      // A collider that physics is told to ignore would not stop the object, so it must not set
      // the landing height either.
      if (engine::Physics2D::GetIgnoreCollision(other, collider.Get())) return true;
      // The container's own floor does not catch what it holds.
      return container && other->transform().IsChildOf(&container->transform());
    });
    if (!hits.empty()) {
      // A renderer with nothing to draw (a missing sprite) has no pivot; rest it on its centre instead of
      // sending it to a position that is not a number.
      float pivot = 0.5f;
      if (renderer && renderer->bounds().size().y > 0.0f) pivot = Helpers::GetSpritePivotVector(*renderer).y;
      // Lifts the origin above the surface by the part of the sprite below its pivot. With the
      // surface at -3, a height of 2 and a pivot of 0.25, the target is -3 + 0.5 = -2.5.
      targetY = hits.front().point.y + originSize.y * pivot;
    }
  }
  // With dropSpeed 0.8 a height of 2.5 takes 0.8 * 2.5 / 5 = 0.4. A target level with or above the
  // object uses the minimum height, so the duration never turns zero or negative for a positive
  // dropSpeed.
  float duration = normalizeDrop
                       ? dropSpeed * std::max(currentY - targetY, BOUNCE_MIN_HEIGHT) / BOUNCE_HEIGHT_UNIT
                       : dropSpeed;
  // Must be set before the tween's first update, which compares against it; a value left from an
  // earlier bounce could make the first step down look like a rise.
  m_lastBounceY = currentY;
  dropTween = engine::Tween::MoveY(transform(), targetY, duration)
                  .SetEase(engine::Ease::EaseOutBounce)
                  .SetOvershoot(bounceAmount)
                  .SetOwner(this)
                  .OnUpdate([this](float) {
                    GameEventManager::AddGameEvent<GameEvent_ObjectDropping>(EventFor(this));
                    float y = transform().position().y;
                    // Contacts do not count while the object bounces up.
                    if (y > m_lastBounceY && m_readyToCollide) m_readyToCollide = false;
                    m_lastBounceY = y;
                  })
                  .OnComplete([this] {
                    m_readyToCollide = true;
                    DropCompleted();
                  });
  // DropObject may just have started a tilt in the same handle. It is replaced so that a bounce
  // ends at the original angle.
  engine::Tween::Cancel(dropRotateTween);
  dropRotateTween =
      engine::Tween::RotateZ(transform(), originObjectRot.eulerAngles().z, dropTiltSpeed).SetOwner(this);
}

// Each leg starts from wherever the last one ended, so the drift is a random walk and may leave
// the range around the starting x. With floatVariation 1, an object at 3 heads for a point between
// 2 and 4, and the next leg is measured from there.
void DragObjectBase::FloatXPos() {
  float to = transform().position().x + engine::Random::Range(-floatVariation, floatVariation);
  engine::Tween::MoveX(transform(), to, floatSpeed)
      .SetEase(engine::Ease::EaseInOutSine)
      .SetOwner(this)
      .OnComplete([this] { FloatXPos(); });
}

// The angle is absolute, not added to the current one, so successive legs swing between -90 and 90
// degrees and do not wind up.
void DragObjectBase::FloatRotation() {
  engine::Tween::RotateZ(transform(), engine::Random::Range(-90.0f, 90.0f), floatSpeed)
      .SetEase(engine::Ease::EaseInOutCubic)
      .SetOwner(this)
      .OnComplete([this] { FloatRotation(); });
}

// With only removeTilt set, the object turns back to objectRot. With dropTiltRandom a fresh tilt
// is added: objectRot 10 and a tilt of 3 give 13. The handle is kept so that BounceDrop and
// CancelDrop can stop the turn.
void DragObjectBase::DropRandomTilt() {
  float target = objectRot + (dropTiltRandom ? RandomTilt() : 0.0f);
  dropRotateTween = engine::Tween::RotateZ(*TiltPivotObj(), target, dropTiltSpeed).SetOwner(this);
}

// An object with a rigidbody is held by freezing it and keeps its dropType. Without one, dropType
// itself becomes None, so later drops complete at once until it is set again. Completion is
// reported in both cases.
void DragObjectBase::CancelDrop() {
  if (rigidbody) {
    FreezeRigidbody(true, false);
  } else {
    dropType = DropType::None;
    engine::Tween::Cancel(dropTween);
    engine::Tween::Cancel(dropRotateTween);
  }
  DropCompleted();
}

// The flags are reset before the hook and the event, so OnDropComplete already sees the object as
// no longer dropping.
void DragObjectBase::DropCompleted() {
  isDropping = false;
  m_readyToCollide = true;
  OnDropComplete();
  GameEventManager::AddGameEvent<GameEvent_ObjectDropComplete>(EventFor(this));
}

void DragObjectBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!m_readyToCollide) return;
  if (std::find(m_activeCollisions.begin(), m_activeCollisions.end(), collision.collider) !=
      m_activeCollisions.end())
    return;
  engine::GameObject* other = collision.gameObject();
  if (other && OnLayer(*other, "Surface"))
    GameEventManager::AddGameEvent<GameEvent_ObjectSurfaceCollision>(
        GameEvent_ObjectSurfaceCollision::EventData(engine::Ref<LevelObject>(this), &collision));
  // A contact on any layer ends a physics drop, not just one with a Surface. DropCompleted
  // switches m_readyToCollide on, so it has to run before the cooldown below switches it off.
  if (dropType == DropType::Physics && isDropping) DropCompleted();
  // DoAntiJitter froze this body; the touch of another object is what releases it again.
  if (m_antiJitterActive && other && OnLayer(*other, "Object")) {
    ResetRigidbody();
    m_antiJitterActive = false;
  }
  // At most one contact counts per cooldown.
  m_readyToCollide = false;
  // A pending call from an earlier contact would end the new cooldown too soon.
  engine::Tween::Cancel(m_readyToCollideCall);
  // The delayed call may outlive the object, so it holds a reference that it can test rather than
  // a bare this.
  engine::Ref<DragObjectBase> self(this);
  m_readyToCollideCall = engine::Tween::DelayedCall(COLLISION_COOLDOWN, [self] {
    if (self) self->m_readyToCollide = true;
  });
}

void DragObjectBase::OnCollisionExit2D(const engine::Collision2D& collision) {
  auto it = std::find(m_activeCollisions.begin(), m_activeCollisions.end(), collision.collider);
  if (it != m_activeCollisions.end()) m_activeCollisions.erase(it);
}

// Moves along the axes that lockAxis leaves free and runs the callback on arrival only. Any
// earlier move is cancelled first, even if the object turns out to be held. For a held object or
// Axis::Fixed no tween starts and the callback is not run, so callers must not count on it. An
// empty callback is allowed.
void DragObjectBase::MoveObjectToPosition(engine::Vector3 target, float duration, engine::Ease ease,
                                          bool moveRenderer, std::function<void(DragObjectBase*)> callback) {
  engine::Transform& moved = moveRenderer && renderer ? renderer->transform() : transform();
  if (engine::Tween::IsTweening(moveToTween)) engine::Tween::Cancel(moveToTween);
  if (isBeingHeld) return;
  auto onArrive = [this, callback = std::move(callback)] {
    if (callback) callback(this);
  };
  switch (lockAxis) {
    case Axis::None:
      moveToTween =
          engine::Tween::Move(moved, target, duration).SetEase(ease).SetOwner(this).OnComplete(onArrive);
      break;
    case Axis::Y:
      moveToTween =
          engine::Tween::MoveY(moved, target.y, duration).SetEase(ease).SetOwner(this).OnComplete(onArrive);
      break;
    case Axis::X:
      moveToTween =
          engine::Tween::MoveX(moved, target.x, duration).SetEase(ease).SetOwner(this).OnComplete(onArrive);
      break;
    case Axis::Fixed:
      break;
  }
}

void DragObjectBase::ShakeObject(bool shake) {
  if (shake) {
    // Repeated requests leave the running wobble alone, so it does not jump back to its start.
    if (engine::Tween::IsTweening(shakeTween)) return;
    // The random delay, between 0 and 0.5 * 0.2 = 0.1 seconds, keeps several objects from shaking
    // in step. The repeat count of -1 runs the wobble until it is cancelled.
    shakeTween =
        engine::Tween::RotateAroundLocal(transform(), {0.0f, 0.0f, -1.0f}, SHAKE_DEGREES, SHAKE_DURATION)
            .SetEase(engine::Ease::Shake)
            .SetDelay(engine::Random::Range(0.0f, SHAKE_MAX_DELAY) * SHAKE_DURATION)
            .SetRepeat(-1)
            .SetOwner(this);
    return;
  }
  engine::Tween::Cancel(shakeTween);
  // Cancelling can leave the object in mid-swing, so it is turned back to its resting angle.
  engine::Tween::RotateZ(transform(), objectRot, dropTiltSpeed).SetOwner(this);
}

}  // namespace neatly
