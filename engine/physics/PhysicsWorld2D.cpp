/*
 * Keeps one Box2D world per scene in a process-wide map and decides which collider pairs may
 * touch. Two frame hooks, registered during static initialisation, step a scene's world and erase
 * it when the scene closes. While stepping, Box2D calls the Listener and Filter, which hand touch
 * events and pair questions back to the owning world. The destructor cuts the links that
 * components and transforms hold to the world.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_world;

namespace {

// A function-local static is built on the first call, so other static initialisers can reach the
// map whatever order they run in.
std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld2D>>& Worlds() {
  static std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld2D>> worlds;
  return worlds;
}

[[maybe_unused]] const bool g_hooks = [] {
  FrameHooks::Register(FramePhase::PhysicsStep, 0, [](Scene& scene) {
    // Find rather than For, so stepping a scene without physics components creates no world for
    // it.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find(scene)) world->Step(Time::fixedDeltaTime);
  });
  FrameHooks::Register(FramePhase::SceneClosed, 0, [](Scene& scene) { Worlds().erase(&scene); });
  return true;
}();

}  // namespace

// Collects begin/end events while the world steps (and when fixtures leave between steps).
class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& world) : m_owner(world) {}
  void BeginContact(b2Contact* contact) override {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D leaves the world manifold unfilled when there are no points, as with sensors, so the
    // count travels with it.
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
    // A fixture with no collider behind it may touch anything. This override also replaces Box2D's
    // own category and mask test.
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
  // The reference names the heap object, so it outlives the pointer's move into the map and later
  // rehashing.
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
    // With m_world null, later RemoveCollider and MarkRebuild calls return at once. Box2D frees
    // the bodies, fixtures and joints together with m_world.
    c->m_world = nullptr;
    c->m_worldIndex = -1;
    c->m_fixtures.clear();
    c->m_ownBody = nullptr;
    c->m_attached = nullptr;
    c->m_needsRebuild = true;
  }
  for (auto& [object, watch] : m_watches)
    if (watch->object.transform().watcher == watch.get()) watch->object.transform().watcher = nullptr;
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_world = nullptr;
    rb->m_worldIndex = -1;
    rb->m_body = nullptr;
    rb->m_constraintJoint = nullptr;
    rb->m_colliders.clear();
  }
}

PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  // The lower id goes first, so both argument orders give one key: ids 9 and 4 become {4, 9}
  // either way.
  uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
  return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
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
      // Box2D does not update contacts between sleeping bodies, so a newly allowed touch would go
      // unnoticed until something woke them.
      f->GetBody()->SetAwake(true);
    }
}

bool PhysicsWorld2D::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  return !m_ignored.empty() && m_ignored.count(KeyOf(a, b)) > 0;
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  // Reads the layer stored in the collider, so a changed object layer counts once that copy is
  // refreshed.
  return Physics2D::LayersCollide(a.m_layer, b.m_layer) && !IsIgnored(a, b);
}

void PhysicsWorld2D::RefilterAll() {
  for (Collider2D* c : m_colliders)
    for (b2Fixture* f : c->m_fixtures) f->Refilter();
}

}  // namespace engine
