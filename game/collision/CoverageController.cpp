/*
 * Decides each frame whether the covering grids hide the covered ones well enough. Start hands the
 * covers' level objects to the base controller and activates all the grids; Update then calls
 * Evaluate, which waits while a cover is in hand or a grid is dirty and does nothing while the
 * grid versions are unchanged. A comparison refreshes the fractions, the placed flags and the
 * solved state, and raises the solved event when the puzzle passes from unsolved to solved.
 */
#include "game/collision/CoverageController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collision/CollisionGridObject.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObjectBase.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CoverageController)

void CoverageController::Reflect(engine::FieldVisitor& v) {
  ObjectController::Reflect(v);
  v("coveredObjects", coveredObjects);
  v("coveringObjects", coveringObjects);
  v("coverThreshold", coverThreshold);
}

LevelObject* CoverageController::CoverObject(const CollisionGridObject& grid) {
  // A grid fills in its sampled object in its own Start, which may run after this controller's.
  // Falling back to the grid's object gives the same answer that its default will.
  engine::GameObject* go = grid.CollisionObject() ? grid.CollisionObject() : &grid.gameObject();
  return go->GetComponent<LevelObject>();
}

std::vector<ICollisionGrid*> CoverageController::CoveringGrids() const {
  std::vector<ICollisionGrid*> out;
  for (const auto& g : coveringObjects)
    if (g) out.push_back(g.Get());
  return out;
}

bool CoverageController::CoverInHand() const {
  for (const auto& g : coveringObjects) {
    // A cover that cannot be dragged fails the cast and never counts as in hand. One still
    // dropping does, as it has not come to rest.
    auto* drag = g ? dynamic_cast<DragObjectBase*>(CoverObject(*g)) : nullptr;
    if (drag && (drag->isBeingHeld || drag->isDropping)) return true;
  }
  return false;
}

void CoverageController::Start() {
  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* li = manager ? manager->ActiveLevelInterface.Get() : nullptr;
  const std::string where = (li ? "assets/Levels/" + li->assetsKey + ".json: " : std::string()) +
                            "CoverageController '" + gameObject().GetName() + "'";
  if (coveredObjects.empty())
    engine::Log::Error(where + ": field 'coveredObjects' is empty; it can never be solved");
  if (coveringObjects.empty())
    engine::Log::Error(where + ": field 'coveringObjects' is empty; it can never be solved");
  std::vector<LevelObject*> objects;
  for (const auto& g : coveringObjects) {
    if (!g) continue;
    if (LevelObject* lo = CoverObject(*g))
      objects.push_back(lo);
    else
      engine::Log::Error(where + ": field 'coveringObjects': '" + g->gameObject().GetName() +
                         "' samples no level object, so it can never be placed");
  }
  SetObjects(objects, false, true);
  RegisterObjectController();
  // Grids start inactive, and an inactive grid neither rebuilds in LateUpdate nor reports any
  // coverage.
  for (const auto& g : coveredObjects)
    if (g) g->SetActive(true);
  for (const auto& g : coveringObjects)
    if (g) g->SetActive(true);
}

void CoverageController::Update() {
  Evaluate();
}

void CoverageController::Evaluate() {
  if (CoverInHand()) return;
  std::vector<int32_t> versions;
  // An empty slot adds -1, which keeps each grid at a fixed place in the list.
  for (const auto& g : coveredObjects) versions.push_back(g ? g->GridVersion() : -1);
  for (const auto& g : coveringObjects) versions.push_back(g ? g->GridVersion() : -1);
  // A grid that is due a rebuild still shows where its object was.
  for (const auto& g : coveredObjects)
    if (g && g->Dirty()) return;
  for (const auto& g : coveringObjects)
    if (g && g->Dirty()) return;
  if (versions == m_versions) return;
  // Stored only after the dirty checks, so a comparison put off by a pending rebuild is still made
  // once the grid is up to date.
  m_versions = versions;

  const std::vector<ICollisionGrid*> covers = CoveringGrids();
  bool solved = !coveredObjects.empty() && !covers.empty();
  coveredFractions.clear();
  LatticeCells hidden;
  for (const auto& g : coveredObjects) {
    const float fraction = g ? g->EvaluateOverlaps(covers) : 0.0f;
    coveredFractions.push_back(fraction);
    // Each covered object must pass by itself; a high fraction on one does not make up for
    // another. At a threshold of 0.9, 19 of 20 cells pass and 17 fail. The missing and inactive
    // cases are tested apart because their fraction of 0 would pass a threshold of 0.
    if (!g || !g->Active() || fraction < coverThreshold) solved = false;
    if (g)
      for (const Int2& c : g->LiveCellWorldPositions()) hidden.insert(c);
  }
  for (const auto& g : coveringObjects) {
    if (!g) continue;
    // One shared cell is enough to count as placed, so a cover can be placed while the puzzle is
    // still unsolved.
    bool over = false;
    for (const Int2& c : g->LiveCellWorldPositions())
      if (hidden.count(c)) {
        over = true;
        break;
      }
    if (LevelObject* lo = CoverObject(*g)) lo->SetPlaced(over);
  }
  if (!solved) {
    // Moving a cover away undoes the solve, so a later solve raises the event again.
    IsSolved = false;
    return;
  }
  if (IsSolved) return;
  SolutionId = 0;
  // The state is set before the event is raised, and the return above prevents a second event
  // while the puzzle stays solved.
  SetSolved(true);
  GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
      LevelObjectController_GameEvent::EventData(engine::Ref<ObjectController>(this)));
}

}  // namespace neatly
