/*
 * Measures distance, overlap, sweeps and ray hits between convex collider pieces, each treated as
 * a core of vertices grown by a radius. Box2D's b2Distance measures the bare cores, and the radii
 * are applied afterwards, so circles, capsules and rounded polygons share one path. When cores
 * meet, SignedDistance switches to separating axes, while CastPiece repeats the core measurement
 * as it advances the mover. RaycastPiece solves sharp shapes and circles directly and hands other
 * rounded pieces to CastPiece. The polygon tests depend on counter-clockwise vertices, which
 * Transformed preserves under mirroring. Nothing is kept between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this core distance the cores count as touching and the overlap is measured by separating axes.
constexpr float CORE_CONTACT = 1e-5f;
// A sweep stops advancing once the gap is this small, then extrapolates the last bit.
constexpr float CAST_STOP_GAP = 1e-3f;
constexpr int CAST_MAX_STEPS = 40;

b2Vec2 ClosestOnSegment(b2Vec2 a, b2Vec2 b, b2Vec2 p) {
  b2Vec2 e = b - a;
  float len2 = b2Dot(e, e);
  // Coincident ends would make the division below 0/0, so the segment is treated as the point a.
  if (len2 <= 0.0f) return a;
  float s = std::clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f);
  return a + s * e;
}

// Outward normal of the edge from a to b of a counter-clockwise polygon.
b2Vec2 EdgeNormal(b2Vec2 a, b2Vec2 b) {
  b2Vec2 n(b.y - a.y, a.x - b.x);
  // Normalize leaves a vector of almost no length unscaled, which is how AddAxes can recognise a
  // collapsed edge by its length.
  n.Normalize();
  return n;
}

// The proxy points at the piece's vertices instead of copying them, so the piece must outlive it.
// Its radius is zero because callers account for the radius themselves.
b2DistanceProxy ProxyOf(const ShapePiece& piece) {
  b2DistanceProxy proxy;
  proxy.Set(piece.vertices.data(), piece.count, 0.0f);
  return proxy;
}

// Core (radius-free) distance between two pieces, the second shifted by offset.
b2DistanceOutput CoreDistance(const ShapePiece& a, const ShapePiece& b, b2Vec2 offset) {
  b2DistanceInput input;
  input.proxyA = ProxyOf(a);
  input.proxyB = ProxyOf(b);
  input.transformA.SetIdentity();
  input.transformB.Set(offset, 0.0f);
  input.useRadii = false;
  b2SimplexCache cache;
  // An empty cache makes b2Distance start from scratch; the count must be set because b2Distance
  // reads it.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output;
}

void Project(const ShapePiece& piece, b2Vec2 axis, float& lo, float& hi) {
  lo = std::numeric_limits<float>::max();
  hi = -lo;
  for (int i = 0; i < piece.count; i++) {
    float p = b2Dot(axis, piece.vertices[i]);
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
}

b2Vec2 Support(const ShapePiece& piece, b2Vec2 direction) {
  int best = 0;
  float bestValue = b2Dot(piece.vertices[0], direction);
  for (int i = 1; i < piece.count; i++) {
    float value = b2Dot(piece.vertices[i], direction);
    if (value > bestValue) {
      best = i;
      bestValue = value;
    }
  }
  return piece.vertices[best];
}

void AddAxes(const ShapePiece& piece, std::vector<b2Vec2>& axes) {
  // A segment needs one axis, since SignedDistance tries both directions of each; a point has no
  // edge and adds none.
  int edges = piece.count == 2 ? 1 : piece.count >= 3 ? piece.count : 0;
  for (int i = 0; i < edges; i++) {
    b2Vec2 n = EdgeNormal(piece.vertices[i], piece.vertices[(i + 1) % piece.count]);
    // A collapsed edge (a shape scaled to nothing) separates nothing.
    if (n.LengthSquared() > 0.5f) axes.push_back(n);
  }
}

// True when a polygon has no area (scaled flat or to a point): it is then only its outline.
bool IsFlat(const ShapePiece& piece) {
  // The shoelace sum is positive only for counter-clockwise order, so a clockwise polygon would
  // count as flat too.
  float twiceArea = 0.0f;
  for (int i = 0; i < piece.count; i++)
    twiceArea += b2Cross(piece.vertices[i], piece.vertices[(i + 1) % piece.count]);
  return twiceArea <= 1e-12f;
}

}  // namespace

Affine2D Affine2D::FromMatrix(const Matrix4x4& m) {
  return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

Affine2D Affine2D::Pose(b2Vec2 p, float angle) {
  float cs = std::cos(angle), sn = std::sin(angle);
  return {cs, sn, -sn, cs, p.x, p.y};
}

Affine2D Affine2D::Inverse() const {
  // The linear part is inverted first because the new translation is the old one carried through
  // it. Scale 2 with tx = 6 gives scale 0.5 and tx = -3.
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-20f) return {};
  float inv = 1.0f / det;
  Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The columns are the images of the unit axes, so their lengths are the axis scales. Scales 2 and
// 3 turn a radius of 1 into 3: a circle stays a circle.
float Affine2D::RadiusScale() const {
  return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

bool Affine2D::NearlyEquals(const Affine2D& o, float eps) const {
  return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
         std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
}

ShapePiece ShapePiece::Transformed(const Affine2D& map) const {
  ShapePiece out;
  out.count = count;
  out.radius = radius * map.RadiusScale();
  for (int i = 0; i < count; i++) out.vertices[i] = map.Apply(vertices[i]);
  // Mirroring reverses the winding, which would turn the edge normals inward; points and segments
  // have no winding to restore.
  if (count >= 3 && map.Mirrors()) std::reverse(out.vertices.begin(), out.vertices.begin() + count);
  return out;
}

b2AABB ShapePiece::Bounds() const {
  b2AABB box;
  box.lowerBound = box.upperBound = vertices[0];
  for (int i = 1; i < count; i++) {
    box.lowerBound = b2Min(box.lowerBound, vertices[i]);
    box.upperBound = b2Max(box.upperBound, vertices[i]);
  }
  b2Vec2 r(radius, radius);
  box.lowerBound -= r;
  box.upperBound += r;
  return box;
}

bool ShapePiece::Contains(b2Vec2 p) const {
  if (count >= 3 && radius <= 0.0f && !IsFlat(*this)) {
    for (int i = 0; i < count; i++) {
      b2Vec2 e = vertices[(i + 1) % count] - vertices[i];
      // The cross product is the distance from the edge line times the edge length, so scaling the
      // tolerance by that length allows the same 1e-6 distance outside any edge.
      if (b2Cross(e, p - vertices[i]) < -1e-6f * e.Length()) return false;
    }
    return true;
  }
  b2Vec2 c = ClosestPoint(p);
  return b2DistanceSquared(c, p) <= 1e-12f;
}

b2Vec2 ShapePiece::ClosestPoint(b2Vec2 p) const {
  b2Vec2 core = vertices[0];
  if (count == 1) {
    core = vertices[0];
  } else if (count == 2) {
    core = ClosestOnSegment(vertices[0], vertices[1], p);
  } else {
    bool inside = !IsFlat(*this);
    for (int i = 0; i < count && inside; i++)
      if (b2Cross(vertices[(i + 1) % count] - vertices[i], p - vertices[i]) < 0.0f) inside = false;
    if (inside) return p;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; i++) {
      b2Vec2 q = ClosestOnSegment(vertices[i], vertices[(i + 1) % count], p);
      float d2 = b2DistanceSquared(q, p);
      if (d2 < best) {
        best = d2;
        core = q;
      }
    }
  }
  b2Vec2 away = p - core;
  float len = away.Length();
  // Returning here also keeps the division below from seeing a zero length. For a circle of radius
  // 1 at the origin, p = (3, 0) goes on to yield (1, 0).
  if (len <= radius) return p;
  return core + (radius / len) * away;
}

bool ShapePiece::IsUsable() const {
  if (count == 1) return radius > 1e-4f;
  if (count == 2) return b2Distance(vertices[0], vertices[1]) > b2_linearSlop;
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  float twiceArea = 0.0f;
  for (int i = 0; i < count; i++) {
    b2Vec2 p = vertices[i], q = vertices[(i + 1) % count];
    if (b2Distance(p, q) <= b2_linearSlop) return false;
    twiceArea += b2Cross(p, q);
  }
  // Long enough edges can still lie on one line, so the area is checked as well; a clockwise
  // polygon fails with a negative sum.
  return twiceArea > b2_linearSlop * b2_linearSlop;
}

PieceDistance SignedDistance(const ShapePiece& a, const ShapePiece& b) {
  PieceDistance result;
  b2DistanceOutput core = CoreDistance(a, b, b2Vec2_zero);
  if (core.distance > CORE_CONTACT) {
    b2Vec2 n = (1.0f / core.distance) * (core.pointB - core.pointA);
    result.normal = n;
    // Two circles of radius 1 with centres 3 apart give 1; with centres 1.5 apart they give -0.5,
    // without needing the axis search.
    result.distance = core.distance - a.radius - b.radius;
    result.pointA = core.pointA + a.radius * n;
    result.pointB = core.pointB - b.radius * n;
    return result;
  }
  // The cores touch or overlap: the shallowest separating axis gives the penetration.
  std::vector<b2Vec2> axes;
  AddAxes(a, axes);
  AddAxes(b, axes);
  float depth = std::numeric_limits<float>::max();
  b2Vec2 normal(0.0f, 1.0f);
  for (b2Vec2 axis : axes) {
    float loA, hiA, loB, hiB;
    Project(a, axis, loA, hiA);
    Project(b, axis, loB, hiB);
    // This is how far B must move along the axis to clear A; the second test is the same for the
    // opposite direction. If A spans 0 to 2 and B spans 1.5 to 4, the depths are 0.5 and 4, so the
    // first wins.
    if (hiA - loB < depth) {
      depth = hiA - loB;
      normal = axis;
    }
    if (hiB - loA < depth) {
      depth = hiB - loA;
      normal = -axis;
    }
  }
  // Two coincident points offer no axis, so only their radii count and the normal keeps its upward
  // default.
  if (axes.empty()) depth = 0.0f;
  // Cores within CORE_CONTACT may still be slightly apart, which would give a small negative
  // depth.
  depth = std::max(depth, 0.0f);
  result.normal = normal;
  result.distance = -(depth + a.radius + b.radius);
  result.pointA = Support(a, normal) + a.radius * normal;
  result.pointB = Support(b, -normal) - b.radius * normal;
  return result;
}

bool CastPiece(const ShapePiece& moving, b2Vec2 direction, float maxDistance, const ShapePiece& target,
               PieceHit& hit) {
  float t = 0.0f;
  for (int step = 0; step < CAST_MAX_STEPS; step++) {
    // Distance from the target to the mover shifted by t along the direction.
    b2DistanceOutput core = CoreDistance(target, moving, t * direction);
    float gap = core.distance - moving.radius - target.radius;
    if (core.distance <= CORE_CONTACT) {
      // Cores touching at the start give no direction to measure along; a later step that lands on
      // contact is a real hit, with the normal taken from the sweep.
      if (step == 0) return false;
      hit.distance = t;
      hit.point = core.pointA;
      hit.normal = -direction;
      return t <= maxDistance;
    }
    b2Vec2 towardTarget = (1.0f / core.distance) * (core.pointA - core.pointB);
    float closing = b2Dot(direction, towardTarget);
    // The gap is convex along the sweep, so once it stops shrinking it won't shrink again and the
    // pieces miss.
    if (closing <= 1e-7f) return false;
    // The last permitted step also extrapolates instead of giving up. Radii that already overlap
    // while closing produce a hit at the current travel, since a negative gap counts as zero.
    if (gap <= CAST_STOP_GAP || step == CAST_MAX_STEPS - 1) {
      // The distance falls at the closing rate near contact; finish the last sliver in one go.
      hit.distance = t + std::max(gap, 0.0f) / closing;
      hit.point = core.pointA - target.radius * towardTarget;
      hit.normal = -towardTarget;
      return hit.distance <= maxDistance;
    }
    // The gap is convex in t, so this Newton step never passes the first touch.
    t += gap / closing;
    // Steps never pass the first touch, so exceeding the limit here means any touch lies beyond
    // it.
    if (t > maxDistance) return false;
  }
  return false;
}

bool RaycastPiece(const ShapePiece& piece, b2Vec2 origin, b2Vec2 direction, float maxDistance,
                  PieceHit& hit) {
  if (piece.Contains(origin)) {
    hit.distance = 0.0f;
    hit.point = origin;
    hit.normal = -direction;
    return true;
  }
  if (piece.count == 1) {
    b2Vec2 s = origin - piece.vertices[0];
    // With a unit direction the hit solves t² + 2·bq·t + cq = 0, and the smaller root is the
    // entry. From (-3, 0) along +x to a unit circle at the origin, bq = -3, cq = 8, disc = 1 and t
    // = 2.
    float bq = b2Dot(s, direction);
    float cq = b2Dot(s, s) - piece.radius * piece.radius;
    float disc = bq * bq - cq;
    if (disc < 0.0f) return false;
    float t = -bq - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + t * direction;
    hit.normal = hit.point - piece.vertices[0];
    hit.normal.Normalize();
    return true;
  }
  if (piece.radius > 0.0f) {
    // Rounded pieces: sweep a point.
    ShapePiece point;
    point.count = 1;
    point.vertices[0] = origin;
    return CastPiece(point, direction, maxDistance, piece, hit);
  }
  if (piece.count == 2) {
    b2Vec2 v1 = piece.vertices[0], v2 = piece.vertices[1];
    b2Vec2 n = EdgeNormal(v1, v2);
    float denominator = b2Dot(n, direction);
    // A parallel ray misses, even one running along the segment's own line.
    if (denominator == 0.0f) return false;
    float t = b2Dot(n, v1 - origin) / denominator;
    if (t < 0.0f || t > maxDistance) return false;
    b2Vec2 q = origin + t * direction;
    b2Vec2 e = v2 - v1;
    float s = b2Dot(q - v1, e) / b2Dot(e, e);
    if (s < 0.0f || s > 1.0f) return false;
    hit.distance = t;
    hit.point = q;
    // A segment is hit from either side, so the normal is flipped to face the ray's origin.
    hit.normal = denominator > 0.0f ? -n : n;
    return true;
  }
  // Each edge trims the stretch of ray inside the polygon: edges facing the ray raise lower, edges
  // facing away reduce upper. For a square from -1 to 1 and a ray from (-3, 0) along +x, the
  // stretch becomes 2 to 4 and the hit is at 2.
  float lower = 0.0f, upper = maxDistance;
  int index = -1;
  for (int i = 0; i < piece.count; i++) {
    b2Vec2 n = EdgeNormal(piece.vertices[i], piece.vertices[(i + 1) % piece.count]);
    float numerator = b2Dot(n, piece.vertices[i] - origin);
    float denominator = b2Dot(n, direction);
    if (denominator == 0.0f) {
      // A ray parallel to an edge and outside it can never enter.
      if (numerator < 0.0f) return false;
    } else if (denominator < 0.0f && numerator < lower * denominator) {
      lower = numerator / denominator;
      index = i;
    } else if (denominator > 0.0f && numerator < upper * denominator) {
      upper = numerator / denominator;
    }
    if (upper < lower) return false;
  }
  // No edge was entered beyond distance 0, so there is no surface normal to report.
  if (index < 0) return false;
  hit.distance = lower;
  hit.point = origin + lower * direction;
  hit.normal = EdgeNormal(piece.vertices[index], piece.vertices[(index + 1) % piece.count]);
  return true;
}

}  // namespace engine
