#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// How far an "unlimited" ray looks.
constexpr float UNLIMITED_RAY = 1.0e6f;
// Shape maps closer than this are the same shape: no rebuild.
constexpr float MAP_EPSILON = 1e-5f;
// Angles closer than this (radians) are the same angle.
constexpr float ANGLE_EPSILON = 1e-5f;
// A frozen axis is put back once the solver lets it drift further than this.
constexpr float FROZEN_DRIFT = 1e-6f;
// Half size of the box a point query searches.
constexpr float POINT_QUERY_SLOP = 1e-4f;

std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld2D>>& Worlds() {
  static std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld2D>> worlds;
  return worlds;
}

[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::PhysicsStep, 0, [](Scene& scene) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find(scene)) world->Step(Time::fixedDeltaTime);
  });
  FrameHooks::Register(FramePhase::SceneClosed, 0, [](Scene& scene) { Worlds().erase(&scene); });
  return true;
}();

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

b2BodyType TypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Difference of two angles folded into [-pi, pi].
float AngleDelta(float a, float b) {
  return std::remainder(a - b, 2.0f * b2_pi);
}

float ZOf(const Collider2D& c) {
  return c.transform().position().z;
}

// Lower z first, then older colliders first: the order point queries report.
bool DepthOrder(const Collider2D* a, const Collider2D* b) {
  float za = ZOf(*a), zb = ZOf(*b);
  if (za != zb) return za < zb;
  return a->GetInstanceID() < b->GetInstanceID();
}

const PhysicsMaterial2D& MaterialOf(const Collider2D& c, const Rigidbody2D* body) {
  static const PhysicsMaterial2D DEFAULT_MATERIAL;
  if (c.sharedMaterial()) return *c.sharedMaterial();
  if (body && body->sharedMaterial()) return *body->sharedMaterial();
  return DEFAULT_MATERIAL;
}

// Contact manifold between two fixtures of any kinds, its normal pointing from fa to fb; returns the
// number of points (0 for pairs the engine has no contact for, such as two edges).
int ManifoldOf(b2Fixture* fa, b2Fixture* fb, b2WorldManifold& out) {
  b2Manifold m;
  m.pointCount = 0;
  // The engine's functions take their shapes in one order only; try both.
  auto collide = [&m](const b2Shape* s1, const b2Transform& x1, const b2Shape* s2, const b2Transform& x2) {
    b2Shape::Type t1 = s1->GetType(), t2 = s2->GetType();
    auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
    auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
    auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
    if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_polygon)
      b2CollidePolygons(&m, polygon(s1), x1, polygon(s2), x2);
    else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_circle)
      b2CollidePolygonAndCircle(&m, polygon(s1), x1, circle(s2), x2);
    else if (t1 == b2Shape::e_circle && t2 == b2Shape::e_circle)
      b2CollideCircles(&m, circle(s1), x1, circle(s2), x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_circle)
      b2CollideEdgeAndCircle(&m, edge(s1), x1, circle(s2), x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_polygon)
      b2CollideEdgeAndPolygon(&m, edge(s1), x1, polygon(s2), x2);
    else
      return false;
    return true;
  };
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  bool flipped = false;
  if (!collide(sa, xa, sb, xb)) {
    flipped = collide(sb, xb, sa, xa);
    if (!flipped) return 0;
  }
  if (m.pointCount == 0) return 0;
  if (flipped) {
    out.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
    out.normal = -out.normal;
  } else {
    out.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
  }
  return m.pointCount;
}

}  // namespace

// Collects begin/end events while the world steps (and when fixtures leave between steps).
class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& world) : m_owner(world) {}
  void BeginContact(b2Contact* contact) override {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    m_owner.RawBegin(contact->GetFixtureA(), contact->GetFixtureB(), manifold,
                     contact->GetManifold()->pointCount);
  }
  void EndContact(b2Contact* contact) override {
    m_owner.RawEnd(contact->GetFixtureA(), contact->GetFixtureB());
  }

 private:
  PhysicsWorld2D& m_owner;
};

// Layers and ignored pairs decide which fixtures may touch.
class PhysicsWorld2D::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld2D& world) : m_owner(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    return !ca || !cb || m_owner.ShouldCollide(*ca, *cb);
  }

 private:
  PhysicsWorld2D& m_owner;
};

// ---- the registry of worlds ----

PhysicsWorld2D& PhysicsWorld2D::For(Scene& scene) {
  auto it = Worlds().find(&scene);
  if (it != Worlds().end()) return *it->second;
  // Build the world before it joins the registry: its constructor reads the project's physics
  // settings, which may walk every registered world.
  auto world = std::make_unique<PhysicsWorld2D>(scene);
  PhysicsWorld2D& ref = *world;
  Worlds().emplace(&scene, std::move(world));
  return ref;
}

PhysicsWorld2D* PhysicsWorld2D::Find(const Scene& scene) {
  auto it = Worlds().find(&scene);
  return it == Worlds().end() ? nullptr : it->second.get();
}

void PhysicsWorld2D::ForEach(const std::function<void(PhysicsWorld2D&)>& f) {
  for (auto& [scene, world] : Worlds())
    if (world) f(*world);
}

PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : m_scene(scene),
      m_listener(std::make_unique<Listener>(*this)),
      m_filter(std::make_unique<Filter>(*this)),
      m_world(ToB2(Physics2D::gravity())) {
  m_world.SetContactListener(m_listener.get());
  m_world.SetContactFilter(m_filter.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components outlive their world at scene teardown; they must not touch it afterwards.
  for (Collider2D* c : m_colliders) {
    c->m_world = nullptr;
    c->m_worldIndex = -1;
    c->m_fixtures.clear();
    c->m_ownBody = nullptr;
    c->m_attached = nullptr;
    c->m_needsRebuild = true;
  }
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_world = nullptr;
    rb->m_worldIndex = -1;
    rb->m_body = nullptr;
    rb->m_constraintJoint = nullptr;
    rb->m_colliders.clear();
  }
}

PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
  return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

// ---- registration ----

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  if (c.m_world == this) return;
  c.m_world = this;
  c.m_worldIndex = static_cast<int>(m_colliders.size());
  m_colliders.push_back(&c);
  m_colliderSync.push_back({&c.gameObject(), 0, c.gameObject().layer(), false});
  c.m_needsRebuild = false;
  MarkRebuild(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c, bool deliverNow) {
  if (c.m_world != this) return;
  DestroyFixtures(c);
  // A collider that is going away cannot be named after the next step; its partners hear of it now.
  if (deliverNow && (c.IsDestroying() || c.gameObject().IsDestroying())) DeliverEvents(&c);
  DestroyOwnBody(c);
  c.m_attached = nullptr;
  Collider2D* last = m_colliders.back();
  m_colliders[c.m_worldIndex] = last;
  m_colliderSync[c.m_worldIndex] = m_colliderSync.back();
  last->m_worldIndex = c.m_worldIndex;
  m_colliders.pop_back();
  m_colliderSync.pop_back();
  m_rebuildQueue.erase(std::remove(m_rebuildQueue.begin(), m_rebuildQueue.end(), &c), m_rebuildQueue.end());
  c.m_world = nullptr;
  c.m_worldIndex = -1;
  c.m_needsRebuild = true;
}

void PhysicsWorld2D::MarkRebuild(Collider2D& c) {
  if (c.m_world != this || c.m_needsRebuild) return;
  c.m_needsRebuild = true;
  m_rebuildQueue.push_back(&c);
}

