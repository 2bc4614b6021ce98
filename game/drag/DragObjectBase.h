#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "game/core/Helpers.h"
#include "game/drag/DragTypes.h"
#include "game/drag/RigidbodyState.h"
#include "game/levels/LevelObject.h"

namespace engine {
class Collider2D;
class GameObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class Transform;
struct Collision2D;
}  // namespace engine

namespace neatly {

struct GameEventData;

// A level object the player picks up with a finger, carries inside its drag bounds and lets go: pickup
// presentation, pointer following, drop behaviours, overlap avoidance, zones, masks and sort order.
class DragObjectBase : public LevelObject, public engine::PhysicsCallbacks {
 public:
  // The sorting layer an object that is not held goes to when it is sorted again.
  enum class SortingLayer : int32_t { None = 0, Default = 1, Foreground = 2, Background = 3 };

  // Place-in-hand progress per second (the slide takes 0.2 s).
  static constexpr float PLACE_IN_HAND_SPEED = 5.0f;
  // Steps of contact counts the anti-jitter watch remembers.
  static constexpr int JITTER_SAMPLE_COUNT = 16;
  // Contact-count changes within the remembered steps that count as trembling.
  static constexpr int MAX_JITTER_VARIATION = 6;
  // Speed (world units per second) at which an escaped object is pulled back on screen.
  static constexpr float OFFSCREEN_RETURN_SPEED = 5.0f;
  // Pixels above the top edge where a runaway body is put back.
  static constexpr float RUNAWAY_RESPAWN_HEIGHT = 50.0f;
  // Contacts are handled at most once per this many seconds.
  static constexpr float COLLISION_COOLDOWN = 0.75f;
  // Duration of the pickup grow.
  static constexpr float PICKUP_GROW_SPEED = 0.01f;
  // Tilt angles (degrees) a pickup or drop adds at random.
  static constexpr std::array<float, 10> RANDOM_TILTS = {15.0f, 12.5f, 10.0f,  7.5f,   5.0f,
                                                         -5.0f, -7.5f, -10.0f, -12.5f, -15.0f};

  // ---- Pointer and position state ----
  engine::Vector3 objectPos;
  engine::Vector3 prevObjectPos;
  engine::Vector3 prevTransformPos;
  engine::Vector3 pickupPointPos;
  engine::Vector2 offsetPos;
  engine::Vector2 pickupOffset;
  engine::Vector2 mousePos;
  engine::Vector2 initialMousePos;
  engine::Vector2 prevMousePos;
  // Pointer motion over the current held physics step; empty on steps when not held.
  std::optional<engine::Vector2> DragDelta;
  engine::Vector3 initialObjectPos;
  engine::Quaternion initialObjectRot;

  // ---- Movement limits ----
  Axis lockAxis = Axis::None;
  // Read by the object selector.
  Axis stackAxis = Axis::None;
  bool overrideRigidbodyMovement = false;
  engine::Ref<engine::Collider2D> dragBounds;
  BoundsConfinementType dragBoundConfinement = BoundsConfinementType::Collider;
  bool constrainBoundsOnscreen = false;
  bool allowOffscreen = false;
  float rigidbodyResetSpeed = 40.0f;
  std::string offscreenLayer = "NoCollideOnPlaced";

  // ---- Pickup look and feel ----
  std::string PickupLayer = "IsBeingHeld";
  std::string originLayer;
  std::vector<float> pickupAngles = {0.0f};
  int32_t pickupAngleIndex = 0;
  float pickupTiltSpeed = 0.25f;
  bool pickupTiltRandom = true;
  bool useRendererAsPickupPivot = false;
  bool useRendererAsDropPivot = false;
  float pickupGrowScale = 0.1f;
  float liftAmount = 0.0f;
  float liftSpeed = 0.01f;
  bool placeInHand = true;
  bool placingInHand = false;
  float objectRot = 0.0f;

