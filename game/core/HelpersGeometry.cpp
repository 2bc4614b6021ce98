// Helpers: points, segments, bounds, boxes and collider tests.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Helpers.h"

namespace neatly {

// Projects the point onto the line and holds the result between the two ends. For a segment from
// (0, 0) to (10, 0), the point (4, 3) gives (4, 0), while (12, 3) lies past the end and gives (10,
// 0).
engine::Vector2 Helpers::NearestPointOnLineSegment(engine::Vector2 origin, engine::Vector2 end,
                                                   engine::Vector2 point) {
  engine::Vector2 heading = end - origin;
  float length = heading.magnitude();
  // normalized() gives zero for a segment this short, which pins the answer to the origin.
  engine::Vector2 direction = heading.normalized();
  float along = engine::Mathf::Clamp(engine::Vector2::Dot(point - origin, direction), 0.0f, length);
  return origin + direction * along;
}

// Tells how far along a to b the value lies, as a fraction, ignoring any sideways offset. The
// result is not clamped: from (0, 0, 0) to (10, 0, 0), the value (15, 2, 0) gives 150 / 100 = 1.5.
// The two ends must differ, because the squared distance between them is the divisor.
float Helpers::VectorInverseLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 value) {
  engine::Vector3 ab = b - a;
  return engine::Vector3::Dot(ab, value - a) / engine::Vector3::Dot(ab, ab);
}

bool Helpers::IsInside(const engine::Collider2D* collider, engine::Vector2 point) {
  if (!collider) return false;
  return (collider->ClosestPoint(point) - point).sqrMagnitude() < 1e-10f && collider->enabled();
}

bool Helpers::IsInsideAreas(const std::vector<engine::Collider2D*>& areas, engine::Vector2 point) {
  for (const engine::Collider2D* area : areas)
    if (IsInside(area, point)) return true;
  return false;
}

// The box starts at the first point rather than at a default box, which would draw the world
// origin into the result. An empty list gives default bounds.
engine::Bounds Helpers::CalculateBoundsFromPoints(const std::vector<engine::Vector2>& points) {
  if (points.empty()) return {};
  engine::Bounds b(points.front(), engine::Vector3::zero());
  for (engine::Vector2 p : points) b.Encapsulate(engine::Vector3(p));
  return b;
}

engine::Bounds Helpers::Bounds2D(const engine::Bounds& bounds) {
  engine::Bounds b;
  b.center = {bounds.center.x, bounds.center.y, 0};
  b.extents = {bounds.extents.x, bounds.extents.y, 0};
  return b;
}

// Works on flattened copies, so the depth of the inputs never reaches the result. An empty list
// gives default bounds.
engine::Bounds Helpers::CalculateCombinedBounds(const std::vector<engine::Bounds>& boundsList) {
  if (boundsList.empty()) return {};
  const engine::Bounds& first = boundsList.front();
  engine::Bounds combined = Bounds2D(first);
  for (const engine::Bounds& b : boundsList) {
    // Vector equality is the engine's tolerance, so near copies of the first add nothing either.
    if (b.center == first.center && b.extents == first.extents) continue;
    combined.Encapsulate(Bounds2D(b));
  }
  return combined;
}

// The result is the middle of the box around all positions, not an average or a median: x values
// of 0, 1 and 10 give 5. The entries are dereferenced without a test, so none may be null.
engine::Vector2 Helpers::CalculateGeometricMedian(const std::vector<engine::Transform*>& transforms,
                                                  bool calculateLocal) {
  auto at = [calculateLocal](const engine::Transform* t) {
    return engine::Vector2(calculateLocal ? t->localPosition() : t->position());
  };
  // at(0) throws std::out_of_range for an empty list, so callers need at least one transform.
  engine::Vector2 lo = at(transforms.at(0)), hi = lo;
  for (const engine::Transform* t : transforms) {
    lo = engine::Vector2::Min(lo, at(t));
    hi = engine::Vector2::Max(hi, at(t));
  }
  return (lo + hi) * 0.5f;
}