void PhysicsWorld2D::ForgetIgnores(Collider2D& c) {
  uint64_t id = c.GetInstanceID();
  for (auto it = m_ignored.begin(); it != m_ignored.end();)
    it = (it->lo == id || it->hi == id) ? m_ignored.erase(it) : std::next(it);
  c.m_ignoreCount = 0;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  if (rb.m_world == this) return;
  GameObject& go = rb.gameObject();
  if (m_bodyByObject.count(&go))
    Log::Warning("GameObject '" + go.GetName() +
                 "' has more than one Rigidbody2D; only the first carries its colliders");
  Transform& t = rb.transform();
  Vector3 p = t.position();
  float angle = t.eulerAngles().z * Mathf::DEG2RAD;
  b2BodyDef def;
  def.type = TypeOf(rb.m_bodyType);
  def.position = {p.x, p.y};
  def.angle = angle;
  def.linearVelocity = ToB2(rb.m_velocity);
  def.angularVelocity = rb.m_angularVelocity * Mathf::DEG2RAD;
  def.linearDamping = rb.m_drag;
  def.angularDamping = rb.m_angularDrag;
  def.allowSleep = rb.m_sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb.m_sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.m_collisionDetection == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.m_simulated;
  def.gravityScale = rb.m_gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.m_body = m_world.CreateBody(&def);
  rb.m_world = this;
  rb.m_worldIndex = static_cast<int>(m_bodies.size());
  m_bodies.push_back(&rb);
  m_bodySync.push_back({&go, rb.m_body, t.worldVersion(), go.layer(), true});
  m_bodyByObject.emplace(&go, &rb);
  rb.m_writtenPosition = {p.x, p.y};
  rb.m_writtenAngle = angle;
  MarkMassDirty(rb);
  m_attachDirty = true;
  RebuildConstraint(rb);
  UpdateFullKinematic(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (rb.m_world != this) return;
  b2Body* body = rb.m_body;
  rb.m_velocity = FromB2(body->GetLinearVelocity());
  rb.m_angularVelocity = body->GetAngularVelocity() * Mathf::RAD2DEG;
  // The colliders fall back to static bodies (or an ancestor's body) at the next sync.
  std::vector<Collider2D*> attached = rb.m_colliders;
  for (Collider2D* c : attached) {
    DestroyFixtures(*c);
    c->m_attached = nullptr;
    MarkRebuild(*c);
  }
  rb.m_colliders.clear();
  if (rb.m_constraintJoint) m_world.DestroyJoint(rb.m_constraintJoint);
  rb.m_constraintJoint = nullptr;
  m_world.DestroyBody(body);
  Rigidbody2D* last = m_bodies.back();
  m_bodies[rb.m_worldIndex] = last;
  m_bodySync[rb.m_worldIndex] = m_bodySync.back();
  last->m_worldIndex = rb.m_worldIndex;
  m_bodies.pop_back();
  m_bodySync.pop_back();
  const GameObject* go = &rb.gameObject();
  auto it = m_bodyByObject.find(go);
  if (it != m_bodyByObject.end() && it->second == &rb) {
    m_bodyByObject.erase(it);
    for (Rigidbody2D* other : m_bodies)
      if (&other->gameObject() == go) {
        m_bodyByObject.emplace(go, other);
        break;
      }
  }
  auto drop = [&rb](std::vector<Rigidbody2D*>& list) {
    list.erase(std::remove(list.begin(), list.end(), &rb), list.end());
  };
  drop(m_massQueue);
  drop(m_movers);
  drop(m_constrained);
  drop(m_fullKinematic);
  rb.m_massDirty = rb.m_queuedMove = rb.m_inConstrainedList = rb.m_inFullKinematicList = false;
  m_attachDirty = true;
  rb.m_body = nullptr;
  rb.m_world = nullptr;
  rb.m_worldIndex = -1;
  rb.m_moveTarget.reset();
  rb.m_moveAngle.reset();
}

// ---- sync ----

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D& c) const {
  if (m_bodyByObject.empty()) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    auto it = m_bodyByObject.find(&t->gameObject());
    if (it != m_bodyByObject.end()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld2D::SyncTransforms() {
  if (m_syncing) return;
  m_syncing = true;
  if (m_attachDirty) {
    m_attachDirty = false;
    for (Collider2D* c : m_colliders)
      if (!c->m_needsRebuild && FindBodyFor(*c) != c->m_attached) MarkRebuild(*c);
  }
  // Most objects did not move since the last step: compare versions and layers and move on.
  for (size_t i = 0; i < m_bodySync.size(); i++) {
    const BodySync& e = m_bodySync[i];
    if (e.object->transform().worldVersion() != e.version || e.object->layer() != e.layer)
      SyncBody(*m_bodies[i]);
  }
  for (size_t i = 0; i < m_rebuildQueue.size(); i++)
    if (m_rebuildQueue[i]->m_needsRebuild) Rebuild(*m_rebuildQueue[i]);
  m_rebuildQueue.clear();
  for (size_t i = 0; i < m_colliderSync.size(); i++) {
    const ColliderSync& e = m_colliderSync[i];
    // Colliders on a body's own object were seen with the body.
    if (e.onBodyObject) continue;
    if (e.object->transform().worldVersion() != e.version || e.object->layer() != e.layer)
      SyncCollider(*m_colliders[i]);
  }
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
    bool moved = p.x != bp.x || p.y != bp.y;
    bool turned = std::fabs(AngleDelta(angle, body->GetAngle())) > ANGLE_EPSILON;
    if (moved || turned) Teleport(rb, {p.x, p.y}, turned ? angle : body->GetAngle());
  }
  std::vector<Collider2D*> own = rb.m_colliders;
  for (Collider2D* c : own)
    if (c->m_world == this && m_colliderSync[c->m_worldIndex].onBodyObject && !c->m_needsRebuild)
      SyncCollider(*c);
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
  ColliderSync& e = m_colliderSync[c.m_worldIndex];
  GameObject& go = *e.object;
  int layer = go.layer();
  if (layer != e.layer) {
    e.layer = c.m_layer = layer;
    for (b2Fixture* f : c.m_fixtures) {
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
    Affine2D pose = Affine2D::Pose(body->GetPosition(), body->GetAngle());
    if (!(pose.Inverse() * world).NearlyEquals(c.m_bodyMap, MAP_EPSILON)) Rebuild(c);
    return;
  }
  b2Vec2 p(world.tx, world.ty);
  float angle = std::atan2(world.b, world.a);
  if (!(Affine2D::Pose(p, angle).Inverse() * world).NearlyEquals(c.m_bodyMap, MAP_EPSILON) || !c.m_ownBody)
    return Rebuild(c);
  b2Vec2 bp = c.m_ownBody->GetPosition();
  if (bp.x != p.x || bp.y != p.y || std::fabs(AngleDelta(angle, c.m_ownBody->GetAngle())) > ANGLE_EPSILON) {
    c.m_ownBody->SetTransform(p, angle);
    WakeTouching(*c.m_ownBody);
  }
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
  DestroyFixtures(c);
  Rigidbody2D* rb = FindBodyFor(c);
  const Transform& t = c.transform();
  Affine2D world = Affine2D::FromMatrix(t.localToWorldMatrix());
  b2Body* body;
  Affine2D pose;
  if (rb) {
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
  if (!body.IsEnabled()) return;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); i++) m_world.QueryAABB(&waker, f->GetAABB(i));
}

// ---- bodies ----

void PhysicsWorld2D::MarkMassDirty(Rigidbody2D& rb) {
  if (rb.m_massDirty) return;
  rb.m_massDirty = true;
  m_massQueue.push_back(&rb);
}

void PhysicsWorld2D::QueueMove(Rigidbody2D& rb) {
  if (rb.m_queuedMove) return;
  rb.m_queuedMove = true;
  m_movers.push_back(&rb);
}

void PhysicsWorld2D::UpdateFullKinematic(Rigidbody2D& rb) {
  if (rb.m_useFullKinematicContacts == rb.m_inFullKinematicList) return;
  rb.m_inFullKinematicList = rb.m_useFullKinematicContacts;
  if (rb.m_inFullKinematicList)
    m_fullKinematic.push_back(&rb);
  else
    m_fullKinematic.erase(std::remove(m_fullKinematic.begin(), m_fullKinematic.end(), &rb),
                          m_fullKinematic.end());
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  rb.m_massDirty = false;
  b2Body* body = rb.m_body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  float shapeMass = 0.0f, shapeInertia = 0.0f;
  b2Vec2 weighted(0.0f, 0.0f);
  for (Collider2D* c : rb.m_colliders)
    for (b2Fixture* f : c->m_fixtures) {
      b2MassData md;
      f->GetShape()->ComputeMass(&md, c->m_density);
      shapeMass += md.mass;
      weighted += md.mass * md.center;
      shapeInertia += md.I;
    }
  b2Vec2 centre = shapeMass > 0.0f ? (1.0f / shapeMass) * weighted : b2Vec2(0.0f, 0.0f);
  float inertiaAtCentre = shapeMass > 0.0f ? shapeInertia - shapeMass * b2Dot(centre, centre) : 0.0f;
  float mass = rb.m_useAutoMass ? shapeMass : rb.m_mass;
  if (mass <= 0.0f) mass = 1.0f;
  // With a set mass the shapes still say how it is spread.
  float inertia = shapeMass > 0.0f ? inertiaAtCentre * (mass / shapeMass) : 0.0f;
  if (rb.m_customCenter) centre = ToB2(*rb.m_customCenter);
  if (rb.m_customInertia) inertia = *rb.m_customInertia;
  b2MassData data;
  data.mass = mass;
  data.center = centre;
  data.I = inertia + mass * b2Dot(centre, centre);
  // A body with no rotational inertia does not turn; Box2D wants that said with I = 0, and refuses an
  // inertia that rounds to nothing once moved back to the centre of mass.
  if (!(data.I - mass * b2Dot(centre, centre) > 0.0f)) data.I = 0.0f;
  body->SetMassData(&data);
  RebuildJoint(rb);
}

void PhysicsWorld2D::RebuildConstraint(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  if (!body) return;
  bool freezeRotation = rb.freezeRotation();
  if (body->IsFixedRotation() != freezeRotation) {
    // Changing this resets the engine's mass data and zeroes the spin; a body let loose keeps
    // the spin it was given while frozen (a snapshot written back sets it before the constraints).
    float spin = body->GetAngularVelocity();
    body->SetFixedRotation(freezeRotation);
    ApplyMass(rb);
    if (!freezeRotation) body->SetAngularVelocity(spin);
  }
  RebuildJoint(rb);
}

void PhysicsWorld2D::RebuildJoint(Rigidbody2D& rb) {
  b2Body* body = rb.m_body;
  if (rb.m_constraintJoint) m_world.DestroyJoint(rb.m_constraintJoint);
  rb.m_constraintJoint = nullptr;
  bool constrained = rb.m_constraints != RigidbodyConstraints2D::None;
  if (constrained != rb.m_inConstrainedList) {
    rb.m_inConstrainedList = constrained;
    if (constrained)
      m_constrained.push_back(&rb);
    else
      m_constrained.erase(std::remove(m_constrained.begin(), m_constrained.end(), &rb), m_constrained.end());
  }
  bool fx = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasConstraint(rb.m_constraints, RigidbodyConstraints2D::FreezePositionY);
  if (!body || body->GetType() != b2_dynamicBody || (!fx && !fy)) return;
  // A joint to the ground makes the frozen axes immovable for the solver, so others push against them.
  b2Vec2 anchor = body->GetWorldCenter();
  rb.m_frozenAnchor = FromB2(anchor);
  if (fx && fy) {
    b2RevoluteJointDef def;
    def.Initialize(Ground(), body, anchor);
    rb.m_constraintJoint = m_world.CreateJoint(&def);
  } else {
    b2WheelJointDef def;
    def.Initialize(Ground(), body, anchor, fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
    rb.m_constraintJoint = m_world.CreateJoint(&def);
  }
}

void PhysicsWorld2D::Teleport(Rigidbody2D& rb, b2Vec2 position, float angle) {
  b2Body* body = rb.m_body;
  body->SetTransform(position, angle);
  body->SetAwake(true);
  rb.m_writtenPosition = FromB2(position);
  rb.m_writtenAngle = angle;
  m_bodySync[rb.m_worldIndex].version = rb.gameObject().transform().worldVersion();
  if (rb.m_constraintJoint) RebuildJoint(rb);
  if (body->GetType() == b2_staticBody) WakeTouching(*body);
}

void PhysicsWorld2D::UpdateMaterials(Rigidbody2D& rb) {
  for (Collider2D* c : rb.m_colliders) UpdateMaterial(*c);
}

void PhysicsWorld2D::UpdateMaterial(Collider2D& c) {
  const PhysicsMaterial2D& material = MaterialOf(c, c.m_attached);
  for (b2Fixture* f : c.m_fixtures) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
    // Contacts mix the two fixtures' values when they begin; refresh the ones already there.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
  }
}

b2Body* PhysicsWorld2D::Ground() {
  if (!m_ground) {
    b2BodyDef def;
    m_ground = m_world.CreateBody(&def);
  }
  return m_ground;
}

// ---- the step ----

void PhysicsWorld2D::Step(float dt) {
  SyncTransforms();
  if (dt > 0.0f) {
    BeforeSolve(dt);
    m_world.Step(dt, Physics2D::velocityIterations(), Physics2D::positionIterations());
    AfterSolve();
  }
  FindKinematicContacts();
  DeliverEvents();
}

void PhysicsWorld2D::BeforeSolve(float dt) {
  for (Rigidbody2D* rb : m_constrained) {
    b2Body* body = rb->m_body;
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
    b2Vec2 v = body->GetLinearVelocity();
    if (HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    body->SetLinearVelocity(v);
    if (rb->freezeRotation()) body->SetAngularVelocity(0.0f);
  }
  b2Vec2 gravity = m_world.GetGravity();
  for (Rigidbody2D* rb : m_movers) {
    b2Body* body = rb->m_body;
    b2BodyType type = body->GetType();
    if (!body->IsEnabled() || type == b2_staticBody) {
      rb->m_moveTarget.reset();
      rb->m_moveAngle.reset();
      continue;
    }
    bool dynamic = type == b2_dynamicBody;
    rb->m_heldVelocity = FromB2(body->GetLinearVelocity());
    rb->m_heldAngularVelocity = body->GetAngularVelocity();
    float angleAfter = body->GetAngle() + body->GetAngularVelocity() * dt;
    if (rb->m_moveAngle) {
      float current = body->GetAngle();
      float target = current + AngleDelta(*rb->m_moveAngle * Mathf::DEG2RAD, current);
      rb->m_moveAngle = target * Mathf::RAD2DEG;
      float w = (target - current) / dt;
      // The solver damps before it integrates; ask for a little more so the body arrives.
      if (dynamic) w *= 1.0f + dt * body->GetAngularDamping();
      body->SetAngularVelocity(w);
      angleAfter = target;
    }
    if (rb->m_moveTarget) {
      b2Vec2 target = ToB2(*rb->m_moveTarget);
      b2Vec2 targetCentre = target + b2Mul(b2Rot(angleAfter), body->GetLocalCenter());
      b2Vec2 travel = targetCentre - body->GetWorldCenter();
      if (dynamic && travel.Length() > 0.9f * b2_maxTranslation) {
        // Further than the solver lets a body travel in one step: jump there and hold still.
        body->SetTransform(target, body->GetAngle());
        travel.SetZero();
      }
      b2Vec2 v = (1.0f / dt) * travel;
      // The solver adds gravity and then damps before it moves the body; ask for what arrives.
      if (dynamic) v = (1.0f + dt * body->GetLinearDamping()) * v - (dt * body->GetGravityScale()) * gravity;
      body->SetLinearVelocity(v);
    }
    body->SetAwake(true);
  }
}

void PhysicsWorld2D::AfterSolve() {
  for (Rigidbody2D* rb : m_movers) {
    rb->m_queuedMove = false;
    if (!rb->m_moveTarget && !rb->m_moveAngle) continue;
    b2Body* body = rb->m_body;
    if (body->GetType() == b2_kinematicBody) {
      // Kinematic moves always arrive exactly.
      b2Vec2 p = rb->m_moveTarget ? ToB2(*rb->m_moveTarget) : body->GetPosition();
      float a = rb->m_moveAngle ? *rb->m_moveAngle * Mathf::DEG2RAD : body->GetAngle();
      body->SetTransform(p, a);
    }
    body->SetLinearVelocity(ToB2(rb->m_heldVelocity));
    body->SetAngularVelocity(rb->m_heldAngularVelocity);
    rb->m_moveTarget.reset();
    rb->m_moveAngle.reset();
  }
  m_movers.clear();
  for (Rigidbody2D* rb : m_constrained) {
    b2Body* body = rb->m_body;
    if (!rb->m_constraintJoint || !body->IsEnabled()) continue;
    bool fx = HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasConstraint(rb->m_constraints, RigidbodyConstraints2D::FreezePositionY);
    b2Vec2 centre = body->GetWorldCenter();
    b2Vec2 fix(fx ? rb->m_frozenAnchor.x - centre.x : 0.0f, fy ? rb->m_frozenAnchor.y - centre.y : 0.0f);
    if (std::fabs(fix.x) > FROZEN_DRIFT || std::fabs(fix.y) > FROZEN_DRIFT)
      body->SetTransform(body->GetPosition() + fix, body->GetAngle());
    b2Vec2 v = body->GetLinearVelocity();
    if (fx) v.x = 0.0f;
    if (fy) v.y = 0.0f;
    body->SetLinearVelocity(v);
  }
  for (size_t i = 0; i < m_bodySync.size(); i++) {
    BodySync& e = m_bodySync[i];
    // A body that fell asleep in this step still moved in it.
    bool awake = e.body->IsAwake();
    if (!awake && !e.wasAwake) continue;
    e.wasAwake = awake;
    Rigidbody2D* rb = m_bodies[i];
    b2Vec2 p = e.body->GetPosition();
    float a = e.body->GetAngle();
    if (p.x == rb->m_writtenPosition.x && p.y == rb->m_writtenPosition.y && a == rb->m_writtenAngle) continue;
    Transform& t = e.object->transform();
    // Bodies are mostly roots, whose local pose is the world pose: skip the world matrix.
    bool root = !t.parent();
    Vector3 old = root ? t.localPosition() : t.position();
    if (p.x != old.x || p.y != old.y) {
      if (root)
        t.SetLocalPosition({p.x, p.y, old.z});
      else
        t.SetPosition({p.x, p.y, old.z});
    }
    if (a != rb->m_writtenAngle) {
      Vector3 euler = root ? t.localEulerAngles() : t.eulerAngles();
      euler.z = a * Mathf::RAD2DEG;
      if (root)
        t.SetLocalEulerAngles(euler);
      else
        t.SetEulerAngles(euler);
    }
    rb->m_writtenPosition = FromB2(p);
    rb->m_writtenAngle = a;
    // The body moved these transforms itself; nothing to sync back.
    e.version = t.worldVersion();
    for (Collider2D* c : rb->m_colliders)
      m_colliderSync[c->m_worldIndex].version = c->gameObject().transform().worldVersion();
  }
}

void PhysicsWorld2D::FindKinematicContacts() {
  std::vector<KinematicContact> now;
  struct Finder : b2QueryCallback {
    PhysicsWorld2D* owner;
    b2Fixture* fixture;
    std::vector<KinematicContact>* out;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* self = fixture->GetBody();
      b2Body* body = other->GetBody();
      if (body == self || body->GetType() == b2_dynamicBody) return true;
      Collider2D* mine = ColliderOf(fixture);
      Collider2D* theirs = ColliderOf(other);
      if (!mine || !theirs) return true;
      if (body->GetType() == b2_kinematicBody) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
        // Two such bodies find each other twice; keep the pair once.
        if (rb && rb->useFullKinematicContacts() && theirs->GetInstanceID() < mine->GetInstanceID())
          return true;
      }
      if (!owner->ShouldCollide(*mine, *theirs)) return true;
      if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, self->GetTransform(),
                         body->GetTransform()))
        return true;
      out->push_back({fixture, other});
      return true;
    }
  } finder;
  finder.owner = this;
  finder.out = &now;
  for (Rigidbody2D* rb : m_fullKinematic) {
    b2Body* body = rb->m_body;
    if (!body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      finder.fixture = f;
      m_world.QueryAABB(&finder, f->GetAABB(0));
    }
  }
  if (now.empty() && m_kinematicContacts.empty()) return;
  auto same = [](const KinematicContact& x, const KinematicContact& y) { return x.a == y.a && x.b == y.b; };
  for (const KinematicContact& old : m_kinematicContacts)
    if (std::none_of(now.begin(), now.end(), [&](const KinematicContact& k) { return same(k, old); }))
      RawEnd(old.a, old.b);
  for (const KinematicContact& k : now)
    if (std::none_of(m_kinematicContacts.begin(), m_kinematicContacts.end(),
                     [&](const KinematicContact& old) { return same(k, old); })) {
      b2WorldManifold manifold;
      int points = (k.a->IsSensor() || k.b->IsSensor()) ? 0 : ManifoldOf(k.a, k.b, manifold);
      RawBegin(k.a, k.b, manifold, points);
    }
  m_kinematicContacts = std::move(now);
}

