/*
 * Fills the records of events that carry more than their family's fields. Where a family record
 * exists, it takes the level or level object first, and the body then sets the extra fields; the
 * surface and grid records derive straight from GameEventData and set everything themselves. The
 * finished record goes to GameEventManager::AddGameEvent, which hands it to listeners by
 * reference.
 */
#include "game/core/GameEvents.h"

#include <utility>

namespace neatly {

EventDispatchCondition GameEvent_ObjectControllerSolved::DispatchCondition() const {
  return EventDispatchCondition::GameplayUnpaused;
}

GameEvent_LevelRewarded::EventData::EventData(engine::Ref<::neatly::LevelInterface> levelInterface,
                                              float seconds, int32_t coins)
    : Level_GameEvent::EventData(std::move(levelInterface), "") {
  Seconds = seconds;
  // Count is shared by several events, so its meaning depends on the event type: here a reward of
  // 50 coins arrives as Count 50.
  Count = coins;
}

GameEvent_ObjectClicked::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                              engine::Ref<engine::GameObject> clickedObject)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  // Both references end up set, whereas each constructor of the family fills just one of them.
  SceneObject = std::move(clickedObject);
}

GameEvent_ObjectSurfaceCollision::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                       const engine::Collision2D* collision)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  // Only the address is stored, so a copy of this record kept after delivery does not keep the
  // contact alive.
  Collision = collision;
}

GameEvent_ObjectPlaced::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                             int32_t stackingIndex)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  StackingIndex = stackingIndex;
}

// Both parameters have the same type, so swapped arguments would still compile: the object that
// has the dependency comes first, the dependency second.
GameEvent_ObjectDependencyPlaced::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                       engine::Ref<::neatly::LevelObject> dependency)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  OtherObject = std::move(dependency);
}

GameEvent_ObjectDidEnterTarget::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                     engine::Ref<engine::Collider2D> target)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  Target = std::move(target);
}

GameEvent_ObjectDidLeaveTarget::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                     engine::Ref<engine::Collider2D> target)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  Target = std::move(target);
}

GameEvent_ObjectContainmentChanged::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                         engine::Ref<::neatly::Container> container)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  // An empty reference is a valid argument and signals leaving; LevelObject still names the object
  // that left.
  Container = std::move(container);
}

GameEvent_ObjectDrawerChanged::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject,
                                                    engine::Ref<::neatly::Drawer> drawer)
    : LevelObject_GameEvent::EventData(std::move(levelObject)) {
  Drawer = std::move(drawer);
}

GameEvent_SurfaceCleaned::EventData::EventData(engine::Ref<::neatly::CleanableSurface> surface) {
  CleanableSurface = std::move(surface);
}

GameEvent_CollisionGridObjectChange::EventData::EventData(engine::Ref<::neatly::CollisionGridObject> grid,
                                                          engine::Ref<engine::GameObject> sceneObject) {
  CollisionGrid = std::move(grid);
  SceneObject = std::move(sceneObject);
}

}  // namespace neatly
