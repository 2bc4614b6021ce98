/*
 * Builds a sequence by appending steps to a tween state that the runner owns. The handle holds
 * only an id, so each call makes a step, looks the state up again and adds the step at the end.
 * Call order is therefore play order, and returning the handle itself lets calls be chained.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

using Values = TweenStep::Values;

// Sets the curve on its own copy of the step before moving it into the tween. When the id finds no
// tween, the step is dropped and the caller's chain carries on without an error.
void Append(TweenId id, TweenStep step, Ease ease, float overshoot) {
  TweenState* t = TweenRunner::Instance().Find(id);
  if (!t) return;
  step.ease = ease;
  step.overshoot = overshoot;
  t->AddStep(std::move(step));
}

Values Of(Vector3 v) {
  return {v.x, v.y, v.z, 0.0f};
}

}  // namespace

SequenceHandle& SequenceHandle::Move(Transform& target, Vector3 to, float seconds, Ease ease,
                                     float overshoot) {
  Append(m_id, TweenStep::ForTransform(TweenStepKind::Position, target, Of(to), seconds), ease, overshoot);
  return *this;
}

SequenceHandle& SequenceHandle::MoveLocal(Transform& target, Vector3 to, float seconds, Ease ease,
                                          float overshoot) {
  Append(m_id, TweenStep::ForTransform(TweenStepKind::LocalPosition, target, Of(to), seconds), ease,
         overshoot);
  return *this;
}

SequenceHandle& SequenceHandle::Scale(Transform& target, Vector3 to, float seconds, Ease ease,
                                      float overshoot) {
  Append(m_id, TweenStep::ForTransform(TweenStepKind::LocalScale, target, Of(to), seconds), ease, overshoot);
  return *this;
}

SequenceHandle& SequenceHandle::RotateLocalZ(Transform& target, float degrees, float seconds, Ease ease,
                                             float overshoot) {
  // A single angle travels in the first of the four slots; the rest stay zero.
  Append(m_id,
         TweenStep::ForTransform(TweenStepKind::LocalRotateZ, target, {degrees, 0.0f, 0.0f, 0.0f}, seconds),
         ease, overshoot);
  return *this;
}

SequenceHandle& SequenceHandle::ValueFloat(float from, float to, float seconds,
                                           std::function<void(float)> onValue, Ease ease, float overshoot) {
  Append(m_id,
         TweenStep::ForValue({from, 0.0f, 0.0f, 0.0f}, {to, 0.0f, 0.0f, 0.0f}, seconds,
                             [fn = std::move(onValue)](const Values& v) {
                               // Calling an empty std::function would throw, so a missing callback
                               // is skipped.
                               if (fn) fn(v[0]);
                             }),
         ease, overshoot);
  return *this;
}

SequenceHandle& SequenceHandle::Interval(float seconds) {
  // A wait has no value to ease, so the curve arguments are just neutral fillers.
  Append(m_id, TweenStep::ForWait(seconds), Ease::Linear, 1.0f);
  return *this;
}

}  // namespace engine
