#pragma once

#include <array>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

// What one step of a tween drives. Internal to the tween module.
enum class TweenStepKind {
  Wait,               // nothing: delayed calls and gaps in sequences
  Position,           // world position
  LocalPosition,      // local position
  PositionAxis,       // one axis of the world position
  LocalPositionAxis,  // one axis of the local position
  RotateZ,            // world z angle in degrees
  LocalRotateZ,       // local z angle in degrees
  LocalRotation,      // local rotation towards a quaternion
  LocalRotateAround,  // local rotation turned about an axis by an angle
  LocalScale,         // local scale
  Value,              // up to four floats handed to a callback
};

// One eased change from a start value to an end value over a duration. Internal to the tween module.
struct TweenStep {
  using Values = std::array<float, 4>;

  // What the step drives.
  TweenStepKind kind = TweenStepKind::Wait;
  // The transform moved, when the step moves one; a step whose target died ends its tween silently.
  Ref<Transform> target;
  // The object the target belongs to, so cancelling by object finds its tweens.
  Ref<GameObject> targetObject;
  // Set once a target was given, so a dead target can be told from none.
  bool hasTarget = false;
  // Seconds the step takes on its tween's clock.
  float duration = 0.0f;
  // Curve and overshoot amount of the step.
  Ease ease = Ease::EaseOutQuad;
  float overshoot = 1.0f;
  // Axis index (0 x, 1 y, 2 z) of the single-axis moves.
  int axis = 0;
  // Angle steps take the shortest way round from the current angle to the target.
  bool shortestWay = true;
  // Value steps: their start is given up front instead of read when the step begins.
  bool fromGiven = false;
  // Set once the start value was read.
  bool captured = false;
  // Start and end values: a vector in x, y, z, an angle or float in [0], a quaternion or colour in all four.
  Values from{};
  Values to{};
  // Euler angles at the start of z rotations (x and y are kept), or the axis of a turn about an axis.
  Vector3 extra;
  // Value steps without a given start read it from here when they begin.
  std::function<float()> getter;
  // Value steps write each new value through here.
  std::function<void(const Values&)> sink;

  // A step that moves a transform towards to (unused components are ignored) over seconds.
  static TweenStep ForTransform(TweenStepKind kind, Transform& transform, Values to, float seconds);
  // A step that hands values from from to to, over seconds, to sink.
  static TweenStep ForValue(Values from, Values to, float seconds, std::function<void(const Values&)> sink);
  // A step that only lets seconds pass.
  static TweenStep ForWait(float seconds);

  // Binds the step to a transform.
  void SetTarget(Transform& transform);
  // True when the step had a target and it has been destroyed.
  bool TargetLost() const { return hasTarget && !target; }
  // Reads the start value from the target (once; later calls keep the first reading).
  void Capture();
  // Writes the value at eased progress (0 = start, 1 = end, exact at both).
  void Apply(float eased);
};

}  // namespace engine
