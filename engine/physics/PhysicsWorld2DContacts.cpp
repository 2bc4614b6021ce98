/*
 * Turns touching fixtures into enter and exit events for pairs of colliders, and lists the current
 * contacts of one collider. RawBegin and RawEnd count the touching fixtures of each pair in
 * m_pairs and queue changed pairs in m_dirtyPairs. FindKinematicContacts feeds the same two
 * functions from its own overlap search, so it has to run before DeliverEvents, which compares
 * each count with what was last reported and calls the handlers. CollectContacts bypasses this
 * event state and reads the solver's contacts and m_kinematicContacts directly.
 */
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_world;

namespace {

// Calls f on every contact-aware component of the receiving collider's object and of its body's object.
template <typename F>
void ForEachReceiver(Collider2D& own, Rigidbody2D* ownBody, F&& f) {
  // The list is complete before the first call, so a handler that adds or removes components does
  // not disturb the walk over them. Each target is checked again right before its call, because an
  // earlier handler may have destroyed it.
  std::vector<std::pair<Ref<Component>, PhysicsCallbacks*>> targets;
  auto collect = [&](GameObject& go) {
    if (go.IsDestroying() || !go.activeInHierarchy()) return;
    for (const auto& component : go.components())
      if (!component->IsDestroying())
        if (auto* callbacks = dynamic_cast<PhysicsCallbacks*>(component.get()))
          targets.push_back({Ref<Component>(component.get()), callbacks});
  };
  collect(own.gameObject());
  // A collider on the same object as its body would otherwise be notified twice.
  if (ownBody && &ownBody->gameObject() != &own.gameObject()) collect(ownBody->gameObject());
  for (auto& [ref, callbacks] : targets)
    if (ref && !ref->IsDestroying()) f(*callbacks);
}

}  // namespace

// Contact manifold between two fixtures of any kinds, its normal pointing from fa to fb; returns the
// number of points (0 for pairs the engine has no contact for, such as two edges).
int physics_world::ManifoldOf(b2Fixture* fa, b2Fixture* fb, b2WorldManifold& out) {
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
    // True means a routine exists for this order of shapes, not that they touch; m.pointCount
    // tells that.
    return true;
  };
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  bool flipped = false;
  if (!collide(sa, xa, sb, xb)) {
    // A circle against an edge matches no branch as given, but does once swapped to edge against
    // circle. The manifold is then built from fb's side.
    flipped = collide(sb, xb, sa, xa);
    if (!flipped) return 0;
  }
  // With no points out stays unwritten, so callers may read it only when the result is positive.
  if (m.pointCount == 0) return 0;
  if (flipped) {
    // Transforms and radii must follow the order the manifold was built in. The normal then runs
    // from fb to fa and is negated to keep the promised direction.
    out.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
    out.normal = -out.normal;
  } else {
    out.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
  }
  return m.pointCount;
}

