/*
 * Converts between degree angles and quaternions, rotates vectors and blends rotations. Rotating,
 * blending and reading angles back expect unit quaternions, and q and -q count as the same
 * rotation.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(ex, Vector3::right());
  Quaternion qy = AngleAxis(ey, Vector3::up());
  Quaternion qz = AngleAxis(ez, Vector3::forward());
  return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::DEG2RAD * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation matrix of y*x*z, read back as angles.
  float sinX = 2.0f * (w * x - y * z);
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ax, ay, az;
  // At x = 90 only y - z is still defined, so Euler(90, 50, 20) reads back as (90, 30, 0), the
  // same rotation.
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ax = std::asin(sinX);
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    az = 0.0f;
  } else {
    ax = std::asin(sinX);
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Mathf::WrapAngle360(ax * Mathf::RAD2DEG), Mathf::WrapAngle360(ay * Mathf::RAD2DEG),
          Mathf::WrapAngle360(az * Mathf::RAD2DEG)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // Expands q * v * conjugate(q) into v + 2w(u x v) + 2u x (u x v), which holds for unit
  // quaternions only.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-9f) return identity();
  return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The cap keeps acos in range after rounding; the cutoff below reads rotations within about 0.16
  // degrees as equal.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD2DEG;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    // Negating b keeps its rotation but takes the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) nears zero here and would spoil the division, so blend linearly.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
