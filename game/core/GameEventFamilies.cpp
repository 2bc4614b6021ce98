/*
 * Builds the family records by moving each argument into the inherited field it belongs to; the
 * fields a constructor does not set keep their defaults from GameEventData.
 */
#include "game/core/GameEventFamilies.h"

#include <utility>

namespace neatly {

Interlude_GameEvent::EventData::EventData(engine::Ref<::neatly::Interlude> interlude) {
  // Assigned in the body because a constructor's initialiser list cannot name a field inherited
  // from a base.
  Interlude = std::move(interlude);
}

Level_GameEvent::EventData::EventData(engine::Ref<::neatly::LevelInterface> levelInterface,
                                      std::string solutionId) {
  LevelInterface = std::move(levelInterface);
  SolutionId = std::move(solutionId);
}

LevelObject_GameEvent::EventData::EventData(engine::Ref<::neatly::LevelObject> levelObject) {
  LevelObject = std::move(levelObject);
}

LevelObject_GameEvent::EventData::EventData(engine::Ref<engine::GameObject> sceneObject) {
  SceneObject = std::move(sceneObject);
}

LevelObjectController_GameEvent::EventData::EventData(
    engine::Ref<::neatly::ObjectController> objectController) {
  ObjectController = std::move(objectController);
}

}  // namespace neatly
