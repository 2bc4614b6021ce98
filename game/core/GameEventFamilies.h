#pragma once

#include <string>

#include "game/core/GameEvent.h"

// Each family names the fields its events carry through a nested EventData; parameter types are qualified
// because inside EventData the unqualified names are the inherited fields.
namespace neatly {

// Events that carry no payload.
class Nullable_GameEvent : public GameEvent {
 public:
  // An empty record.
  struct EventData : GameEventData {
    // Leaves every field empty.
    EventData() = default;
  };
};

// Events about an interlude.
class Interlude_GameEvent : public GameEvent {
 public:
  // Record naming the interlude.
  struct EventData : GameEventData {
    // Sets `Interlude`.
    explicit EventData(engine::Ref<::neatly::Interlude> interlude);
  };
};

// Events about a level as a whole.
class Level_GameEvent : public GameEvent {
 public:
  // Record naming the level and its solution id.
  struct EventData : GameEventData {
    // Sets `LevelInterface` and `SolutionId`.
    EventData(engine::Ref<::neatly::LevelInterface> levelInterface, std::string solutionId);
  };
};

// Events about one level object (or, for releases, a bare scene object).
class LevelObject_GameEvent : public GameEvent {
 public:
  // Record naming the object.
  struct EventData : GameEventData {
    // Sets `LevelObject`.
    explicit EventData(engine::Ref<::neatly::LevelObject> levelObject);
    // Sets `SceneObject`, for a scene object without level-object identity.
    explicit EventData(engine::Ref<engine::GameObject> sceneObject);
  };
};

// Events about an object controller.
class LevelObjectController_GameEvent : public GameEvent {
 public:
  // Record naming the controller.
  struct EventData : GameEventData {
    // Sets `ObjectController`.
    explicit EventData(engine::Ref<::neatly::ObjectController> objectController);
  };
};

}  // namespace neatly
