#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Scene;
class GameObject;
class Collider2D;
class Rigidbody2D;

// The Box2D world of one scene: made when its first body or collider wakes, stepped once per fixed step
// (after every FixedUpdate), dropped when the scene closes. The world is changed only between steps;
// contacts seen during a step are delivered to components right after it.
class PhysicsWorld2D {
 public:
  // The world of scene, made on first use.
  static PhysicsWorld2D& For(Scene& scene);
  // The world of scene, or null when it has none yet.
  static PhysicsWorld2D* Find(const Scene& scene);
  // Runs f on every live world.
  static void ForEach(const std::function<void(PhysicsWorld2D&)>& f);

  explicit PhysicsWorld2D(Scene& scene);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The scene this world belongs to.
  Scene& scene() const { return m_scene; }
  // One physics step of dt seconds: sync, solve, write poses back, deliver contact events.
  void Step(float dt);
  // Brings bodies and colliders in line with transforms, layers, shapes and components.
  void SyncTransforms();
  // Bodies of Rigidbody2D components in the world.
  int bodyCount() const { return static_cast<int>(m_bodies.size()); }
  // Colliders in the world.
  int colliderCount() const { return static_cast<int>(m_colliders.size()); }
  // The Box2D world underneath (for diagnostics; change it only through the components).
  const b2World& box2d() const { return m_world; }

  // Collects colliders containing point that pass filter, sorted by z then creation.
  void OverlapPoint(b2Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& out);
  // Collects every collider along a ray (direction unit or zero), nearest first; skip is left out.
  void Raycast(b2Vec2 origin, b2Vec2 direction, float distance, const ContactFilter2D& filter,
               const Collider2D* skip, std::vector<RaycastHit2D>& out);
  // Calls f once for each collider in the world whose box may overlap box.
  void QueryBox(const b2AABB& box, const std::function<void(Collider2D&)>& f);

  // Sets or clears the ignore flag of a pair of colliders.
  void SetIgnore(Collider2D& a, Collider2D& b, bool ignore);
  // True when the pair is set to ignore each other.
  bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
  // True when the two colliders' layers and ignore flags let them collide.
  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
  // Re-runs the contact filter for every collider (after the layer matrix changed).
  void RefilterAll();
  // Applies new gravity.
  void SetGravity(b2Vec2 gravity) { m_world.SetGravity(gravity); }

  // Counts the contact points of collider with solid colliders now; appends the points and (once each)
  // the touching colliders, triggers included, when asked.
  int CollectContacts(const Collider2D& collider, std::vector<ContactPoint2D>* points,
                      std::vector<Collider2D*>* colliders) const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Listener;
  class Filter;

  // The bodies and colliders of one scene object, told when its pose or layer changes: a sync looks
  // only at the objects that changed since the last one.
  struct ObjectWatch final : TransformWatcher {
    ObjectWatch(PhysicsWorld2D& world, GameObject& object) : world(world), object(object) {}
    void OnTransformChanged() override {
      if (queued) return;
      queued = true;
      slot = world.m_changed.size();
      world.m_changed.push_back(this);
    }
    PhysicsWorld2D& world;
    GameObject& object;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    bool queued = false;
    size_t slot = 0;  // where it waits in the changed list while queued
  };

  struct PairKey {
    uint64_t lo, hi;
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
  };
  // Touch state of one pair of colliders, summed over their fixtures.
  struct PairState {
    Ref<Collider2D> a, b;  // a has the lower instance id
    Ref<Rigidbody2D> bodyA, bodyB;
    int touching = 0;
    bool reported = false;
    bool trigger = false;
    bool dirty = false;
    std::vector<b2Vec2> points;
    std::vector<float> separations;
    b2Vec2 normal{0.0f, 0.0f};            // from a towards b
    b2Vec2 relativeVelocity{0.0f, 0.0f};  // b's minus a's
  };
  // A contact of a kinematic body that asked for contacts with static and kinematic colliders.
  struct KinematicContact {
    b2Fixture* a;
    b2Fixture* b;
  };

