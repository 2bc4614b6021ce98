#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

// A tween made of steps played one after another on one timeline; each step starts from where the object is
// when the step begins. Append the steps first, then set the sequence's options (ping-pong plays the whole
// path back in reverse, step by step, to where it started). SetEase and SetOvershoot replace the curve of
// every step appended so far.
class SequenceHandle : public TweenHandle {
 public:
  explicit SequenceHandle(TweenId id) : TweenHandle(id) {}

  // Appends a move of the world position.
  SequenceHandle& Move(Transform& target, Vector3 to, float seconds, Ease ease = Ease::EaseOutQuad,
                       float overshoot = 1.0f);
  // Appends a move of the local position.
  SequenceHandle& MoveLocal(Transform& target, Vector3 to, float seconds, Ease ease = Ease::EaseOutQuad,
                            float overshoot = 1.0f);
  // Appends a change of the local scale.
  SequenceHandle& Scale(Transform& target, Vector3 to, float seconds, Ease ease = Ease::EaseOutQuad,
                        float overshoot = 1.0f);
  // Appends a turn of the local z angle to degrees (the short way round).
  SequenceHandle& RotateLocalZ(Transform& target, float degrees, float seconds, Ease ease = Ease::EaseOutQuad,
                               float overshoot = 1.0f);
  // Appends a float going from `from` to `to`, handed to onValue.
  SequenceHandle& ValueFloat(float from, float to, float seconds, std::function<void(float)> onValue,
                             Ease ease = Ease::EaseOutQuad, float overshoot = 1.0f);
  // Appends a pause of seconds.
  SequenceHandle& Interval(float seconds);
};

}  // namespace engine
