/*
 * Brings the Box2D world in line with transforms, layers and shapes that changed since the last
 * sync. SyncTransforms works in stages: moved bodies, colliders queued for a rebuild, moved
 * colliders, then masses. A collider with a body on its object or an ancestor puts its fixtures on
 * that body, while one without gets a static body of its own. The versions and layers kept in
 * m_bodySync and m_colliderSync decide what counts as changed.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_world;

namespace {

// Shape maps closer than this are the same shape: no rebuild.
constexpr float MAP_EPSILON = 1e-5f;
// Angles closer than this (radians) are the same angle.
constexpr float ANGLE_EPSILON = 1e-5f;

}  // namespace

// ---- sync ----

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D& c) const {
  if (m_bodyByObject.empty()) return nullptr;
  // The walk starts at the collider's own object, so a body there wins over one on a parent, and a
  // nearer ancestor wins over a farther one.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    auto it = m_bodyByObject.find(&t->gameObject());
    if (it != m_bodyByObject.end()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld2D::SyncTransforms() {
  // A resting scene with nothing moved by game code has nothing to bring in line.
  if (m_changed.empty() && m_rebuildQueue.empty() && m_massQueue.empty() && !m_attachDirty) return;
  // A call made from inside a running sync returns at once and leaves the queues to the outer
  // pass.
  if (m_syncing) return;
  m_syncing = true;
  if (m_attachDirty) {
    m_attachDirty = false;
    // A body added or removed can change which body a collider belongs to, so each one is searched
    // again and marked only if the answer differs from m_attached.
    for (Collider2D* c : m_colliders)
      if (!c->m_needsRebuild && FindBodyFor(*c) != c->m_attached) MarkRebuild(*c);
  }
  // Most objects did not move since the last step: look only at those that said they changed, and
  // compare their versions and layers. Bodies and colliders are synced in the order they joined the
  // world, whatever order the changes came in.
  auto byIndex = [](const auto* x, const auto* y) { return x->m_worldIndex < y->m_worldIndex; };
  // The swap leaves m_changed empty, so anything added to it during the sync waits for the next
  // call instead of disturbing the walks below.
  m_changedNow.swap(m_changed);
  for (ObjectWatch* w : m_changedNow) {
    if (!w) continue;
    w->queued = false;
    for (Rigidbody2D* rb : w->bodies) {
      const BodySync& e = m_bodySync[rb->m_worldIndex];
      if (e.object->transform().worldVersion() != e.version || e.object->layer() != e.layer)
        m_bodiesToSync.push_back(rb);
    }
  }
  // Bodies go before colliders because a collider's place is measured against its body's pose,
  // which must be current by then.
  std::sort(m_bodiesToSync.begin(), m_bodiesToSync.end(), byIndex);
  for (Rigidbody2D* rb : m_bodiesToSync) SyncBody(*rb);
  m_bodiesToSync.clear();
  // The size is read again on each turn, so entries added during the loop are handled too. Rebuild
  // clears the flag, so a second entry for the same collider does nothing.
  for (size_t i = 0; i < m_rebuildQueue.size(); i++)
    if (m_rebuildQueue[i]->m_needsRebuild) Rebuild(*m_rebuildQueue[i]);
  m_rebuildQueue.clear();
  // Gathered only after the rebuilds: Rebuild stores the current version and layer, so a collider
  // it has just handled no longer differs here.
  for (ObjectWatch* w : m_changedNow) {
    if (!w) continue;
    for (Collider2D* c : w->colliders) {
      const ColliderSync& e = m_colliderSync[c->m_worldIndex];
      // Colliders on a body's own object were seen with the body.
      if (e.onBodyObject) continue;
      if (e.object->transform().worldVersion() != e.version || e.object->layer() != e.layer)
        m_collidersToSync.push_back(c);
    }
  }
  m_changedNow.clear();
  std::sort(m_collidersToSync.begin(), m_collidersToSync.end(), byIndex);
  for (Collider2D* c : m_collidersToSync) SyncCollider(*c);
  m_collidersToSync.clear();
  // Masses come last because the rebuilds above mark their bodies dirty.
  for (size_t i = 0; i < m_massQueue.size(); i++)
    if (m_massQueue[i]->m_massDirty) ApplyMass(*m_massQueue[i]);
  m_massQueue.clear();
  m_syncing = false;
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
  BodySync& e = m_bodySync[rb.m_worldIndex];
  e.layer = e.object->layer();
  Transform& t = e.object->transform();
  uint64_t version = t.worldVersion();
  if (version != e.version) {
    e.version = version;
    Vector3 p = t.position();
    float angle = t.eulerAngles().z * Mathf::DEG2RAD;
    b2Body* body = rb.m_body;
    b2Vec2 bp = body->GetPosition();
    // Position is compared exactly; the angle gets a tolerance because it passes through Euler
    // degrees. A pure move hands the body its own angle back, so that conversion adds no drift.
    bool moved = p.x != bp.x || p.y != bp.y;
    bool turned = std::fabs(AngleDelta(angle, body->GetAngle())) > ANGLE_EPSILON;
    if (moved || turned) Teleport(rb, {p.x, p.y}, turned ? angle : body->GetAngle());
  }
  // Copied because SyncCollider may call Rebuild, which takes the collider out of rb.m_colliders
  // and appends it again during this loop.
  std::vector<Collider2D*> own = rb.m_colliders;
  for (Collider2D* c : own)
    if (c->m_world == this && m_colliderSync[c->m_worldIndex].onBodyObject && !c->m_needsRebuild)
      SyncCollider(*c);
}

// Picks the cheapest update that will do: a layer change only refilters, a move that keeps the
// shape map leaves the fixtures alone, and the rest goes to Rebuild.
void PhysicsWorld2D::SyncCollider(Collider2D& c) {
  ColliderSync& e = m_colliderSync[c.m_worldIndex];
  GameObject& go = *e.object;
  int layer = go.layer();
  if (layer != e.layer) {
    e.layer = c.m_layer = layer;
    for (b2Fixture* f : c.m_fixtures) {
      // Refilter has Box2D test existing contacts against the filter again; waking the body lets
      // it react, for example by falling when its support no longer collides.
      f->Refilter();
      f->GetBody()->SetAwake(true);
    }
  }
  const Transform& t = go.transform();
  uint64_t version = t.worldVersion();
  if (version == e.version) return;
  e.version = version;
  Rigidbody2D* want = FindBodyFor(c);
  if (want != c.m_attached) return Rebuild(c);
  Affine2D world = Affine2D::FromMatrix(t.localToWorldMatrix());
  if (want) {
    b2Body* body = want->m_body;
    // m_bodyMap is the collider's placement in the body's frame when its fixtures were made. With
    // the body at x = 2 and the collider at x = 3, unrotated, the offset is 1; move both by 5 and
    // it is still 8 - 7 = 1, so nothing is rebuilt.
    Affine2D pose = Affine2D::Pose(body->GetPosition(), body->GetAngle());
    if (!(pose.Inverse() * world).NearlyEquals(c.m_bodyMap, MAP_EPSILON)) Rebuild(c);
    return;
  }
  b2Vec2 p(world.tx, world.ty);
  // The static body can take up position and rotation but not scale or skew. Those stay in the
  // map, so a change in them needs new fixtures.
  float angle = std::atan2(world.b, world.a);
  if (!(Affine2D::Pose(p, angle).Inverse() * world).NearlyEquals(c.m_bodyMap, MAP_EPSILON) || !c.m_ownBody)
    return Rebuild(c);
  b2Vec2 bp = c.m_ownBody->GetPosition();
  if (bp.x != p.x || bp.y != p.y || std::fabs(AngleDelta(angle, c.m_ownBody->GetAngle())) > ANGLE_EPSILON) {
    // SetTransform refreshes the fixture AABBs, so WakeTouching has to follow it to search at the
    // new place.
    c.m_ownBody->SetTransform(p, angle);
    WakeTouching(*c.m_ownBody);
  }
}

// DestroyFixtures must run while m_attached still names the old body, since it takes the collider
// off that body's list.
void PhysicsWorld2D::Rebuild(Collider2D& c) {
  DestroyFixtures(c);
  Rigidbody2D* rb = FindBodyFor(c);
  const Transform& t = c.transform();
  Affine2D world = Affine2D::FromMatrix(t.localToWorldMatrix());
  b2Body* body;
  Affine2D pose;
  if (rb) {
    // Box2D frees a body's fixtures along with the body, so this waits until DestroyFixtures has
    // emptied m_fixtures.
    DestroyOwnBody(c);
    body = rb->m_body;
    pose = Affine2D::Pose(body->GetPosition(), body->GetAngle());
  } else {
    b2Vec2 p(world.tx, world.ty);
    float angle = std::atan2(world.b, world.a);
    pose = Affine2D::Pose(p, angle);
    if (!c.m_ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = p;
      def.angle = angle;
      c.m_ownBody = m_world.CreateBody(&def);
    } else {
      c.m_ownBody->SetTransform(p, angle);
    }
    body = c.m_ownBody;
  }
  // Takes collider-local points to the world and from there into the body's frame. For a static
  // collider scaled by 2 the pose holds no scale, so the local point (0.5, 0) becomes (1, 0).
  Affine2D map = pose.Inverse() * world;
  const PhysicsMaterial2D& material = MaterialOf(c, rb);
  for (const ShapePiece& local : c.LocalPieces()) {
    ShapePiece piece = local.Transformed(map);
    if (!piece.IsUsable()) continue;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    b2FixtureDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    def.friction = material.friction;
    def.restitution = material.bounciness;
    // Mass comes from ApplyMass; a zero density keeps the engine from recomputing it per fixture.
    def.density = 0.0f;
    def.isSensor = c.m_isTrigger;
    // The vertex count picks the shape: one makes a circle, two an edge, more a polygon.
    if (piece.count == 1) {
      circle.m_p = piece.vertices[0];
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else if (piece.count == 2) {
      edge.SetTwoSided(piece.vertices[0], piece.vertices[1]);
      edge.m_radius = std::max(piece.radius, b2_polygonRadius);
      def.shape = &edge;
    } else {
      polygon.Set(piece.vertices.data(), piece.count);
      polygon.m_radius = std::max(piece.radius, b2_polygonRadius);
      def.shape = &polygon;
    }
    // CreateFixture clones the shape, so the shapes above can be locals.
    c.m_fixtures.push_back(body->CreateFixture(&def));
  }
  c.m_bodyMap = map;
  c.m_attached = rb;
  ColliderSync& e = m_colliderSync[c.m_worldIndex];
  e.layer = c.m_layer = c.gameObject().layer();
  e.version = t.worldVersion();
  e.onBodyObject = rb && &rb->gameObject() == &c.gameObject();
  c.m_needsRebuild = false;
  if (rb) {
    rb->m_colliders.push_back(&c);
    MarkMassDirty(*rb);
    rb->m_body->SetAwake(true);
  } else {
    // New static fixtures do not wake what they now overlap.
    WakeTouching(*body);
  }
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
  for (b2Fixture* f : c.m_fixtures) {
    // World-kept kinematic contacts hold raw fixture pointers, so those naming f are ended before
    // f is destroyed. Going backwards means an erase shifts only entries already visited.
    for (size_t i = m_kinematicContacts.size(); i-- > 0;) {
      KinematicContact k = m_kinematicContacts[i];
      if (k.a != f && k.b != f) continue;
      m_kinematicContacts.erase(m_kinematicContacts.begin() + static_cast<long>(i));
      RawEnd(k.a, k.b);
    }
    f->GetBody()->DestroyFixture(f);
  }
  c.m_fixtures.clear();
  if (c.m_attached) {
    auto& list = c.m_attached->m_colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    MarkMassDirty(*c.m_attached);
  }
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D& c) {
  if (!c.m_ownBody) return;
  m_world.DestroyBody(c.m_ownBody);
  c.m_ownBody = nullptr;
}

// Searches by fixture AABB, so a sleeping body that is merely close may be woken as well.
void PhysicsWorld2D::WakeTouching(b2Body& body) {
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* other = f->GetBody();
      if (other != self && other->GetType() != b2_staticBody && !other->IsAwake()) other->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = &body;
  // A disabled body has no broad-phase proxies, so there are no AABBs to ask for.
  if (!body.IsEnabled()) return;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); i++) m_world.QueryAABB(&waker, f->GetAABB(i));
}

}  // namespace engine
