/*
 * Lets a test declare a level solved by hand: Start registers the controller and passes on its
 * referenced objects, then Solve marks it solved and raises the solved event with itself as
 * payload.
 */
#include "support/TestSolver.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(TestSolver)

void TestSolver::Reflect(engine::FieldVisitor& v) {
  ObjectController::Reflect(v);
  v("objects", objects);
}

void TestSolver::Start() {
  RegisterObjectController();
  std::vector<LevelObject*> list;
  for (auto& o : objects) list.push_back(o.Get());
  SetObjects(list, false, true);
}

void TestSolver::Solve(int32_t solutionId) {
  // Stored before the event goes out, so a listener that reads it sees this solve's id.
  SolutionId = solutionId;
  SetSolved(true);
  GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
      LevelObjectController_GameEvent::EventData(this));
}

}  // namespace neatly