  // ---- Drop settings ----
  bool removeTilt = false;
  bool dropTiltRandom = false;
  float dropTiltSpeed = 0.1f;
  bool preventObjOverlap = false;
  engine::Ref<engine::SortingGroup> overlapsSortingGroup;
  DropType dropType = DropType::None;
  float dropSpeed = 0.5f;
  engine::Ease fallEaseType = engine::Ease::EaseInSine;
  bool normalizeDrop = false;
  float bounceAmount = 1.0f;
  float floatSpeed = 1.0f;
  float floatVariation = 1.0f;
  bool attemptFitInSmallSpace = false;
  bool returnToPickupPosOnFailure = false;
  float fitFailureReturnSpeed = 0.2f;
  bool freezeRotationOnDrop = false;
  bool doNotIncludeChildrenInOverlapCheck = false;

  // ---- Zones, masks and sorting ----
  bool detectZones = false;
  std::vector<engine::Ref<engine::Collider2D>> orientationZones;
  std::vector<engine::Ref<engine::Collider2D>> noCollideZones;
  std::vector<engine::Ref<engine::Collider2D>> activeZones;
  float noCollideZoneTimeout = 0.15f;
  bool maskInsideAreas = false;
  bool maskWhenPlaced = false;
  std::vector<engine::Ref<engine::Collider2D>> maskableAreas;
  SortingLayer sendToSort = SortingLayer::Default;
  bool DontModifySortingOrder = false;
  bool SendBackOnDrop = false;
  bool childrenAppearAbove = false;

  // ---- Life-cycle flags and recorded values ----
  bool isBeingHeld = false;
  bool isActive = false;
  bool wasInteractedWith = false;
  bool isDropping = false;
  bool m_isInitialized = false;
  bool doAntiJitter = false;
  std::array<int32_t, JITTER_SAMPLE_COUNT> m_jitterSamples{};
  int32_t m_jitterSamplesIndex = 0;
  float m_movementThreshold = 0.05f;
  bool m_antiJitterActive = false;
  bool m_readyToCollide = false;
  // Contacts the contact handlers consult (by the incoming collider); nothing adds to it.
  std::vector<engine::Ref<engine::Collider2D>> m_activeCollisions;
  // Id of the pending switch to "NoCollideObject".
  engine::TweenId collisionZoneTimeout = 0;
  bool movingAwayFromOverlap = false;
  // Orientation zones followed by no-collide zones, built on first use.
  std::vector<engine::Ref<engine::Collider2D>> m_detectionZones;
  bool m_detectionZonesBuilt = false;
  engine::TweenId pickupLiftTween = 0;
  engine::TweenId pickupScaleTween = 0;
  engine::TweenId pickupRotateTween = 0;
  engine::TweenId dropTween = 0;
  engine::TweenId dropRotateTween = 0;
  engine::TweenId moveToTween = 0;
  engine::TweenId shakeTween = 0;
  std::shared_ptr<engine::Sprite> initialSprite;
  std::string initialSortingLayer;
  int32_t initialSortOrder = 0;
  engine::RigidbodyConstraints2D initialConstraints = engine::RigidbodyConstraints2D::None;
  std::optional<RigidbodyState> initialRigidbodyState;
  engine::Vector3 originObjectPos;
  engine::Vector3 originObjectScale = engine::Vector3::one();
  engine::Vector3 originRendererPos;
  engine::Quaternion originRendererRot;
  engine::Color originRendererColor;
  engine::Quaternion originObjectRot;
  engine::Vector2 originSize;
  engine::Ref<engine::Transform> originParent;
  DropType initialDropType = DropType::None;