// ---- contact events ----

void PhysicsWorld2D::RawBegin(b2Fixture* fa, b2Fixture* fb, const b2WorldManifold& manifold, int pointCount) {
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  b2Vec2 normal = manifold.normal;
  if (ca->GetInstanceID() > cb->GetInstanceID()) {
    std::swap(ca, cb);
    std::swap(fa, fb);
    normal = -normal;
  }
  PairKey key{ca->GetInstanceID(), cb->GetInstanceID()};
  auto [it, inserted] = m_pairs.try_emplace(key);
  PairState& state = it->second;
  if (inserted) {
    state.a = ca;
    state.b = cb;
    state.bodyA = ca->m_attached;
    state.bodyB = cb->m_attached;
    state.trigger = fa->IsSensor() || fb->IsSensor();
  }
  state.touching++;
  if (state.touching == 1 && !state.reported) {
    state.points.clear();
    state.separations.clear();
    state.normal = pointCount > 0 ? normal : b2Vec2(0.0f, 0.0f);
    for (int i = 0; i < pointCount; i++) {
      state.points.push_back(manifold.points[i]);
      state.separations.push_back(manifold.separations[i]);
    }
    b2Vec2 at = pointCount > 0 ? manifold.points[0] : fb->GetBody()->GetWorldCenter();
    state.relativeVelocity = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                             fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
  }
  if (!state.dirty) {
    state.dirty = true;
    m_dirtyPairs.push_back(key);
  }
}

