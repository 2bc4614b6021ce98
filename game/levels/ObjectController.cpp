/*
 * Links a solution unit to its level and reports when its dependencies are solved. FindLevel
 * resolves the level from the level manager, and registration and object setup go ahead only if it
 * succeeds. SetSolved stores the result and leads through OnSolved to the dependency check and the
 * events.
 */
#include "game/levels/ObjectController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"

namespace neatly {

// ControllerSet is not registered: it is a plain struct held by value in ObjectControllerSet, not
// a component.
NEATLY_REGISTER_COMPONENT(ObjectController)
NEATLY_REGISTER_COMPONENT(ObjectControllerSet)

void ObjectController::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("dependencies", dependencies);
  v("matchDependencySolutions", matchDependencySolutions);
}

bool ObjectController::FindLevel() {
  // Looked up once and then kept, so a level that is already set is not replaced by the manager's
  // active one.
  if (!level && LevelManager::Instance) level = LevelManager::Instance->ActiveLevelInterface;
  if (!level) {
    engine::Log::Error("ObjectController '" + gameObject().GetName() + "': no level found in the scene");
    return false;
  }
  engine::Transform* root = level->LevelTransform();
  // False without a log entry when no content is loaded or this controller sits outside it; the
  // callers then do nothing.
  return root && transform().IsChildOf(root);
}

void ObjectController::RegisterObjectController() {
  if (FindLevel()) level->RegisterObjectController(this);
}

void ObjectController::SetObjects(const std::vector<LevelObject*>& levelObjects, bool clearPrevious,
                                  bool sortObjects) {
  if (FindLevel()) level->SetupLevelObjects(levelObjects, clearPrevious, sortObjects);
}

void ObjectController::SetSolved(bool solved) {
  // Stored without comparing, so each call with true runs OnSolved again. SolutionId must be set
  // before the call when matchDependencySolutions is on, because the check reads it.
  IsSolved = solved;
  if (solved) OnSolved();
}

void ObjectController::OnSolved() {
  if (!AreDependenciesSolved()) return;
  // Snapshot: listeners may change the list while the events go out.
  std::vector<engine::Ref<ObjectController>> deps = dependencies;
  // Each event carries a dependency, not this controller. With an empty list the check above
  // passes but no event goes out.
  for (auto& d : deps)
    GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
        LevelObjectController_GameEvent::EventData(d));
}

bool ObjectController::AreDependenciesSolved() const {
  // An empty reference counts as unsolved. The test per dependency is virtual, so a derived
  // controller can change it.
  for (const auto& d : dependencies)
    if (!d || !IsDependencySolved(*d)) return false;
  return true;
}

bool ObjectController::IsDependencySolved(const ObjectController& d) const {
  // With matching on and SolutionId 2, a dependency solved as 1 does not count; with matching off
  // it does.
  return d.IsSolved && (!matchDependencySolutions || d.SolutionId == SolutionId);
}

void ControllerSet::Reflect(engine::FieldVisitor& v) {
  v("controllers", controllers);
  v("Alias", Alias);
}

void ObjectControllerSet::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("sets", sets);
}

}  // namespace neatly
