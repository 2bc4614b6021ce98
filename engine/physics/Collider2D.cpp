/*
 * Keeps a collider's shape in step with its transform and answers queries about it. A subclass
 * supplies convex pieces through BuildLocalPieces; LocalPieces caches them, and WorldPieces caches
 * them again in world space, keyed by the transform's version. Geometry changes go through
 * ShapeChanged, which drops both caches and marks the collider for rebuilding in the world it
 * joined on enable. Distance and ClosestPoint work from the pieces alone, whereas OverlapCollider
 * and Cast first sync the world, gather candidates by box and then test piece against piece.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Shapes must sink into each other by more than this to count as overlapping (touching is not overlap).
constexpr float OVERLAP_EPSILON = 1e-5f;
// How far an "unlimited" shape cast looks.
constexpr float UNLIMITED_CAST = 1.0e4f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// The list must not be empty, since front() is read unconditionally; callers return early for a
// shape without pieces.
b2AABB Union(const std::vector<ShapePiece>& pieces) {
  b2AABB box = pieces.front().Bounds();
  for (size_t i = 1; i < pieces.size(); i++) box.Combine(pieces[i].Bounds());
  return box;
}

}  // namespace

Collider2D::~Collider2D() {
  // Half destroyed already: leave without telling anyone.
  if (m_world) m_world->RemoveCollider(*this, false);
}

void Collider2D::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  // Goes through a local copy so that a changed flag takes effect through SetEnabled.
  bool enabledFlag = enabled();
  v("enabled", enabledFlag);
  v("isTrigger", m_isTrigger);
  v("offset", m_offset);
  v("density", m_density);
  v("sharedMaterial", m_sharedMaterial);
  if (v.IsReading()) {
    if (enabledFlag != enabled()) SetEnabled(enabledFlag);
    ShapeChanged();
  }
}

void Collider2D::OnEnable() {
  PhysicsWorld2D::For(gameObject().scene()).AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (m_world) m_world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  // The world is looked up through the scene, not m_world, because ignore pairs can be set on a
  // collider that is not in the world at the time.
  if (m_ignoreCount > 0)
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find(gameObject().scene())) world->ForgetIgnores(*this);
}

void Collider2D::ShapeChanged() {
  m_localValid = false;
  // Resetting the version is needed too: a LocalPieces call alone sets m_localValid again, and
  // from then on the version mismatch is what makes WorldPieces recompute.
  m_worldPiecesVersion = 0;
  if (m_world) m_world->MarkRebuild(*this);
}

void Collider2D::SetIsTrigger(bool value) {
  if (m_isTrigger == value) return;
  m_isTrigger = value;
  if (m_world) m_world->MarkRebuild(*this);
}

void Collider2D::SetOffset(Vector2 value) {
  m_offset = value;
  ShapeChanged();
}

void Collider2D::SetDensity(float value) {
  m_density = std::max(value, 0.0f);
  if (m_world && m_attached) m_world->ApplyMass(*m_attached);
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  m_sharedMaterial = std::move(material);
  if (m_world) m_world->UpdateMaterial(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Inside a world the world decides which body owns the collider; outside one the object
  // hierarchy is searched.
  if (m_world) return m_world->FindBodyFor(*this);
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

const std::vector<ShapePiece>& Collider2D::LocalPieces() const {
  if (!m_localValid) {
    m_localPieces.clear();
    BuildLocalPieces(m_localPieces);
    m_localValid = true;
  }
  return m_localPieces;
}

const std::vector<ShapePiece>& Collider2D::WorldPieces() const {
  const Transform& t = transform();
  // Moving the object leaves the local pieces valid, so only the mapping to world space is redone.
  if (!m_localValid || m_worldPiecesVersion != t.worldVersion()) {
    const std::vector<ShapePiece>& local = LocalPieces();
    Affine2D map = Affine2D::FromMatrix(t.localToWorldMatrix());
    m_worldPieces.clear();
    for (const ShapePiece& piece : local) m_worldPieces.push_back(piece.Transformed(map));
    m_worldPiecesVersion = t.worldVersion();
  }
  return m_worldPieces;
}

bool Collider2D::IsInWorld() const {
  if (!m_world || !isActiveAndEnabled()) return false;
  Rigidbody2D* body = m_world->FindBodyFor(*this);
  return !body || body->simulated();
}

Bounds Collider2D::bounds() const {
  const std::vector<ShapePiece>& pieces = WorldPieces();
  Vector3 position = transform().position();
  if (pieces.empty()) return Bounds(position, Vector3::zero());
  b2AABB box = Union(pieces);
  Bounds b;
  b.SetMinMax({box.lowerBound.x, box.lowerBound.y, position.z},
              {box.upperBound.x, box.upperBound.y, position.z});
  return b;
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
  const std::vector<ShapePiece>& pieces = WorldPieces();
  if (pieces.empty()) return point;
  b2Vec2 p = ToB2(point);
  b2Vec2 best = pieces.front().ClosestPoint(p);
  float bestDistance = b2DistanceSquared(best, p);
  // A squared distance of 0 means the point lies in or on a piece, so no later piece can be
  // nearer.
  for (size_t i = 1; i < pieces.size() && bestDistance > 0.0f; i++) {
    b2Vec2 q = pieces[i].ClosestPoint(p);
    float d = b2DistanceSquared(q, p);
    if (d < bestDistance) {
      best = q;
      bestDistance = d;
    }
  }
  return FromB2(best);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!isActiveAndEnabled()) return false;
  Rigidbody2D* body = attachedRigidbody();
  if (body && !body->simulated()) return false;
  b2Vec2 p = ToB2(point);
  for (const ShapePiece& piece : WorldPieces())
    if (piece.Contains(p)) return true;
  return false;
}

// Takes the smallest signed distance over the pairs of pieces: pairs at 0.3 and -0.1 give -0.1, so
// one overlapping pair makes the colliders overlap. The result stays invalid when either side is
// disabled or has no pieces.
ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
  ColliderDistance2D result;
  if (!isActiveAndEnabled() || !other.isActiveAndEnabled()) return result;
  const std::vector<ShapePiece>& mine = WorldPieces();
  const std::vector<ShapePiece>& theirs = other.WorldPieces();
  if (mine.empty() || theirs.empty()) return result;
  PieceDistance best;
  bool first = true;
  for (const ShapePiece& a : mine)
    for (const ShapePiece& b : theirs) {
      PieceDistance d = SignedDistance(a, b);
      if (first || d.distance < best.distance) best = d;
      first = false;
    }
  result.distance = best.distance;
  result.pointA = FromB2(best.pointA);
  result.pointB = FromB2(best.pointB);
  result.normal = FromB2(best.normal);
  result.isValid = true;
  return result;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
  results.clear();
  if (!m_world || !isActiveAndEnabled()) return 0;
  // Pending transform changes must reach the world first, or the box query would pick candidates
  // at outdated positions.
  m_world->SyncTransforms();
  const std::vector<ShapePiece>& mine = WorldPieces();
  if (mine.empty()) return 0;
  m_world->QueryBox(Union(mine), [&](Collider2D& other) {
    if (&other == this || !filter.Accepts(other.m_layer, other.m_isTrigger)) return;
    for (const ShapePiece& a : mine)
      for (const ShapePiece& b : other.WorldPieces())
        if (SignedDistance(a, b).distance < -OVERLAP_EPSILON) {
          results.push_back(&other);
          // One overlapping pair settles it; going on would list a collider with several pieces
          // more than once.
          return;
        }
  });
  // Sorting by instance id makes the order independent of how the box query visits colliders.
  std::sort(results.begin(), results.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return static_cast<int>(results.size());
}

int Collider2D::Cast(Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
                     float distance) const {
  results.clear();
  if (!m_world || !isActiveAndEnabled()) return 0;
  m_world->SyncTransforms();
  const std::vector<ShapePiece>& mine = WorldPieces();
  if (mine.empty()) return 0;
  // Infinity becomes a finite length because the swept box and the hit fraction are computed from
  // it; a negative distance becomes 0.
  float length = std::isinf(distance) ? UNLIMITED_CAST : std::max(distance, 0.0f);
  b2Vec2 dir = ToB2(direction);
  float dirLength = dir.Normalize();
  bool overlapOnly = dirLength < 1e-6f || length <= 0.0f;
  if (overlapOnly) dir.SetZero();
  b2AABB box = Union(mine);
  b2AABB swept = box;
  if (!overlapOnly) {
    // Covers both the start and the end box: one spanning x 0 to 1, cast 5 along (1, 0), becomes 0
    // to 6.
    swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + length * dir);
    swept.upperBound = b2Max(box.upperBound, box.upperBound + length * dir);
  }
  b2Vec2 centre = box.GetCenter();
  Rigidbody2D* own = m_attached;
  m_world->QueryBox(swept, [&](Collider2D& other) {
    // Testing own for null matters: two colliders without a body both hold null and would
    // otherwise be skipped as parts of the same body.
    if (&other == this || (own && other.m_attached == own)) return;
    if (!filter.Accepts(other.m_layer, other.m_isTrigger)) return;
    const std::vector<ShapePiece>& theirs = other.WorldPieces();
    bool found = false;
    PieceHit best;
    // Starting overlaps are sought over the pairs before any sweep, since one of them already
    // fixes the hit at distance 0. SignedDistance gives the normal from this shape towards the
    // other, so it is negated to point back at the shape being cast.
    for (const ShapePiece& a : mine)
      for (const ShapePiece& b : theirs) {
        PieceDistance d = SignedDistance(a, b);
        if (!found && d.distance < -OVERLAP_EPSILON) {
          best = {0.0f, d.pointB, -d.normal};
          found = true;
        }
      }
    if (!found && !overlapOnly) {
      for (const ShapePiece& a : mine)
        for (const ShapePiece& b : theirs) {
          PieceHit hit;
          if (CastPiece(a, dir, length, b, hit) && (!found || hit.distance < best.distance)) {
            best = hit;
            found = true;
          }
        }
    }
    if (!found) return;
    RaycastHit2D hit;
    hit.collider = &other;
    hit.rigidbody = other.m_attached;
    hit.point = FromB2(best.point);
    hit.normal = FromB2(best.normal);
    hit.distance = best.distance;
    // A hit at 2.5 on a cast of 10 gives 0.25; a zero length would divide by zero, so it gives 0.
    // For an unlimited cast the fraction is relative to UNLIMITED_CAST.
    hit.fraction = length > 0.0f ? best.distance / length : 0.0f;
    hit.centroid = FromB2(centre + best.distance * dir);
    results.push_back(hit);
  });
  std::sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return static_cast<int>(results.size());
}

int Collider2D::Raycast(Vector2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
                        float distance, size_t maxResults) const {
  results.clear();
  // Asks the scene for its world instead of using m_world, so the ray also works while this
  // collider is disabled.
  PhysicsWorld2D* world = PhysicsWorld2D::Find(gameObject().scene());
  if (!world) return 0;
  b2Vec2 dir = ToB2(direction);
  dir.Normalize();
  Vector3 origin = transform().position();
  world->Raycast({origin.x, origin.y}, dir, distance, filter, this, results);
  if (results.size() > maxResults) results.resize(maxResults);
  return static_cast<int>(results.size());
}

int Collider2D::GetContacts(std::vector<ContactPoint2D>& contacts) const {
  contacts.clear();
  return m_world ? m_world->CollectContacts(*this, &contacts, nullptr) : 0;
}

int Collider2D::GetContacts(std::vector<Collider2D*>& colliders) const {
  colliders.clear();
  if (m_world) m_world->CollectContacts(*this, nullptr, &colliders);
  return static_cast<int>(colliders.size());
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  std::vector<Collider2D*> touching;
  GetContacts(touching);
  return std::find(touching.begin(), touching.end(), &other) != touching.end();
}

bool Collider2D::IsTouchingLayers(uint32_t mask) const {
  std::vector<Collider2D*> touching;
  GetContacts(touching);
  // Bit n stands for layer n: mask 4 shifted right by layer 2 leaves 1, so layer 2 matches.
  for (Collider2D* c : touching)
    if ((mask >> c->gameObject().layer()) & 1u) return true;
  return false;
}

}  // namespace engine