void PhysicsWorld2D::RawEnd(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  if (ca->GetInstanceID() > cb->GetInstanceID()) {
    std::swap(ca, cb);
    std::swap(fa, fb);
  }
  auto it = m_pairs.find({ca->GetInstanceID(), cb->GetInstanceID()});
  if (it == m_pairs.end()) return;
  PairState& state = it->second;
  if (--state.touching <= 0)
    state.relativeVelocity = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
  if (!state.dirty) {
    state.dirty = true;
    m_dirtyPairs.push_back(it->first);
  }
}

namespace {

// Calls f on every contact-aware component of the receiving collider's object and of its body's object.
template <typename F>
void ForEachReceiver(Collider2D& own, Rigidbody2D* ownBody, F&& f) {
  std::vector<std::pair<Ref<Component>, PhysicsCallbacks*>> targets;
  auto collect = [&](GameObject& go) {
    if (go.IsDestroying() || !go.activeInHierarchy()) return;
    for (const auto& component : go.components())
      if (!component->IsDestroying())
        if (auto* callbacks = dynamic_cast<PhysicsCallbacks*>(component.get()))
          targets.push_back({Ref<Component>(component.get()), callbacks});
  };
  collect(own.gameObject());
  if (ownBody && &ownBody->gameObject() != &own.gameObject()) collect(ownBody->gameObject());
  for (auto& [ref, callbacks] : targets)
    if (ref && !ref->IsDestroying()) f(*callbacks);
}

}  // namespace

