/*
 * Offers static starters that pack a target into a four-float step, register it with the shared
 * TweenRunner and return a handle carrying the new tween's id. Transform steps name the property
 * by kind, while value steps carry a callback that unpacks the floats into the caller's type. The
 * remaining functions look a tween up by id or object, or pass straight through to the runner,
 * which holds all the tween state.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

using Values = TweenStep::Values;

// Common path of the single-step starters. If the runner gives no state, the step is discarded and
// the handle carries id 0. Otherwise the step is added before the id is handed out, so callers set
// options on a tween that already has its step.
TweenHandle Start(TweenStep step) {
  TweenState* t = TweenRunner::Instance().Create();
  if (!t) return TweenHandle(0);
  t->AddStep(std::move(step));
  return TweenHandle(t->id());
}

Values Of(Vector3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
Values Of(float v) {
  return {v, 0.0f, 0.0f, 0.0f};
}

// The target value sits in slot 0 whichever axis is chosen; the axis field says where it applies.
// MoveY to 5 stores {5, 0, 0, 0} with axis 1.
TweenHandle MoveAxis(TweenStepKind kind, Transform& target, int axis, float to, float seconds) {
  TweenStep s = TweenStep::ForTransform(kind, target, Of(to), seconds);
  s.axis = axis;
  return Start(std::move(s));
}

}  // namespace

TweenHandle Tween::Move(Transform& target, Vector3 to, float seconds) {
  return Start(TweenStep::ForTransform(TweenStepKind::Position, target, Of(to), seconds));
}

TweenHandle Tween::MoveLocal(Transform& target, Vector3 to, float seconds) {
  return Start(TweenStep::ForTransform(TweenStepKind::LocalPosition, target, Of(to), seconds));
}

TweenHandle Tween::MoveX(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::PositionAxis, target, 0, to, seconds);
}
TweenHandle Tween::MoveY(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::PositionAxis, target, 1, to, seconds);
}
TweenHandle Tween::MoveZ(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::PositionAxis, target, 2, to, seconds);
}
TweenHandle Tween::MoveLocalX(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::LocalPositionAxis, target, 0, to, seconds);
}
TweenHandle Tween::MoveLocalY(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::LocalPositionAxis, target, 1, to, seconds);
}
TweenHandle Tween::MoveLocalZ(Transform& target, float to, float seconds) {
  return MoveAxis(TweenStepKind::LocalPositionAxis, target, 2, to, seconds);
}

TweenHandle Tween::RotateZ(Transform& target, float degrees, float seconds) {
  return Start(TweenStep::ForTransform(TweenStepKind::RotateZ, target, Of(degrees), seconds));
}

TweenHandle Tween::RotateLocalZ(Transform& target, float degrees, float seconds) {
  return Start(TweenStep::ForTransform(TweenStepKind::LocalRotateZ, target, Of(degrees), seconds));
}

TweenHandle Tween::RotateLocal(Transform& target, Quaternion to, float seconds) {
  // Normalizing first means the step holds a unit quaternion even when the caller's has drifted in
  // length.
  Quaternion q = to.Normalized();
  return Start(TweenStep::ForTransform(TweenStepKind::LocalRotation, target, {q.x, q.y, q.z, q.w}, seconds));
}

TweenHandle Tween::RotateLocalEuler(Transform& target, Vector3 to, float seconds) {
  // Going through a quaternion keeps only the final orientation, so whole turns are lost: a z of
  // 360 degrees aims at the same orientation as 0.
  return RotateLocal(target, Quaternion::Euler(to), seconds);
}

TweenHandle Tween::RotateAroundLocal(Transform& target, Vector3 axis, float degrees, float seconds) {
  TweenStep s = TweenStep::ForTransform(TweenStepKind::LocalRotateAround, target, Of(degrees), seconds);
  // Slot 0 already holds the angle, so the axis travels separately in extra.
  s.extra = axis;
  return Start(std::move(s));
}

TweenHandle Tween::Scale(Transform& target, Vector3 to, float seconds) {
  return Start(TweenStep::ForTransform(TweenStepKind::LocalScale, target, Of(to), seconds));
}

TweenHandle Tween::Scale(Transform& target, float to, float seconds) {
  return Scale(target, Vector3(to, to, to), seconds);
}

TweenHandle Tween::ValueFloat(float from, float to, float seconds, std::function<void(float)> onValue) {
  return Start(TweenStep::ForValue(Of(from), Of(to), seconds, [fn = std::move(onValue)](const Values& v) {
    // Skips a missing callback, since invoking an empty std::function throws. The other value
    // starters guard theirs the same way.
    if (fn) fn(v[0]);
  }));
}

TweenHandle Tween::ValueVector2(Vector2 from, Vector2 to, float seconds,
                                std::function<void(Vector2)> onValue) {
  // The two unused slots are zero at both ends, and the callback reads only the first two.
  return Start(TweenStep::ForValue({from.x, from.y, 0.0f, 0.0f}, {to.x, to.y, 0.0f, 0.0f}, seconds,
                                   [fn = std::move(onValue)](const Values& v) {
                                     if (fn) fn({v[0], v[1]});
                                   }));
}

TweenHandle Tween::ValueVector3(Vector3 from, Vector3 to, float seconds,
                                std::function<void(Vector3)> onValue) {
  return Start(TweenStep::ForValue(Of(from), Of(to), seconds, [fn = std::move(onValue)](const Values& v) {
    if (fn) fn({v[0], v[1], v[2]});
  }));
}

TweenHandle Tween::ValueColor(Color from, Color to, float seconds, std::function<void(Color)> onValue) {
  // A colour fills all four slots, so alpha is eased together with red, green and blue.
  return Start(TweenStep::ForValue({from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, seconds,
                                   [fn = std::move(onValue)](const Values& v) {
                                     if (fn) fn({v[0], v[1], v[2], v[3]});
                                   }));
}

TweenHandle Tween::ValueInt(int from, int to, float seconds, std::function<void(int)> onValue) {
  // The interpolation runs in float, which holds integers exactly only up to 16,777,216 in
  // magnitude; larger endpoints may be rounded.
  return Start(TweenStep::ForValue(Of(static_cast<float>(from)), Of(static_cast<float>(to)), seconds,
                                   [fn = std::move(onValue)](const Values& v) {
                                     // lround takes halves away from zero, so 2.5 gives 3 and -2.5
                                     // gives -3, where a bare cast would cut 2.9 down to 2.
                                     if (fn) fn(static_cast<int>(std::lround(v[0])));
                                   }));
}

TweenHandle Tween::Value(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                         float to, float seconds) {
  // The start of 0 is a placeholder for when a getter supplies the real one.
  TweenStep s = TweenStep::ForValue(Of(0.0f), Of(to), seconds, [fn = std::move(setter)](const Values& v) {
    if (fn) fn(v[0]);
  });
  // Must come before the move below, because a moved-from std::function is left in an unspecified
  // state and testing it would prove nothing.
  s.fromGiven = !getter;
  s.getter = std::move(getter);
  TweenHandle handle = Start(std::move(s));
  handle.SetOwner(owner);
  return handle;
}

// A wait step whose completion callback is fn. Cancelling it therefore drops the call, unless
// callComplete is set.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn) {
  TweenHandle handle = Start(TweenStep::ForWait(seconds));
  handle.OnComplete(std::move(fn));
  return handle;
}

TweenHandle Tween::DelayedCallRealtime(float seconds, std::function<void()> fn) {
  // The option is set after the tween is registered but before control returns to the caller, so
  // it is in place before the next Advance.
  TweenHandle handle = DelayedCall(seconds, std::move(fn));
  handle.SetIgnoreTimeScale(true);
  return handle;
}

SequenceHandle Tween::Sequence() {
  // Bypasses Start because there is no step to add yet; the steps arrive later through the
  // returned handle, which finds this state by id.
  TweenState* t = TweenRunner::Instance().Create();
  if (!t) return SequenceHandle(0);
  t->isSequence = true;
  return SequenceHandle(t->id());
}

bool Tween::Cancel(TweenId id, bool callComplete) {
  return TweenRunner::Instance().Cancel(id, callComplete);
}

int Tween::Cancel(Object* object, bool callComplete) {
  // A null object matches nothing and counts as zero stopped, so the runner only ever receives a
  // real reference.
  return object ? TweenRunner::Instance().Cancel(*object, callComplete) : 0;
}

void Tween::CancelAll(bool callComplete) {
  TweenRunner::Instance().CancelAll(callComplete);
}

bool Tween::IsTweening(TweenId id) {
  return TweenRunner::Instance().IsTweening(id);
}

bool Tween::IsTweening(const Object* object) {
  return object && TweenRunner::Instance().IsTweening(*object);
}

void Tween::Pause(TweenId id) {
  // Only flips a flag on the state, so pausing twice still needs just one Resume. An id that finds
  // no tween is ignored.
  if (TweenState* t = TweenRunner::Instance().Find(id)) t->paused = true;
}

void Tween::Resume(TweenId id) {
  if (TweenState* t = TweenRunner::Instance().Find(id)) t->paused = false;
}

bool Tween::IsPaused(TweenId id) {
  const TweenState* t = TweenRunner::Instance().Find(id);
  // False covers both a tween that is running and an id that finds none; IsTweening tells them
  // apart.
  return t && t->paused;
}

size_t Tween::RunningCount() {
  return TweenRunner::Instance().RunningCount();
}

void Tween::Advance(float scaledSeconds, float realSeconds) {
  // Both clocks are handed over together, since tweens on game time and on real time advance in
  // the same pass.
  TweenRunner::Instance().Advance(scaledSeconds, realSeconds);
}

}  // namespace engine
