#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace neatly {

class LevelInterface;
class Interlude;
class LevelObject;
class ObjectController;
class Container;
class Drawer;
class CleanableSurface;
class CollisionGridObject;

// The one record every game event carries; the raiser fills the fields its event needs, the rest stay empty.
// Type names are qualified because several fields share the name of the type they point at.
struct GameEventData {
  // A menu item.
  engine::Ref<engine::RectTransform> MenuItem;
  // The level concerned.
  engine::Ref<::neatly::LevelInterface> LevelInterface;
  // The interlude concerned.
  engine::Ref<::neatly::Interlude> Interlude;
  // Stacking position of a placed object.
  int32_t StackingIndex = 0;
  // A count for controller events.
  int32_t Count = 0;
  // A state flag.
  bool State = false;
  // Solution id of a level; empty where the raiser has none.
  std::string SolutionId;
  // A scene object without level-object identity (clicked part, released object).
  engine::Ref<engine::GameObject> SceneObject;
  // The object the event is about.
  engine::Ref<::neatly::LevelObject> LevelObject;
  // A second object, such as the dependency that was placed.
  engine::Ref<::neatly::LevelObject> OtherObject;
  // The controller concerned.
  engine::Ref<::neatly::ObjectController> ObjectController;
  // The target zone entered or left.
  engine::Ref<engine::Collider2D> Target;
  // The contact that began; only valid while the event is being delivered.
  const engine::Collision2D* Collision = nullptr;
  // The new container; empty when the object left its container.
  engine::Ref<::neatly::Container> Container;
  // The new drawer; empty when the object left its drawer.
  engine::Ref<::neatly::Drawer> Drawer;
  // The surface concerned.
  engine::Ref<::neatly::CleanableSurface> CleanableSurface;
  // The grid concerned.
  engine::Ref<::neatly::CollisionGridObject> CollisionGrid;
  // A screen or world position.
  engine::Vector2 Position{};
  // A duration in seconds, such as the time a level took.
  float Seconds = 0.0f;
};

}  // namespace neatly
