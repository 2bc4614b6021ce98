/*
 * Holds the project-wide physics settings and offers scene queries that need no collider to start
 * from. The settings live in one static object, filled from the "project" document the first time
 * Loaded() is asked for them. Changes to gravity or the layer matrix are pushed at once to the
 * existing worlds. Point and ray queries run against the current scene's world and come back empty
 * when there is none, while pair ignores are kept by the world of the scene that both colliders
 * share.
 */
#include "engine/physics/Physics2D.h"

#include <array>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

struct Settings {
  bool loaded = false;
  std::array<uint32_t, Layers::COUNT> matrix;
  Vector2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;

  Settings() { matrix.fill(Physics2D::ALL_LAYERS); }
};

// Built on first use, so it can be reached from other static initialisers. LoadProjectSettings
// uses this accessor because Loaded() is what calls it.
Settings& Current() {
  static Settings settings;
  return settings;
}

Settings& Loaded() {
  Settings& s = Current();
  if (!s.loaded) Physics2D::LoadProjectSettings();
  return s;
}

// Writes both rows so the matrix stays symmetric: for layers 1 and 3, row 1 changes bit 3 and row
// 3 changes bit 1.
void SetPair(Settings& s, int a, int b, bool collide) {
  if (collide) {
    s.matrix[a] |= 1u << b;
    s.matrix[b] |= 1u << a;
  } else {
    s.matrix[a] &= ~(1u << b);
    s.matrix[b] &= ~(1u << a);
  }
}

void RefilterWorlds() {
  PhysicsWorld2D::ForEach([](PhysicsWorld2D& w) { w.RefilterAll(); });
}

bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < Layers::COUNT) return true;
  Log::Error(std::string("Physics2D::") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}

PhysicsWorld2D* CurrentWorld() {
  if (!Scene::HasCurrent()) return nullptr;
  return PhysicsWorld2D::Find(Scene::Current());
}

}  // namespace

bool Physics2D::LoadProjectSettings() {
  Settings& s = Current();
  // Starting again from defaults means a field left out of the document returns to its default on
  // a reload instead of keeping the earlier value.
  s = Settings();
  // Set before anything is read, so a call to Loaded() during the load does not start another one,
  // and a failed load is not repeated on each access.
  s.loaded = true;
  std::string error;
  auto doc = Resources::LoadJson("project", error);
  if (!doc) {
    Log::Error("Physics settings not loaded: " + error + "; every layer collides with every layer");
    RefilterWorlds();
    return false;
  }
  const std::string file = Resources::FilePath("project");
  bool ok = true;
  // Records a bad field and lets loading go on: the valid parts still apply, and the false result
  // tells the caller that something was rejected.
  auto fail = [&](const std::string& field, const std::string& what) {
    Log::Error(file + ": field '" + field + "': " + what);
    ok = false;
  };

  // Names are set before the matrix is read, because its rows and entries are looked up by layer
  // name.
  if (auto it = doc->find("layers"); it != doc->end()) {
    if (!it->is_array()) {
      fail("layers", "expected a list of " + std::to_string(Layers::COUNT) + " names");
    } else {
      if (it->size() > static_cast<size_t>(Layers::COUNT))
        fail("layers", "lists " + std::to_string(it->size()) + " layers; only the first 32 are used");
      for (size_t i = 0; i < it->size() && i < static_cast<size_t>(Layers::COUNT); i++) {
        const json& name = (*it)[i];
        if (name.is_string())
          Layers::SetName(static_cast<int>(i), name.get<std::string>());
        else
          fail("layers[" + std::to_string(i) + "]", "expected a name, got " + name.dump());
      }
    }
  }

  if (auto it = doc->find("collisionMatrix"); it != doc->end()) {
    if (!it->is_object()) {
      fail("collisionMatrix", "expected an object of layer name to colliding layer names");
    } else {
      // A matrix lists what collides; every pair it leaves out does not.
      s.matrix.fill(0u);
      for (auto row = it->begin(); row != it->end(); ++row) {
        std::string field = "collisionMatrix." + row.key();
        int a = Layers::NameToLayer(row.key());
        if (a < 0) {
          fail(field, "unknown layer \"" + row.key() + "\"");
          continue;
        }
        if (!row.value().is_array()) {
          fail(field, "expected a list of layer names, got " + row.value().dump());
          continue;
        }
        // Listing a pair in one of its two rows is enough, as SetPair fills in both. An entry that
        // is not a string gets -1 and is reported like an unknown name.
        for (const json& other : row.value()) {
          int b = other.is_string() ? Layers::NameToLayer(other.get<std::string>()) : -1;
          if (b < 0)
            fail(field, "unknown layer " + other.dump());
          else
            SetPair(s, a, b, true);
        }
      }
    }
  }

  if (auto it = doc->find("physics"); it != doc->end()) {
    if (!it->is_object()) {
      fail("physics", "expected an object");
    } else {
      for (auto member = it->begin(); member != it->end(); ++member) {
        const std::string& key = member.key();
        const json& v = member.value();
        if (key == "gravity") {
          if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            s.gravity = {v[0].get<float>(), v[1].get<float>()};
          else
            fail("physics.gravity", "expected [x, y], got " + v.dump());
        } else if (key == "velocityIterations" || key == "positionIterations") {
          // Zero, negative and fractional values are refused, which leaves the default count in
          // place.
          if (v.is_number_integer() && v.get<int>() > 0)
            (key == "velocityIterations" ? s.velocityIterations : s.positionIterations) = v.get<int>();
          else
            fail("physics." + key, "expected a positive whole number, got " + v.dump());
        } else {
          fail("physics." + key, "unknown field");
        }
      }
    }
  }

  // Existing worlds hold a gravity of their own and contacts filtered by the old matrix, so both
  // are refreshed once the whole document has been read.
  Vector2 g = s.gravity;
  PhysicsWorld2D::ForEach([g](PhysicsWorld2D& w) { w.SetGravity({g.x, g.y}); });
  RefilterWorlds();
  return ok;
}