  const char* TypeName() const override { return "DragObjectBase"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Read-only properties ----

  // objectPos moved since the previous physics step.
  bool isBeingMoved() const;
  // Moved by physics or animation rather than by the finger.
  bool isPassive() const { return isBeingMoved() && !isBeingHeld; }
  // Transform position minus its position at the end of the previous physics step.
  engine::Vector2 positionDelta() const;
  // Squared length of positionDelta.
  float speed() const { return positionDelta().sqrMagnitude(); }
  bool positionChanged() const { return speed() > 0.0f; }
  // What tilts rotate: the renderer's object when a renderer pivot is asked for, else the object.
  engine::Transform* TiltPivotObj() const;

  // ---- Virtual operations (after LevelObject's) ----

  // A placed object in this state has its drop cancelled.
  virtual bool DoCancelDrop() const { return false; }
  // Records the origin pose, layer, body snapshot; runs zones and masks.
  virtual void Init();
  // Listener of GameEvent_ObjectClicked.
  virtual void ObjectClicked(const GameEventData& data);
  // Listener of GameEvent_ObjectClickReleased.
  virtual void ObjectReleased(const GameEventData& data);
  // The pickup presentation: sort above, tilt, grow, lift.
  virtual void Pickup();
  // Lets the object go: tilt, overlaps or fit, then the drop behaviour.
  virtual void DropObject(bool playDropSound);
  // Plays the object's refusal when it has a sound component: it was let go where it cannot go.
  void PlayRefusedSound();
  // Turns the tilt pivot back to objectRot (plus a random tilt when asked).
  virtual void DropRandomTilt();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override { (void)other; }
  void OnTriggerExit2D(engine::Collider2D* other) override { (void)other; }
  // Whether contacts make a sound; nothing asks it.
  virtual bool DoCollisionSFX() const { return true; }
  // Sorting layer, order n and z -n for the renderer, sub-renderers, children and group.
  virtual void SetSortOrderAndZDepth(int32_t sortIndex);
  // Whether a sub-renderer takes part in sorting.
  virtual bool TrySortSubrenderer(engine::SpriteRenderer* subrenderer);
  // Restores the own layer, then moves to "NoCollideObject" after noCollideZoneTimeout.
  virtual void DoCollisionZone();
  // Resting inside a no-collide zone.
  virtual bool InsideNoCollideZone() const;
  virtual void OnPickup() {}
  virtual void OnHeld() {}
  virtual void OnMove() {}
  // Whether to run a drop behaviour.
  virtual bool OnDrop() { return dropType != DropType::None; }
  virtual void OnLateDrop() {}
  virtual void OnDropComplete() {}
  // Debug marker colour: green placed, yellow interactable, red otherwise (subclasses may override).
  virtual engine::Color OnDrawGizmos() const;
  // Lets subclasses change the debug marker colour.
  virtual void OverrideGizmosColor(engine::Color& color) const { (void)color; }

  // ---- Pickup and movement ----

  // Starts a pickup when clicked is this object.
  void OnObjectClicked(DragObjectBase* clickedObject, bool playPickupSound);
  // Ends the hold and drops when released is this object.
  void OnObjectReleased(DragObjectBase* releasedObject, bool playDropSound);
  // Records pointer, position, rotation and offset at pickup; advances the pickup angle.
  void SetInitialTransforms();
  // Turns the tilt pivot to objectRot (plus a random tilt) and starts place-in-hand when needed.
  void PickupRotation(bool cancelRandomTilt, bool cancelPlaceInHand);
  // Slides offsetPos to pickupOffset over 0.2 s.
  engine::Coroutine PlaceInHand();
  // One of the ten tilt angles, drawn uniformly.
  static float RandomTilt();
  // Computes the held target from the pointer, the lock axis and the drag bounds.
  void UpdateObjectPosition();
  // World limits of objectPos: "left", "right", "top", "bottom".
  Helpers::ScreenEdges GetDragBounds() const;
  // The transform position lies outside GetDragBounds.
  bool ObjectOutOfBounds() const;
  void SetLockAxis(Axis axis) { lockAxis = axis; }
  void SetInteractable(bool interactable) override;
  // Shows a sprite (and colour) and records it as initialSprite.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite, std::optional<engine::Color> color = std::nullopt);
  // Puts the scene object on a named collision layer (unknown names are logged and ignored).
  void SetCollisionLayer(const std::string& layerName);
  void SetCollisionLayer(int layer);
  // Back to originLayer.
  void ResetCollisionLayer();
  // Restores the body settings of the snapshot taken at Init (adding a body when it was removed), keeping
  // the body's current position and rotation.
  void ResetRigidbody();
  // Freezes the body (rotation only, or position and rotation with gravity 0), or restores it.
  void FreezeRigidbody(bool freeze, bool rotationOnly);
  // Raises GameEvent_ObjectIsMoving for each dependency.
  void DependencyIsActive();
  // Puts a fast body that left the screen back above the top edge.
  void RigidbodyRunawayPrevention();
  // Freezes a resting body whose contacts flicker.
  void DoAntiJitter();

  // ---- Dropping ----

  // Stops any drop at once (freezing a body in place) and completes it.
  void CancelDrop();
  void DropCompleted();
  // The endless sideways leg of a Float drop.
  void FloatXPos();
  // The endless turning leg of a Float drop.
  void FloatRotation();
  // Tweened move honouring the lock axis; the callback gets the object when the move ends.
  void MoveObjectToPosition(engine::Vector3 target, float duration, engine::Ease ease, bool moveRenderer,
                            std::function<void(DragObjectBase*)> callback);
  // Starts (once) or stops the endless wobble.
  void ShakeObject(bool shake);
  // Solid colliders overlapping the object's collider on the mask's layers, after the child and group rules.
  std::vector<engine::Collider2D*> GetOverlaps(uint32_t layerMask) const;
  // Overlaps on "Object" and "NoCollideObject".
  std::vector<engine::Collider2D*> GetObjectOverlaps() const;
  // Overlaps on "Background".
  std::vector<engine::Collider2D*> GetBackgroundColliderOverlaps() const;
  // Unit vector from the overlaps' mean centre to the object's centre, honouring the lock axis; or zero.
  engine::Vector2 GetOverlapsAwayVector(const std::vector<engine::Collider2D*>& overlaps) const;
  // Pushes the object out of overlaps on the mask's layers, faster every frame.
  engine::Coroutine MoveAwayFromOverlap(std::vector<engine::Collider2D*> overlaps, uint32_t layerMask);
  // Checks the gap between background colliders; sends the object back or settles it when it does not fit.
  void AttemptToFit(const std::vector<engine::Collider2D*>& overlaps);

  // ---- Zones, masks and sorting ----

  // The renderer back on initialSortingLayer with initialSortOrder.
  void ResetSort();
  // Masks the object while it rests inside a maskable area (or while placed with maskWhenPlaced).
  void SetMaskVisibility();
  // The maskable area the object lies under or inside, or nullptr.
  engine::Collider2D* InsideMaskableArea() const;
  // Clips the renderer and sub-renderers to sprite masks while resting, else shows them whole.
  void DoMask(bool mask);
  // Tracks which zones the object is in and applies them.
  void DetectZones();
  // Turns a held object to a zone's angle on entry, back to its pickup angle on exit.
  void DoOrientationZone(engine::Collider2D* zone, bool entered);
  // Some active zone is an orientation zone.
  bool InsideOrientationZone() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // Plays the object's pickup sound when it has a sound component.
  void PlayPickupSound();
  // Plays the object's drop sound when it has a sound component.
  void PlayDropSound();
  // The Bounce drop behaviour.
  void BounceDrop();
  // How far a held object rides above the pointer through its offset: (0, liftAmount), or zero when it
  // does not lift or lifts its renderer instead (lockAxis X).
  engine::Vector2 LiftOffset() const;
  // Moves the transform straight toward the off-screen return goal.
  void ReturnOnscreen();
  bool IsOrientationZone(const engine::Collider2D* zone) const;
  bool IsNoCollideZone(const engine::Collider2D* zone) const;

  engine::CoroutineHandle m_placeInHandRoutine;
  engine::CoroutineHandle m_moveAwayRoutine;
  // Id of the pending delayed call that makes contacts count again.
  engine::TweenId m_readyToCollideCall = 0;
  // Last y of a bounce, to see when it rises.
  float m_lastBounceY = 0.0f;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::DragObjectBase::SortingLayer> {
  static constexpr EnumEntry<neatly::DragObjectBase::SortingLayer> ENTRIES[] = {
      {neatly::DragObjectBase::SortingLayer::None, "None"},
      {neatly::DragObjectBase::SortingLayer::Default, "Default"},
      {neatly::DragObjectBase::SortingLayer::Foreground, "Foreground"},
      {neatly::DragObjectBase::SortingLayer::Background, "Background"}};
};