void PhysicsWorld2D::DeliverEvents(const Collider2D* only) {
  if (m_dirtyPairs.empty()) return;
  std::vector<std::pair<bool, PairState>> events;
  std::vector<PairKey> keys;
  keys.swap(m_dirtyPairs);
  for (const PairKey& key : keys) {
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) continue;
    PairState& state = it->second;
    if (only && state.a.Get() != only && state.b.Get() != only) {
      m_dirtyPairs.push_back(key);
      continue;
    }
    state.dirty = false;
    if (state.touching > 0) {
      if (!state.reported) {
        state.reported = true;
        events.push_back({true, state});
      }
    } else {
      if (state.reported) events.push_back({false, state});
      m_pairs.erase(it);
    }
  }
  // Handlers may change the world; what they change is reported after the next step.
  for (auto& event : events) {
    // Named references, not a structured binding: lambdas below capture them.
    const bool enter = event.first;
    auto& state = event.second;
    Collider2D* a = state.a.Get();
    Collider2D* b = state.b.Get();
    if (!a || !b) continue;
    if (state.trigger) {
      ForEachReceiver(*a, state.bodyA.Get(),
                      [&](PhysicsCallbacks& r) { enter ? r.OnTriggerEnter2D(b) : r.OnTriggerExit2D(b); });
      ForEachReceiver(*b, state.bodyB.Get(),
                      [&](PhysicsCallbacks& r) { enter ? r.OnTriggerEnter2D(a) : r.OnTriggerExit2D(a); });
      continue;
    }
    auto build = [&](bool forA) {
      Collision2D c;
      c.collider = forA ? state.b : state.a;
      c.otherCollider = forA ? state.a : state.b;
      c.rigidbody = forA ? state.bodyB : state.bodyA;
      c.otherRigidbody = forA ? state.bodyA : state.bodyB;
      b2Vec2 n = forA ? -state.normal : state.normal;
      b2Vec2 rv = forA ? state.relativeVelocity : -state.relativeVelocity;
      c.normal = FromB2(n);
      c.relativeVelocity = FromB2(rv);
      if (enter)
        for (size_t i = 0; i < state.points.size(); i++) {
          ContactPoint2D p;
          p.point = FromB2(state.points[i]);
          p.normal = c.normal;
          p.separation = state.separations[i];
          p.relativeVelocity = c.relativeVelocity;
          p.collider = c.collider;
          p.otherCollider = c.otherCollider;
          p.rigidbody = c.rigidbody;
          p.otherRigidbody = c.otherRigidbody;
          c.contacts.push_back(p);
        }
      if (!enter) c.normal = Vector2::zero();
      return c;
    };
    Collision2D forA = build(true);
    ForEachReceiver(*a, state.bodyA.Get(), [&](PhysicsCallbacks& r) {
      enter ? r.OnCollisionEnter2D(forA) : r.OnCollisionExit2D(forA);
    });
    Collision2D forB = build(false);
    ForEachReceiver(*b, state.bodyB.Get(), [&](PhysicsCallbacks& r) {
      enter ? r.OnCollisionEnter2D(forB) : r.OnCollisionExit2D(forB);
    });
  }
}