Vector2 Physics2D::gravity() {
  return Loaded().gravity;
}

void Physics2D::SetGravity(Vector2 value) {
  // Loaded() runs the first load before the write; otherwise a later first access would replace
  // this value with the project's.
  Loaded().gravity = value;
  PhysicsWorld2D::ForEach([value](PhysicsWorld2D& w) { w.SetGravity({value.x, value.y}); });
}

int Physics2D::velocityIterations() {
  return Loaded().velocityIterations;
}

int Physics2D::positionIterations() {
  return Loaded().positionIterations;
}

void Physics2D::SetIterations(int velocity, int position) {
  Settings& s = Loaded();
  // At least one iteration of each kind is kept, so 0 or a negative count becomes 1.
  s.velocityIterations = std::max(velocity, 1);
  s.positionIterations = std::max(position, 1);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
  return Loaded().matrix[layer];
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  Settings& s = Loaded();
  // Replaces the layer's whole row and its bit in the other rows: mask 0 for layer 5 also clears
  // bit 5 everywhere else. Worlds are refiltered once, after the loop.
  for (int other = 0; other < Layers::COUNT; other++) SetPair(s, layer, other, (mask >> other) & 1u);
  RefilterWorlds();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
  SetPair(Loaded(), layerA, layerB, !ignore);
  RefilterWorlds();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision"))
    return false;
  return !LayersCollide(layerA, layerB);
}

bool Physics2D::LayersCollide(int layerA, int layerB) {
  // One row is enough because the matrix is symmetric. The index is not checked here, so both
  // layers must lie in 0..31.
  return (Loaded().matrix[layerA] >> layerB) & 1u;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b) {
    Log::Error("Physics2D::IgnoreCollision: a collider is missing");
    return;
  }
  // Ignore pairs are stored per world and each scene has its own, so a pair across two scenes has
  // no place to be kept.
  Scene& scene = a->gameObject().scene();
  if (&scene != &b->gameObject().scene()) {
    Log::Error("Physics2D::IgnoreCollision: '" + a->gameObject().GetName() + "' and '" +
               b->gameObject().GetName() + "' are in different scenes");
    return;
  }
  PhysicsWorld2D::For(scene).SetIgnore(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  if (!a || !b) return false;
  PhysicsWorld2D* world = PhysicsWorld2D::Find(a->gameObject().scene());
  // A scene without a world has no ignored pairs.
  return world && world->IsIgnored(*a, *b);
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld2D* world = CurrentWorld()) world->SyncTransforms();
}

ContactFilter2D Physics2D::MaskFilter(uint32_t layerMask) {
  ContactFilter2D filter;
  // Read at the time of the call, so changing queriesHitTriggers affects later mask-based queries;
  // the overloads that take a filter go by its own useTriggers.
  filter.useTriggers = queriesHitTriggers;
  filter.SetLayerMask(layerMask);
  return filter;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  OverlapPoint(point, MaskFilter(layerMask), found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  OverlapPoint(point, MaskFilter(layerMask), found);
  return found;
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  if (PhysicsWorld2D* world = CurrentWorld()) world->OverlapPoint({point.x, point.y}, filter, results);
  return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  // A limit of 1 keeps just the first hit; a miss returns a default RaycastHit2D.
  Raycast(origin, direction, MaskFilter(layerMask), hits, distance, 1);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  Raycast(origin, direction, MaskFilter(layerMask), hits, distance);
  return hits;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance, size_t maxResults) {
  results.clear();
  PhysicsWorld2D* world = CurrentWorld();
  if (!world) return 0;
  b2Vec2 dir(direction.x, direction.y);
  // Makes the ray independent of the length of direction: (3, 4) becomes (0.6, 0.8), and distance
  // alone sets the reach.
  dir.Normalize();
  world->Raycast({origin.x, origin.y}, dir, distance, filter, nullptr, results);
  // The list is cut after the world has gathered its hits, so maxResults limits what is returned,
  // not the work done.
  if (results.size() > maxResults) results.resize(maxResults);
  return static_cast<int>(results.size());
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  return collider.OverlapCollider(filter, results);
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
  return a.Distance(b);
}

}  // namespace engine