void PhysicsWorld2D::FindKinematicContacts() {
  // Remembered contacts still need their end events after the last full-kinematic body is gone.
  if (m_fullKinematic.empty() && m_kinematicContacts.empty()) return;
  // Filled afresh each step in a list kept between steps: no allocation once it has grown.
  std::vector<KinematicContact>& now = m_kinematicNow;
  now.clear();
  struct Finder : b2QueryCallback {
    PhysicsWorld2D* owner;
    b2Fixture* fixture;
    std::vector<KinematicContact>* out;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* self = fixture->GetBody();
      b2Body* body = other->GetBody();
      // Box2D makes contacts itself when one of the bodies is dynamic; reporting those here would
      // count them twice.
      if (body == self || body->GetType() == b2_dynamicBody) return true;
      Collider2D* mine = ColliderOf(fixture);
      Collider2D* theirs = ColliderOf(other);
      if (!mine || !theirs) return true;
      if (body->GetType() == b2_kinematicBody) {
        // With IDs 5 and 9, the search from 9 finds 5 and drops it, while the search from 5 finds
        // 9 and keeps it. A kinematic body without the flag does no search of its own, so its pair
        // is kept whatever the IDs.
        auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
        // Two such bodies find each other twice; keep the pair once.
        if (rb && rb->useFullKinematicContacts() && theirs->GetInstanceID() < mine->GetInstanceID())
          return true;
      }
      if (!owner->ShouldCollide(*mine, *theirs)) return true;
      // The query compares only bounding boxes; this tests the shapes themselves.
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
  // RawEnd reads through the remembered fixture pointers, so these fixtures must still exist here.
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
  // The new set becomes the remembered one, and the old buffer is kept as next step's scratch
  // list.
  m_kinematicContacts.swap(now);
}

// ---- contact events ----

void PhysicsWorld2D::RawBegin(b2Fixture* fa, b2Fixture* fb, const b2WorldManifold& manifold, int pointCount) {
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  b2Vec2 normal = manifold.normal;
  // Ordering by ID gives a pair one key whichever fixture comes first. The fixtures and the normal
  // are swapped along, so the normal always points from state.a to state.b.
  if (ca->GetInstanceID() > cb->GetInstanceID()) {
    std::swap(ca, cb);
    std::swap(fa, fb);
    normal = -normal;
  }
  PairKey key{ca->GetInstanceID(), cb->GetInstanceID()};
  auto [it, inserted] = m_pairs.try_emplace(key);
  PairState& state = it->second;
  // The bodies are recorded at the first touch, so the exit event goes to the same bodies as the
  // enter event even if a collider is attached elsewhere meanwhile.
  if (inserted) {
    state.a = ca;
    state.b = cb;
    state.bodyA = ca->m_attached;
    state.bodyB = cb->m_attached;
    state.trigger = fa->IsSensor() || fb->IsSensor();
  }
  state.touching++;
  // Only the touch that starts an unreported pair supplies the contact data; further fixtures of
  // the same two colliders just raise the count.
  if (state.touching == 1 && !state.reported) {
    state.points.clear();
    state.separations.clear();
    state.normal = pointCount > 0 ? normal : b2Vec2(0.0f, 0.0f);
    for (int i = 0; i < pointCount; i++) {
      state.points.push_back(manifold.points[i]);
      state.separations.push_back(manifold.separations[i]);
    }
    // Without contact points, as for sensors, both velocities are taken at the centre of mass of
    // fb's body.
    b2Vec2 at = pointCount > 0 ? manifold.points[0] : fb->GetBody()->GetWorldCenter();
    state.relativeVelocity = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                             fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
  }
  // The flag keeps a pair from being queued more than once.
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
  // The last touch to end replaces the velocity with the one at separation, for the exit event.
  // The entry stays in the map, since DeliverEvents still needs its state and erases it
  // afterwards.
  if (--state.touching <= 0)
    state.relativeVelocity = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
  if (!state.dirty) {
    state.dirty = true;
    m_dirtyPairs.push_back(it->first);
  }
}

void PhysicsWorld2D::DeliverEvents(const Collider2D* only) {
  if (m_dirtyPairs.empty()) return;
  std::vector<std::pair<bool, PairState>> events;
  std::vector<PairKey> keys;
  // Emptying the member first lets pairs skipped because of only be queued again during the loop.
  // They keep their dirty flag.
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
    // Only the net change counts. A reported pair going from 1 to 0 and back to 1 raises nothing,
    // and one that began and ended before being reported is erased silently.
    if (state.touching > 0) {
      if (!state.reported) {
        state.reported = true;
        // Events hold copies of the state, so handlers may alter m_pairs while they are delivered.
        events.push_back({true, state});
      }
    } else {
      if (state.reported) events.push_back({false, state});
      m_pairs.erase(it);
    }
  }
  // Give the list back, so the next step's changes need no new allocation.
  if (m_dirtyPairs.empty()) {
    keys.clear();
    m_dirtyPairs.swap(keys);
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
    // Describes the collision as the receiver sees it: collider is the other side and the normal
    // points towards the receiver. The stored velocity is b's minus a's, so with a at rest and b
    // moving at (-3, 0), a is told (-3, 0) and b is told (3, 0).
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

// Appends to whichever lists are given, without clearing them; either may be null. The returned
// count covers contact points only, so a sensor overlap adds its collider to the list but nothing
// to the count.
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
      // The contact list belongs to the whole body, so contacts of its other fixtures are passed
      // over.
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
    // These pairs never enter Box2D's contact list. Their manifolds are computed afresh from the
    // current transforms, and their impulses are reported as zero because no solver acted on them.
    for (const KinematicContact& k : m_kinematicContacts) {
      if (k.a != f && k.b != f) continue;
      b2WorldManifold manifold;
      int n = (k.a->IsSensor() || k.b->IsSensor()) ? 0 : ManifoldOf(k.a, k.b, manifold);
      add(f, k.a == f ? k.b : k.a, n, manifold, k.a == f, nullptr, nullptr);
    }
  }
  return count;
}

}  // namespace engine
