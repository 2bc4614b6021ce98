/*
 * Reads a start value from a transform or getter and writes eased blends back to the transform or
 * a sink. A factory sets up the step, and the first Apply captures the start, so a delayed step or
 * a later one in a sequence begins from where its target stands by then. The four floats in from
 * and to mean different things for each kind, so Capture and Apply have to agree on the layout.
 * What does not fit there goes into extra.
 */
#include "engine/tween/TweenStep.h"

#include <cmath>

namespace engine {

namespace {

float Blend(float a, float b, float eased) {
  // The ends are copied, not computed, so a finished tween holds its target bit for bit.
  if (eased == 1.0f) return b;
  if (eased == 0.0f) return a;
  // Progress is not clamped, so overshoot carries through: from 10 to 20 at 1.1 gives 21.
  return a + (b - a) * eased;
}

TweenStep::Values FromVector3(Vector3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
Quaternion ToQuaternion(const TweenStep::Values& v) {
  return {v[0], v[1], v[2], v[3]};
}
TweenStep::Values FromQuaternion(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

float& AxisOf(Vector3& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Slerp that keeps going past the ends, so overshooting curves swing past the target rotation.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative makes the turn go the short way.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 3.6 degrees of rotation the sine used as divisor gets close to zero, so a
  // normalised straight blend takes over. This also keeps a dot product rounded above 1 away from
  // acos.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Slightly past 1 the first turns
  // negative, which swings beyond b.
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

}  // namespace

TweenStep TweenStep::ForTransform(TweenStepKind kind, Transform& transform, Values to, float seconds) {
  // Starting from a wait step reuses its clamping of negative lengths.
  TweenStep s = ForWait(seconds);
  s.kind = kind;
  s.to = to;
  s.SetTarget(transform);
  return s;
}

TweenStep TweenStep::ForValue(Values from, Values to, float seconds,
                              std::function<void(const Values&)> sink) {
  TweenStep s = ForWait(seconds);
  s.kind = TweenStepKind::Value;
  s.from = from;
  s.to = to;
  s.fromGiven = true;
  s.sink = std::move(sink);
  return s;
}

TweenStep TweenStep::ForWait(float seconds) {
  TweenStep s;
  // A negative length is taken as an instant change rather than an error worth stopping the game for.
  s.duration = seconds > 0.0f ? seconds : 0.0f;
  return s;
}

void TweenStep::SetTarget(Transform& transform) {
  target = Ref<Transform>(&transform);
  targetObject = Ref<GameObject>(&transform.gameObject());
  hasTarget = true;
}

void TweenStep::Capture() {
  // Repeats and ping-pong legs return to this first reading, even though the target has moved
  // since.
  if (captured) return;
  captured = true;
  // The transform kinds use this pointer unchecked and so need a live target; Apply returns before
  // this call when a bound target was destroyed.
  Transform* t = target.Get();
  switch (kind) {
    case TweenStepKind::Wait:
      break;
    case TweenStepKind::Position:
      from = FromVector3(t->position());
      break;
    case TweenStepKind::LocalPosition:
      from = FromVector3(t->localPosition());
      break;
    case TweenStepKind::PositionAxis: {
      Vector3 p = t->position();
      from[0] = AxisOf(p, axis);
      break;
    }
    case TweenStepKind::LocalPositionAxis: {
      Vector3 p = t->localPosition();
      from[0] = AxisOf(p, axis);
      break;
    }
    case TweenStepKind::RotateZ:
    case TweenStepKind::LocalRotateZ: {
      extra = kind == TweenStepKind::RotateZ ? t->eulerAngles() : t->localEulerAngles();
      // The reading is wrapped into [0, 360); starting from its turn nearest the target avoids a full spin.
      from[0] = shortestWay ? to[0] - Mathf::DeltaAngle(extra.z, to[0]) : extra.z;
      break;
    }
    case TweenStepKind::LocalRotation:
      from = FromQuaternion(t->localRotation());
      break;
    case TweenStepKind::LocalRotateAround:
      // For this kind extra already holds the turn axis, so it must not be overwritten here.
      from = FromQuaternion(t->localRotation());
      break;
    case TweenStepKind::LocalScale:
      from = FromVector3(t->localScale());
      break;
    case TweenStepKind::Value:
      // The getter supplies a single float; the other three components keep their values.
      if (!fromGiven && getter) from[0] = getter();
      break;
  }
}

void TweenStep::Apply(float eased) {
  Transform* t = target.Get();
  if (hasTarget && !t) return;
  Capture();
  switch (kind) {
    case TweenStepKind::Wait:
      break;
    case TweenStepKind::Position:
    case TweenStepKind::LocalPosition:
    case TweenStepKind::LocalScale: {
      Vector3 v{Blend(from[0], to[0], eased), Blend(from[1], to[1], eased), Blend(from[2], to[2], eased)};
      if (kind == TweenStepKind::Position)
        t->SetPosition(v);
      else if (kind == TweenStepKind::LocalPosition)
        t->SetLocalPosition(v);
      else
        t->SetLocalScale(v);
      break;
    }
    case TweenStepKind::PositionAxis: {
      // Only the one axis is written, so moves along different axes of one object combine.
      Vector3 p = t->position();
      AxisOf(p, axis) = Blend(from[0], to[0], eased);
      t->SetPosition(p);
      break;
    }
    case TweenStepKind::LocalPositionAxis: {
      Vector3 p = t->localPosition();
      AxisOf(p, axis) = Blend(from[0], to[0], eased);
      t->SetLocalPosition(p);
      break;
    }
    case TweenStepKind::RotateZ:
    case TweenStepKind::LocalRotateZ: {
      // x and y come from the first reading, so changes made to them elsewhere during the tween
      // are overwritten.
      Vector3 e{extra.x, extra.y, Blend(from[0], to[0], eased)};
      if (kind == TweenStepKind::RotateZ)
        t->SetEulerAngles(e);
      else
        t->SetLocalEulerAngles(e);
      break;
    }
    case TweenStepKind::LocalRotation: {
      Quaternion a = ToQuaternion(from), b = ToQuaternion(to);
      // The ends are written as stored, without the sign flip and normalising of the slerp.
      t->SetLocalRotation(eased == 1.0f ? b : (eased == 0.0f ? a : SlerpUnclamped(a, b, eased)));
      break;
    }
    case TweenStepKind::LocalRotateAround: {
      Quaternion start = ToQuaternion(from);
      // Scaling the angle instead of blending two quaternions keeps whole turns: with to[0] at
      // 720, progress 0.25 turns by 180.
      if (eased == 0.0f)
        t->SetLocalRotation(start);
      else
        t->SetLocalRotation((start * Quaternion::AngleAxis(to[0] * eased, extra)).Normalized());
      break;
    }
    case TweenStepKind::Value: {
      Values v{Blend(from[0], to[0], eased), Blend(from[1], to[1], eased), Blend(from[2], to[2], eased),
               Blend(from[3], to[3], eased)};
      // The sink may cancel this very tween, which is why TweenState checks its dead flag after
      // applying a step.
      if (sink) sink(v);
      break;
    }
  }
}

}  // namespace engine
