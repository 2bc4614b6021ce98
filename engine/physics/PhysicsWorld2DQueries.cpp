/*
 * Finds colliders in a box, at a point or along a ray, using the broad phase for candidates and,
 * for points and rays, the colliders' world pieces for the exact answer. Pending transform changes
 * are synced before the tree is searched. Each search then takes a new m_queryStamp and marks the
 * colliders it meets, so one with several proxies is handled once. Point and ray results are
 * sorted, while QueryBox reports in tree order.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using namespace physics_world;

namespace {

// How far an "unlimited" ray looks.
constexpr float UNLIMITED_RAY = 1.0e6f;
// Half size of the box a point query searches.
constexpr float POINT_QUERY_SLOP = 1e-4f;

float ZOf(const Collider2D& c) {
  return c.transform().position().z;
}

// Lower z first, then older colliders first: the order point queries report.
bool DepthOrder(const Collider2D* a, const Collider2D* b) {
  float za = ZOf(*a), zb = ZOf(*b);
  if (za != zb) return za < zb;
  return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

// ---- queries ----

void PhysicsWorld2D::QueryBox(const b2AABB& box, const std::function<void(Collider2D&)>& f) {
  // Candidates are matched by broad-phase box alone, so f may receive colliders whose shape lies
  // outside box. f must not start another query on this world: that would overwrite the stamps,
  // and a collider with several proxies could be reported again.
  SyncTransforms();
  uint32_t stamp = ++m_queryStamp;
  struct Callback {
    const b2BroadPhase* broadPhase;
    uint32_t stamp;
    const std::function<void(Collider2D&)>* f;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      Collider2D* c = ColliderOf(proxy->fixture);
      if (c && c->m_queryStamp != stamp) {
        c->m_queryStamp = stamp;
        (*f)(*c);
      }
      return true;
    }
  } callback{&m_world.GetContactManager().m_broadPhase, stamp, &f};
  m_world.GetContactManager().m_broadPhase.Query(&callback, box);
}

void PhysicsWorld2D::OverlapPoint(b2Vec2 point, const ContactFilter2D& filter,
                                  std::vector<Collider2D*>& out) {
  out.clear();
  SyncTransforms();
  uint32_t stamp = ++m_queryStamp;
  struct Callback {
    const b2BroadPhase* broadPhase;
    uint32_t stamp;
    b2Vec2 point;
    const ContactFilter2D* filter;
    std::vector<Collider2D*>* out;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      Collider2D* c = ColliderOf(proxy->fixture);
      if (!c || c->m_queryStamp == stamp) return true;
      // Marked before the filter and the shape test, since both judge the whole collider and its
      // other proxies would give the same answer.
      c->m_queryStamp = stamp;
      if (!filter->Accepts(c->m_layer, c->m_isTrigger)) return true;
      for (const ShapePiece& piece : c->WorldPieces())
        if (piece.Contains(point)) {
          out->push_back(c);
          break;
        }
      return true;
    }
  } callback{&m_world.GetContactManager().m_broadPhase, stamp, point, &filter, &out};
  b2AABB box;
  // The small box only gathers candidates; Contains then tests the exact point.
  box.lowerBound = point - b2Vec2(POINT_QUERY_SLOP, POINT_QUERY_SLOP);
  box.upperBound = point + b2Vec2(POINT_QUERY_SLOP, POINT_QUERY_SLOP);
  m_world.GetContactManager().m_broadPhase.Query(&callback, box);
  if (out.size() > 1) std::sort(out.begin(), out.end(), DepthOrder);
}

void PhysicsWorld2D::Raycast(b2Vec2 origin, b2Vec2 direction, float distance, const ContactFilter2D& filter,
                             const Collider2D* skip, std::vector<RaycastHit2D>& out) {
  out.clear();
  // The ray needs a finite end point, so an infinite distance is capped. A negative one becomes 0
  // and ends up as a point probe.
  float length = std::isinf(distance) ? UNLIMITED_RAY : std::max(distance, 0.0f);
  if (direction.LengthSquared() < 1e-12f || length <= 0.0f) {
    // A ray without a direction probes the point it starts at.
    std::vector<Collider2D*> inside;
    // OverlapPoint syncs, filters and sorts by itself, so its order is kept and only skip is left
    // to remove.
    OverlapPoint(origin, filter, inside);
    for (Collider2D* c : inside) {
      if (c == skip) continue;
      RaycastHit2D hit;
      hit.collider = c;
      hit.rigidbody = c->m_attached;
      hit.point = hit.centroid = FromB2(origin);
      out.push_back(hit);
    }
    return;
  }
  SyncTransforms();
  struct Callback {
    const b2BroadPhase* broadPhase;
    uint32_t stamp;
    b2Vec2 origin, direction;
    float length;
    const ContactFilter2D* filter;
    const Collider2D* skip;
    std::vector<RaycastHit2D>* out;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      Collider2D* c = ColliderOf(proxy->fixture);
      // Returning maxFraction unchanged keeps the ray at full length, so colliders behind a hit
      // are found too; a smaller value would cut it short.
      if (!c || c == skip || c->m_queryStamp == stamp) return input.maxFraction;
      c->m_queryStamp = stamp;
      if (!filter->Accepts(c->m_layer, c->m_isTrigger)) return input.maxFraction;
      bool found = false;
      PieceHit best;
      for (const ShapePiece& piece : c->WorldPieces()) {
        // One piece around the origin rules out the whole collider, even if an earlier piece was
        // already hit.
        if (!Physics2D::queriesStartInColliders && piece.Contains(origin)) return input.maxFraction;
        PieceHit hit;
        if (RaycastPiece(piece, origin, direction, length, hit) && (!found || hit.distance < best.distance)) {
          best = hit;
          found = true;
        }
      }
      if (found) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->m_attached;
        hit.point = FromB2(best.point);
        hit.normal = FromB2(best.normal);
        hit.distance = best.distance;
        // A hit at distance 2.5 on a ray of length 10 gives 0.25; length is above zero here
        // because shorter rays returned earlier.
        hit.fraction = best.distance / length;
        hit.centroid = FromB2(origin + best.distance * direction);
        out->push_back(hit);
      }
      return input.maxFraction;
    }
  } callback{&m_world.GetContactManager().m_broadPhase,
             ++m_queryStamp,
             origin,
             direction,
             length,
             &filter,
             skip,
             &out};
  b2RayCastInput input;
  input.p1 = origin;
  // The direction is not normalised here, so length is a world distance only if the caller passes
  // a unit vector.
  input.p2 = origin + length * direction;
  input.maxFraction = 1.0f;
  m_world.GetContactManager().m_broadPhase.RayCast(&callback, input);
  // The tree visits proxies in no order of distance. Equal distances fall back to DepthOrder,
  // which keeps the result repeatable.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return DepthOrder(a.collider.Get(), b.collider.Get());
  });
}

}  // namespace engine