  static PairKey KeyOf(const Collider2D& a, const Collider2D& b);

  // Component registration.
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c, bool deliverNow = true);
  void MarkRebuild(Collider2D& c);
  void ForgetIgnores(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  ObjectWatch& Watch(GameObject& go);
  // Stops watching go once none of its bodies and colliders are in the world.
  void Unwatch(GameObject& go);

  // Sync steps.
  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void Rebuild(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void DestroyOwnBody(Collider2D& c);
  void WakeTouching(b2Body& body);

  // Body helpers used by Rigidbody2D.
  void ApplyMass(Rigidbody2D& rb);
  void MarkMassDirty(Rigidbody2D& rb);
  void QueueMove(Rigidbody2D& rb);
  void UpdateFullKinematic(Rigidbody2D& rb);
  void RebuildConstraint(Rigidbody2D& rb);
  void RebuildJoint(Rigidbody2D& rb);
  void Teleport(Rigidbody2D& rb, b2Vec2 position, float angle);
  void UpdateMaterials(Rigidbody2D& rb);
  void UpdateMaterial(Collider2D& c);
  b2Body* Ground();

  // Step phases.
  void BeforeSolve(float dt);
  void AfterSolve();
  void FindKinematicContacts();

  // Contact bookkeeping.
  void RawBegin(b2Fixture* fa, b2Fixture* fb, const b2WorldManifold& manifold, int pointCount);
  void RawEnd(b2Fixture* fa, b2Fixture* fb);
  // Delivers what changed since the last delivery (only the pairs of one collider when given).
  void DeliverEvents(const Collider2D* only = nullptr);

  Scene& m_scene;
  // Declared before the world, so they outlive it.
  std::unique_ptr<Listener> m_listener;
  std::unique_ptr<Filter> m_filter;
  b2World m_world;
  b2Body* m_ground = nullptr;
  // What the per-step checks read, side by side with the components in the same order.
  struct ColliderSync {
    GameObject* object;
    uint64_t version;  // transform version the shape was last brought in line with
    int layer;
    bool onBodyObject;  // part of a body on its own object: checked with the body
  };
  struct BodySync {
    GameObject* object;
    b2Body* body;
    uint64_t version;
    int layer;
    bool wasAwake;
  };
  // Copies an awake body's pose to its transform.
  void WriteBack(Rigidbody2D& rb, BodySync& e);

  std::vector<Collider2D*> m_colliders;
  std::vector<ColliderSync> m_colliderSync;
  std::vector<Rigidbody2D*> m_bodies;
  std::vector<BodySync> m_bodySync;
  std::unordered_map<const GameObject*, Rigidbody2D*> m_bodyByObject;
  std::unordered_map<const GameObject*, std::unique_ptr<ObjectWatch>> m_watches;
  // Objects whose pose or layer changed since the last sync, and the scratch lists of one sync.
  std::vector<ObjectWatch*> m_changed;
  std::vector<ObjectWatch*> m_changedNow;
  std::vector<Rigidbody2D*> m_bodiesToSync;
  std::vector<Collider2D*> m_collidersToSync;
  std::vector<Collider2D*> m_rebuildQueue;
  // Bodies that need work around the solver, kept apart so resting scenes cost little.
  std::vector<Rigidbody2D*> m_massQueue;
  std::vector<Rigidbody2D*> m_movers;
  std::vector<Rigidbody2D*> m_constrained;
  std::vector<Rigidbody2D*> m_fullKinematic;
  bool m_attachDirty = false;
  bool m_syncing = false;
  uint32_t m_queryStamp = 0;
  std::unordered_set<PairKey, PairHash> m_ignored;
  std::unordered_map<PairKey, PairState, PairHash> m_pairs;
  std::vector<PairKey> m_dirtyPairs;
  std::vector<KinematicContact> m_kinematicContacts;
  std::vector<KinematicContact> m_kinematicNow;
};

}  // namespace engine
