#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A 2D shape on a scene object. With a Rigidbody2D on its object or an ancestor it is part of that body;
// without one it sits on a static body of its own that follows its transform. The shape scales, turns and
// moves with the transform. The enabled flag takes it in and out of the world.
class Collider2D : public Behaviour {
 public:
  // Query length that stands for "unlimited".
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  ~Collider2D() override;
  // Authored fields: isTrigger, offset, density, sharedMaterial, enabled.
  void Reflect(FieldVisitor& v) override;

  // Triggers report overlaps but push nothing.
  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool value);
  // Shift of the shape in the collider's own space.
  Vector2 offset() const { return m_offset; }
  void SetOffset(Vector2 value);
  // Mass per unit area when the body computes its mass from its colliders.
  float density() const { return m_density; }
  void SetDensity(float value);
  // Friction and bounciness of this collider; without one the body's material (or the default) applies.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  // The body this collider is part of, or null when it stands on its own.
  Rigidbody2D* attachedRigidbody() const;
  // World box around the shape (z centre at the transform; zero extents for an empty shape).
  Bounds bounds() const;
  // Number of convex pieces the shape is made of.
  int shapeCount() const { return static_cast<int>(LocalPieces().size()); }

  // The point of the shape nearest to point (point itself when inside).
  Vector2 ClosestPoint(Vector2 point) const;
  // True when point lies inside the shape (or on it) and the collider takes part in the world.
  bool OverlapPoint(Vector2 point) const;
  // Signed distance to other: negative while overlapping, its magnitude then the penetration depth.
  ColliderDistance2D Distance(const Collider2D& other) const;
  // Colliders that overlap this one and pass filter (this one excluded); returns how many.
  int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
  // Sweeps the shape along direction for distance and lists what it would hit, nearest first. Colliders
  // of the same body are skipped; ones overlapping at the start are hits at distance 0. A zero direction
  // lists only those overlaps. Returns the number of hits.
  int Cast(Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
           float distance = INFINITE_DISTANCE) const;
  // A ray from the transform's position along direction, ignoring this collider; hits nearest first, at
  // most maxResults of them.
  int Raycast(Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
              float distance = INFINITE_DISTANCE,
              size_t maxResults = std::numeric_limits<size_t>::max()) const;
  // The points where this collider touches solid colliders now; returns how many.
  int GetContacts(std::vector<ContactPoint2D>& contacts) const;
  // The colliders this one touches or overlaps now (triggers included); returns how many.
  int GetContacts(std::vector<Collider2D*>& colliders) const;
  // True when this collider touches or overlaps other now.
  bool IsTouching(const Collider2D& other) const;
  // True when this collider touches or overlaps a collider on one of the layers in mask.
  bool IsTouchingLayers(uint32_t mask = 0xFFFFFFFFu) const;

  // The shape's convex pieces in the collider's own space (offset applied, transform not).
  const std::vector<ShapePiece>& LocalPieces() const;
  // The shape's convex pieces in world space.
  const std::vector<ShapePiece>& WorldPieces() const;
  // True when the collider is enabled on an active object whose body (if any) is simulated.
  bool IsInWorld() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  // Appends the shape's convex pieces in the collider's own space, offset applied.
  virtual void BuildLocalPieces(std::vector<ShapePiece>& out) const = 0;
  // Call after any change of the shape: it is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;

  bool m_isTrigger = false;
  Vector2 m_offset;
  float m_density = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> m_sharedMaterial;

  // Shape caches.
  mutable std::vector<ShapePiece> m_localPieces;
  mutable bool m_localValid = false;
  mutable std::vector<ShapePiece> m_worldPieces;
  mutable uint64_t m_worldPiecesVersion = 0;

  // World membership, kept by PhysicsWorld2D.
  PhysicsWorld2D* m_world = nullptr;
  int m_worldIndex = -1;
  std::vector<b2Fixture*> m_fixtures;
  b2Body* m_ownBody = nullptr;
  Rigidbody2D* m_attached = nullptr;
  Affine2D m_bodyMap;
  int m_layer = 0;
  bool m_needsRebuild = true;
  mutable uint32_t m_queryStamp = 0;
  int m_ignoreCount = 0;
};

}  // namespace engine
