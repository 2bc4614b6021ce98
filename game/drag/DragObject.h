#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "game/drag/DragObjectBase.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace neatly {

struct GameEventData;

// How a drag object decides which of its targets it is in.
enum class TargetDetectionType : int32_t { Position = 0, Area = 1 };

// When a target-seeking object snaps into its target.
enum class SnapType : int32_t { None = 0, Hover = 1, Drop = 2, Placed = 3 };

// A drag object that knows where it belongs: it keeps the targets its group says it is in, snaps into them
// and settles on them once placed.
class DragObject : public DragObjectBase {
 public:
  // m_snapTweenID when no snap routine of its own runs.
  static constexpr engine::TweenId NO_ACTIVE_TWEEN = -1;

  // ---- Authored ----
  std::vector<engine::Ref<engine::Collider2D>> targets;
  std::vector<engine::Ref<engine::Collider2D>> excludedTargets;
  TargetDetectionType targetDetectionType = TargetDetectionType::Position;
  engine::Ref<engine::Collider2D> targetDetectionArea;
  bool snapOnTarget = false;
  SnapType snapEvent = SnapType::None;
  engine::Ease snapEase = engine::Ease::EaseOutBack;
  float snapSpeed = 1.0f;
  float snapOvershoot = 1.0f;
  float maxSnapDist = 999.0f;
  bool snapToAllTargets = false;
  bool snapToOccupied = false;
  bool snapToEmptyOnDrop = false;
  bool snapOnCompletion = false;
  bool inheritTargetOrientation = false;
  bool nestInsideTarget = false;
  bool trackActiveTarget = false;
  bool unfreezeSnapOnCollision = false;
  std::vector<engine::Ref<engine::Collider2D>> unfreezeCollisionObjects;
  bool matchTargetsSimultaneously = false;
  bool matchTargetOrientation = false;
  bool matchTargetsWithSiblings = false;
  bool cancelDropInTarget = false;
  bool shareTargets = false;
  bool disallowDetectionIfObstructed = false;
  float disallowOverlapThreshhold = 0.0f;
  bool allowReplacement = false;
  bool cancelDropOnPlaced = false;
  bool noCollideOnPlaced = false;
  bool constrainAllOnPlaced = false;
  bool snapSilently = false;
  bool playCollideFXOnSnap = false;
  bool doPlacedSound = false;

  // ---- Run-time state ----
  // Targets the object is inside now.
  std::vector<engine::Ref<engine::Collider2D>> activeTargets;
  // Solution scene objects the group currently matches the object with.
  std::vector<engine::Ref<engine::GameObject>> activeSolutions;
  bool snapped = false;
  // The group skips the object while set.
  bool disableTargetDetection = false;
  engine::TweenId snapMoveTween = 0;
  engine::TweenId snapRotateTween = 0;
  engine::TweenId placedRotateTween = 0;
  engine::TweenId m_snapTweenID = NO_ACTIVE_TWEEN;

  const char* TypeName() const override { return "DragObject"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Properties ----
  bool InsideTarget() const { return !activeTargets.empty(); }
  bool HasSolution() const { return !activeSolutions.empty(); }
  // The best active target (sorts activeTargets), or nullptr.
  engine::Collider2D* ActiveTarget() { return SortActiveTargets(); }
  // A snap move is under way.
  bool IsSnapping() const;
  // Whether the group may mark the object placed (dependencies first when asked).
  virtual bool CanPlace() const;
  bool DoCancelDrop() const override;

  // ---- Virtual operations added here ----
  // Runs on placement.
  virtual void OnPlaced() {}

  // ---- Targets ----

  // The group saw the object enter target.
  void ObjectEnteredTarget(engine::Collider2D* target);
  // The group saw the object leave target.
  void ObjectExitedTarget(engine::Collider2D* target);
  // Adds target to activeTargets (nesting when asked).
  void EnterTarget(engine::Collider2D* target);
  // Drops active targets the object is no longer in.
  void LeaveTarget();
  // Own targets first, own colliders last, the rest by distance; returns the first or nullptr.
  engine::Collider2D* SortActiveTargets();
  // The active target inside targetDetectionArea nearest to objectPos, or nullptr.
  engine::Collider2D* ClosestActiveTargetInArea() const;
  // Every own target contains objectPos (true for none).
  bool AllTargetsMatched() const;
  // Becomes a child of target (with body companions), or returns to originParent for nullptr.
  void DoNestInsideTarget(engine::Collider2D* target);
  // True when the collider belongs to this object (on it or below it).
  bool BelongsToSelf(const engine::Collider2D* collider) const;

  // ---- Snapping ----

  // Snaps to a point; the mute flag has no effect.
  void Snap(float x, float y, bool mute = false);
  // Snaps to a target's position unless it is null or belongs to the object.
  void Snap(engine::Collider2D* target, bool mute = false);
  // Snaps to the best active target.
  void Snap();
  void SnapComplete();
  void CancelSnap();
  // Clears the targets and solutions and marks the object not placed.
  void FlushTargets();
  void DisableTargetsDetection(bool disable) { disableTargetDetection = disable; }

  // ---- Listeners ----
  void ObjectPlaced(const GameEventData& data);
  void OnObjectUnplaced(const GameEventData& data);

  // ---- Overrides ----
  void OnPickup() override;
  bool OnDrop() override;
  void DropRandomTilt() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void DoCollisionZone() override;
  bool TrySortSubrenderer(engine::SpriteRenderer* subrenderer) override;
  void OverrideGizmosColor(engine::Color& color) const override;
  // The last own target whose marker was never filled, for the level hint.
  engine::Transform* GetHintTarget() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Placement vibration and the success effect at the object.
  void PlayPlacedFeedback();
  // Tweens the tilt pivot's rotation toward target's live rotation; returns the tween id.
  engine::TweenId BlendRotationToward(engine::Transform* target, float seconds, engine::Ease ease);
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::TargetDetectionType> {
  static constexpr EnumEntry<neatly::TargetDetectionType> ENTRIES[] = {
      {neatly::TargetDetectionType::Position, "Position"}, {neatly::TargetDetectionType::Area, "Area"}};
};

template <>
struct engine::EnumTraits<neatly::SnapType> {
  static constexpr EnumEntry<neatly::SnapType> ENTRIES[] = {{neatly::SnapType::None, "None"},
                                                            {neatly::SnapType::Hover, "Hover"},
                                                            {neatly::SnapType::Drop, "Drop"},
                                                            {neatly::SnapType::Placed, "Placed"}};
};