// Corners come in the order bottom left, bottom right, top right, top left, which BoxEdges relies
// on. Their space depends on the type: a RectTransform uses its local position, a sprite its
// renderer bounds, and a box collider only its own offset and size, without the position of its
// transform.
std::array<engine::Vector2, 4> Helpers::BoxCorners(const engine::Object* box) {
  engine::Vector2 lo, hi;
  if (auto* rect = dynamic_cast<const engine::RectTransform*>(box)) {
    engine::Vector2 centre = rect->localPosition();
    engine::Vector2 half = rect->rect().size() * 0.5f;
    lo = centre - half;
    hi = centre + half;
  } else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(box)) {
    engine::Bounds b = sprite->bounds();
    lo = b.min();
    hi = b.max();
  } else if (auto* collider = dynamic_cast<const engine::BoxCollider2D*>(box)) {
    engine::Vector2 half = collider->size() * 0.5f;
    lo = collider->offset() - half;
    hi = collider->offset() + half;
  } else {
    // A null box ends up here as well, because dynamic_cast of a null pointer gives null in every
    // branch above.
    return {};
  }
  return {engine::Vector2{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

// The edges come as top, right, bottom, left. Horizontal ones run left to right and vertical ones
// bottom to top, so they do not form a loop as those of GetWorldEdges do.
std::array<Helpers::Segment, 4> Helpers::BoxEdges(const engine::Object* box) {
  std::array<engine::Vector2, 4> c = BoxCorners(box);
  const engine::Vector2 bottomLeft = c[0], bottomRight = c[1], topRight = c[2], topLeft = c[3];
  return {Segment{topLeft, topRight}, Segment{bottomRight, topRight}, Segment{bottomLeft, bottomRight},
          Segment{bottomLeft, topLeft}};
}

// One corner within the screen edges is enough. Only the four corners are tested, not the area
// between them.
bool Helpers::BoxIsOnscreen(const engine::Object* box) {
  for (engine::Vector2 corner : BoxCorners(box))
    if (!PointIsOffscreen(engine::Vector3(corner), false)) return true;
  return false;
}

// Both the bounds and the point are moved to z = 0, so depth cannot make the test fail.
bool Helpers::PointIsWithinBounds(engine::Vector3 point, const engine::Bounds& bounds) {
  return Bounds2D(bounds).Contains({point.x, point.y, 0});
}

// The comparisons include equality, so boxes that merely touch count as intersecting: x ranges of
// 0 to 2 and 2 to 5 do overlap.
bool Helpers::BoundsIntersect2D(const engine::Bounds& a, const engine::Bounds& b) {
  engine::Vector3 aLo = a.min(), aHi = a.max(), bLo = b.min(), bHi = b.max();
  return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y;
}

// The area is taken by value so that its centre can be moved to z = 0 without changing the
// caller's bounds. The inner bounds keep their own z, which must therefore fit within the area's
// depth around 0.
bool Helpers::BoundsIsInsideArea(const engine::Bounds& bounds, engine::Bounds area) {
  area.center.z = 0;
  return area.Contains(bounds.min()) && area.Contains(bounds.max());
}

// Compares the bounding boxes and not the shapes, so two round or rotated colliders can count as
// intersecting while their outlines are still apart.
bool Helpers::CollidersIntersect2D(const engine::Collider2D& a, const engine::Collider2D& b) {
  return BoundsIntersect2D(a.bounds(), b.bounds());
}

bool Helpers::ColliderIsInsideArea(const engine::Collider2D& collider, const engine::Collider2D& area) {
  return BoundsIsInsideArea(collider.bounds(), area.bounds());
}

// Expresses the position of the transform as a fraction of the sprite's bounds: with a left edge
// at 2, a width of 4 and a position of 3, x is 0.25. Width and height must not be zero.
engine::Vector2 Helpers::GetSpritePivotVector(const engine::SpriteRenderer& renderer) {
  engine::Bounds b = renderer.bounds();
  engine::Vector3 offset = renderer.transform().position() - b.min();
  engine::Vector3 size = b.size();
  return {offset.x / size.x, offset.y / size.y};
}

void Helpers::IgnoreCollision(engine::Collider2D& a, engine::Collider2D& b, bool ignore) {
  engine::Physics2D::IgnoreCollision(&a, &b, ignore);
}

std::vector<engine::Vector2> Helpers::TransformPoints(const engine::Transform& transform,
                                                      const std::vector<engine::Vector2>& points) {
  std::vector<engine::Vector2> out;
  out.reserve(points.size());
  for (engine::Vector2 p : points) out.emplace_back(transform.TransformPoint({p.x, p.y, 0}));
  return out;
}

}  // namespace neatly
