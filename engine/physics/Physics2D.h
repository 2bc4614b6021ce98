#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Project-wide physics settings (layers, collision matrix, gravity, iterations) and queries against the
// current scene's world. Every query first brings the world in line with the transforms. Settings come
// from "project.json" the first time anything needs them.
class Physics2D {
 public:
  // Every layer.
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast" (2): the default of ray and point queries.
  static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
  // Query length that stands for "unlimited".
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  // Queries without a filter find triggers too.
  static inline bool queriesHitTriggers = true;
  // Rays that start inside a collider report it at distance 0.
  static inline bool queriesStartInColliders = true;

  // (Re)reads layer names, the collision matrix and the physics block of "project.json". On a missing or
  // broken file the error is logged and every layer collides with every layer. False on any problem.
  static bool LoadProjectSettings();
  // World gravity in units per second squared.
  static Vector2 gravity();
  static void SetGravity(Vector2 value);
  // Solver iterations per step.
  static int velocityIterations();
  static int positionIterations();
  static void SetIterations(int velocity, int position);

  // Bit mask of the layers that layer collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  // Replaces the layers that layer collides with (the matrix stays symmetric).
  static void SetLayerCollisionMask(int layer, uint32_t mask);
  // Turns collisions between two layers off (or back on).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // True when the two layers do not collide.
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Turns collisions between two colliders off (or back on); contacts they have end at the next step.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  // True when the pair was set to ignore each other.
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

  // Brings the current scene's world in line with every transform, layer and shape change.
  static void SyncTransforms();

  // The first collider containing point (lowest z first), or null.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
  // Every collider containing point, by increasing z (then creation order).
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
  // Colliders containing point that pass filter, into results; returns how many.
  static int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

  // The nearest collider along a ray (a zero direction probes the origin point), or an empty hit.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                              uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
  // Every collider along a ray, nearest first (equal distances by increasing z).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = INFINITE_DISTANCE,
                                              uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
  // Hits along a ray that pass filter, nearest first, at most maxResults; returns how many.
  static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                     std::vector<RaycastHit2D>& results, float distance = INFINITE_DISTANCE,
                     size_t maxResults = std::numeric_limits<size_t>::max());

  // Colliders overlapping collider that pass filter; returns how many.
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);
  // Signed distance between two colliders (negative while overlapping).
  static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);

  // True when colliders on the two layers may collide (the matrix, loading settings first).
  static bool LayersCollide(int layerA, int layerB);

 private:
  // The default filter of queries that take a layer mask.
  static ContactFilter2D MaskFilter(uint32_t layerMask);
};

}  // namespace engine