int PhysicsWorld2D::CollectContacts(const Collider2D& c, std::vector<ContactPoint2D>* points,
                                    std::vector<Collider2D*>* colliders) const {
  int count = 0;
  auto add = [&](b2Fixture* own, b2Fixture* other, int pointCount, const b2WorldManifold& manifold,
                 bool ownIsFirst, const float* normalImpulses, const float* tangentImpulses) {
    Collider2D* theirs = ColliderOf(other);
    if (!theirs) return;
    if (colliders && std::find(colliders->begin(), colliders->end(), theirs) == colliders->end())
      colliders->push_back(theirs);
    if (own->IsSensor() || other->IsSensor()) return;
    count += pointCount;
    if (!points) return;
    // The manifold normal runs from its first fixture to its second; report it towards this collider.
    b2Vec2 n = ownIsFirst ? -manifold.normal : manifold.normal;
    for (int i = 0; i < pointCount; i++) {
      ContactPoint2D p;
      p.point = FromB2(manifold.points[i]);
      p.normal = FromB2(n);
      p.separation = manifold.separations[i];
      p.normalImpulse = normalImpulses ? normalImpulses[i] : 0.0f;
      p.tangentImpulse = tangentImpulses ? tangentImpulses[i] : 0.0f;
      p.relativeVelocity = FromB2(other->GetBody()->GetLinearVelocityFromWorldPoint(manifold.points[i]) -
                                  own->GetBody()->GetLinearVelocityFromWorldPoint(manifold.points[i]));
      p.collider = theirs;
      p.otherCollider = const_cast<Collider2D*>(&c);
      p.rigidbody = theirs->m_attached;
      p.otherRigidbody = c.m_attached;
      points->push_back(p);
    }
  };
  for (b2Fixture* f : c.m_fixtures) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* contact = e->contact;
      if (!contact->IsTouching()) continue;
      b2Fixture* fa = contact->GetFixtureA();
      b2Fixture* fb = contact->GetFixtureB();
      if (fa != f && fb != f) continue;
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      const b2Manifold* m = contact->GetManifold();
      float normalImpulses[b2_maxManifoldPoints], tangentImpulses[b2_maxManifoldPoints];
      for (int i = 0; i < m->pointCount; i++) {
        normalImpulses[i] = m->points[i].normalImpulse;
        tangentImpulses[i] = m->points[i].tangentImpulse;
      }
      add(f, fa == f ? fb : fa, m->pointCount, manifold, fa == f, normalImpulses, tangentImpulses);
    }
    for (const KinematicContact& k : m_kinematicContacts) {
      if (k.a != f && k.b != f) continue;
      b2WorldManifold manifold;
      int n = (k.a->IsSensor() || k.b->IsSensor()) ? 0 : ManifoldOf(k.a, k.b, manifold);
      add(f, k.a == f ? k.b : k.a, n, manifold, k.a == f, nullptr, nullptr);
    }
  }
  return count;
}

