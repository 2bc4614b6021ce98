#pragma once

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/Matrix4x4.h"

namespace engine {

// A 2D affine map x' = [a c; b d] x + t: the part of a transform that physics sees.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  // The x/y part of a world matrix (z is dropped).
  static Affine2D FromMatrix(const Matrix4x4& m);
  // A rigid pose: rotation by angle (radians), then translation by p.
  static Affine2D Pose(b2Vec2 p, float angle);
  // Maps a point.
  b2Vec2 Apply(b2Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The inverse map (identity when singular).
  Affine2D Inverse() const;
  // This map after other: (*this)(other(p)).
  Affine2D operator*(const Affine2D& other) const;
  // How much a radius grows under the map: the longer axis scale.
  float RadiusScale() const;
  // True when the map mirrors (negative determinant).
  bool Mirrors() const { return a * d - b * c < 0.0f; }
  // True when every entry is within eps of other's.
  bool NearlyEquals(const Affine2D& other, float eps) const;
};

// One convex piece of a collider's shape: a polygon (3 to 8 counter-clockwise vertices), a segment
// (2 vertices) or a point (1 vertex, a circle's centre), grown by radius on every side.
struct ShapePiece {
  std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
  int count = 0;
  float radius = 0.0f;

  // The piece carried through a map (mirroring keeps the polygon counter-clockwise).
  ShapePiece Transformed(const Affine2D& map) const;
  // World box around the piece, radius included.
  b2AABB Bounds() const;
  // True when p is inside the piece or on its surface.
  bool Contains(b2Vec2 p) const;
  // The point of the piece nearest to p (p itself when inside).
  b2Vec2 ClosestPoint(b2Vec2 p) const;
  // True when the piece is big enough for the physics engine (not collapsed by a zero scale).
  bool IsUsable() const;
};

// Signed distance between two pieces and the points that realise it.
struct PieceDistance {
  float distance = 0.0f;  // negative while overlapping
  b2Vec2 pointA{0.0f, 0.0f};
  b2Vec2 pointB{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 1.0f};  // from A towards B
};

// Signed distance between two pieces: the separation, or minus the penetration depth when they overlap.
PieceDistance SignedDistance(const ShapePiece& a, const ShapePiece& b);

// Where a piece moving along a unit direction first touches another.
struct PieceHit {
  float distance = 0.0f;      // travel until touching
  b2Vec2 point{0.0f, 0.0f};   // touching point on the target's surface
  b2Vec2 normal{0.0f, 0.0f};  // target's surface normal there, facing the mover
};

// Sweeps moving along direction (unit) for at most maxDistance against target; false when they never
// touch on the way. Pieces that overlap at the start are the caller's business (test SignedDistance first).
bool CastPiece(const ShapePiece& moving, b2Vec2 direction, float maxDistance, const ShapePiece& target,
               PieceHit& hit);

// A ray from origin along direction (unit) for at most maxDistance; false when it misses. A ray starting
// inside the piece hits at distance 0 with the normal against the direction.
bool RaycastPiece(const ShapePiece& piece, b2Vec2 origin, b2Vec2 direction, float maxDistance, PieceHit& hit);

}  // namespace engine
