#pragma once

#include <cstdint>

#include "game/core/GameEventFamilies.h"

// Every gameplay event type. Listeners subscribe to these exact types; a family base never receives them.
namespace neatly {

// The game manager started: the save system loads the save file.
class GameEvent_GameStart final : public Nullable_GameEvent {};
// A new save was created.
class GameEvent_NewSaveGame final : public Nullable_GameEvent {};
// A rewarded video was asked for: the music pauses while it plays.
class GameEvent_RewardVideoStart final : public Nullable_GameEvent {};
// A rewarded video closed, finished or was not available: the music comes back.
class GameEvent_RewardVideoEnd final : public Nullable_GameEvent {};

// The level's win condition holds.
class GameEvent_LevelConditionMet final : public Level_GameEvent {};
// The level completed, with the solution id of the completion.
class GameEvent_LevelComplete final : public Level_GameEvent {};
// A won level's reward was credited; carries the level time in `Seconds` and the coins in `Count`. The
// level-complete panel opens on it to count the coins up.
class GameEvent_LevelRewarded final : public Level_GameEvent {
 public:
  // Record naming the level, its time and its reward.
  struct EventData : Level_GameEvent::EventData {
    // Sets `LevelInterface`, `Seconds` and `Count`.
    EventData(engine::Ref<::neatly::LevelInterface> levelInterface, float seconds, int32_t coins);
  };
};
// The level was reset; carries the new active level interface.
class GameEvent_LevelReset final : public Level_GameEvent {};
// The level finished transitioning in.
class GameEvent_LevelTransitionInComplete final : public Level_GameEvent {};
// The level started transitioning out.
class GameEvent_LevelTransitionOut final : public Level_GameEvent {};
// The level finished transitioning out.
class GameEvent_LevelTransitionOutComplete final : public Level_GameEvent {};

// An interlude triggered.
class GameEvent_InterludeStart final : public Interlude_GameEvent {};
// An interlude ended.
class GameEvent_InterludeEnd final : public Interlude_GameEvent {};

// An object controller was solved.
class GameEvent_ObjectControllerSolved final : public LevelObjectController_GameEvent {
 public:
  // Solved controllers wait for gameplay to be unpaused.
  EventDispatchCondition DispatchCondition() const override;
};

// The pointer grabbed a level object.
class GameEvent_ObjectClicked final : public LevelObject_GameEvent {
 public:
  // Record naming the grabbed object and the scene object the pointer hit.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `SceneObject`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<engine::GameObject> clickedObject);
  };
};
// The pointer let go of an object.
class GameEvent_ObjectClickReleased final : public LevelObject_GameEvent {};
// A drag object was picked up.
class GameEvent_ObjectPickedUp final : public LevelObject_GameEvent {};
// A drag object is being held.
class GameEvent_ObjectHeld final : public LevelObject_GameEvent {};
// A drag object (or one of its dependencies) is moving.
class GameEvent_ObjectIsMoving final : public LevelObject_GameEvent {};
// A drag object updated its position.
class GameEvent_ObjectPositioned final : public LevelObject_GameEvent {};
// A drag object was dropped.
class GameEvent_ObjectDropped final : public LevelObject_GameEvent {};
// A drag object is in the middle of dropping.
class GameEvent_ObjectDropping final : public LevelObject_GameEvent {};
// A drag object finished dropping.
class GameEvent_ObjectDropComplete final : public LevelObject_GameEvent {};

// A drag object began touching a surface.
class GameEvent_ObjectSurfaceCollision final : public LevelObject_GameEvent {
 public:
  // Record naming the object and the contact.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `Collision`; the contact must outlive the raise.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, const engine::Collision2D* collision);
  };
};

// An object snapped into a target or cell.
class GameEvent_ObjectSnapped final : public LevelObject_GameEvent {};

// A level object became placed.
class GameEvent_ObjectPlaced final : public LevelObject_GameEvent {
 public:
  // Record naming the object and its stacking position.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `StackingIndex`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, int32_t stackingIndex);
  };
};
// A level object stopped being placed.
class GameEvent_ObjectUnplaced final : public LevelObject_GameEvent {};

// A dependency of a level object was placed.
class GameEvent_ObjectDependencyPlaced final : public LevelObject_GameEvent {
 public:
  // Record naming the object and its dependency.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `OtherObject`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<::neatly::LevelObject> dependency);
  };
};

// A level object entered a target zone.
class GameEvent_ObjectDidEnterTarget final : public LevelObject_GameEvent {
 public:
  // Record naming the object and the target.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `Target`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<engine::Collider2D> target);
  };
};

// A level object left a target zone.
class GameEvent_ObjectDidLeaveTarget final : public LevelObject_GameEvent {
 public:
  // Record naming the object and the target.
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `Target`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<engine::Collider2D> target);
  };
};

// A level object went into a container or left it.
class GameEvent_ObjectContainmentChanged final : public LevelObject_GameEvent {
 public:
  // Record naming the object and its new container (empty when it left).
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `Container`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<::neatly::Container> container);
  };
};

// A level object went into a drawer or left it.
class GameEvent_ObjectDrawerChanged final : public LevelObject_GameEvent {
 public:
  // Record naming the object and its new drawer (empty when it left).
  struct EventData : LevelObject_GameEvent::EventData {
    // Sets `LevelObject` and `Drawer`.
    EventData(engine::Ref<::neatly::LevelObject> levelObject, engine::Ref<::neatly::Drawer> drawer);
  };
};

// The solution of a level object changed.
class GameEvent_SolutionChanged final : public LevelObject_GameEvent {};

// A cleanable surface was wiped clean.
class GameEvent_SurfaceCleaned final : public GameEvent {
 public:
  // Record naming the surface.
  struct EventData : GameEventData {
    // Sets `CleanableSurface`.
    explicit EventData(engine::Ref<::neatly::CleanableSurface> surface);
  };
};

// A collision grid's object changed.
class GameEvent_CollisionGridObjectChange final : public GameEvent {
 public:
  // Record naming the grid and its new scene object.
  struct EventData : GameEventData {
    // Sets `CollisionGrid` and `SceneObject`.
    EventData(engine::Ref<::neatly::CollisionGridObject> grid, engine::Ref<engine::GameObject> sceneObject);
  };
};

}  // namespace neatly