// ---- queries ----

void PhysicsWorld2D::QueryBox(const b2AABB& box, const std::function<void(Collider2D&)>& f) {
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
  box.lowerBound = point - b2Vec2(POINT_QUERY_SLOP, POINT_QUERY_SLOP);
  box.upperBound = point + b2Vec2(POINT_QUERY_SLOP, POINT_QUERY_SLOP);
  m_world.GetContactManager().m_broadPhase.Query(&callback, box);
  if (out.size() > 1) std::sort(out.begin(), out.end(), DepthOrder);
}

void PhysicsWorld2D::Raycast(b2Vec2 origin, b2Vec2 direction, float distance, const ContactFilter2D& filter,
                             const Collider2D* skip, std::vector<RaycastHit2D>& out) {
  out.clear();
  float length = std::isinf(distance) ? UNLIMITED_RAY : std::max(distance, 0.0f);
  if (direction.LengthSquared() < 1e-12f || length <= 0.0f) {
    // A ray without a direction probes the point it starts at.
    std::vector<Collider2D*> inside;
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
      if (!c || c == skip || c->m_queryStamp == stamp) return input.maxFraction;
      c->m_queryStamp = stamp;
      if (!filter->Accepts(c->m_layer, c->m_isTrigger)) return input.maxFraction;
      bool found = false;
      PieceHit best;
      for (const ShapePiece& piece : c->WorldPieces()) {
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
  input.p2 = origin + length * direction;
  input.maxFraction = 1.0f;
  m_world.GetContactManager().m_broadPhase.RayCast(&callback, input);
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return DepthOrder(a.collider.Get(), b.collider.Get());
  });
}

// ---- filtering ----

void PhysicsWorld2D::SetIgnore(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  PairKey key = KeyOf(a, b);
  if (ignore) {
    if (!m_ignored.insert(key).second) return;
    a.m_ignoreCount++;
    b.m_ignoreCount++;
  } else {
    if (!m_ignored.erase(key)) return;
  }
  // Existing contacts are re-filtered (and end) at the next step; new ones may form again when cleared.
  for (Collider2D* c : {&a, &b})
    for (b2Fixture* f : c->m_fixtures) {
      f->Refilter();
      f->GetBody()->SetAwake(true);
    }
}

bool PhysicsWorld2D::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  return !m_ignored.empty() && m_ignored.count(KeyOf(a, b)) > 0;
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  return Physics2D::LayersCollide(a.m_layer, b.m_layer) && !IsIgnored(a, b);
}

void PhysicsWorld2D::RefilterAll() {
  for (Collider2D* c : m_colliders)
    for (b2Fixture* f : c->m_fixtures) f->Refilter();
}

}  // namespace engine
