/*
 * Ties a set of pieces to one grid and decides when the puzzle is solved. Start settles the grid's
 * size, builds it through the overridable BuildGrid and hands it to each piece. From then on the
 * work is driven by game events: each listener first drops objects that are not its own pieces,
 * then calls a hook for the derived puzzle and does the shared work of swapping, nesting or
 * finding a cell. Derived puzzles call CheckPuzzleRule, which asks them through PieceCounts and
 * PuzzleConditionsMet and reports a new solution.
 */
#include "game/grids/GridPuzzleBase.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/grids/GridObject.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GridPuzzleBase)

void GridPuzzleBase::Reflect(engine::FieldVisitor& v) {
  ObjectController::Reflect(v);
  v("gridObjects", gridObjects);
  v("gridContainer", gridContainer);
  v("gridWidth", gridWidth);
  v("gridHeight", gridHeight);
  v("cellSize", cellSize);
  v("numCellsX", numCellsX);
  v("numCellsY", numCellsY);
  v("fixObjectsToGrid", fixObjectsToGrid);
  v("nestObjectsInGrid", nestObjectsInGrid);
  v("doPassiveDetection", doPassiveDetection);
}

std::string GridPuzzleBase::Where() const {
  std::string path = gameObject().GetName();
  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* li = manager ? manager->ActiveLevelInterface.Get() : nullptr;
  engine::Transform* root = li ? li->LevelTransform() : nullptr;
  // Names are put in front while climbing, so a puzzle under Board under the level root reads
  // "Board/Puzzle". Without a level the climb ends at the topmost parent.
  for (const engine::Transform* t = transform().parent(); t && t != root; t = t->parent())
    path = t->gameObject().GetName() + "/" + path;
  return (li ? "assets/Levels/" + li->assetsKey + ".json: " : std::string()) + path;
}

// Empty list entries are left out, so callers can use each pointer without a test.
std::vector<GridObject*> GridPuzzleBase::Pieces() const {
  std::vector<GridObject*> out;
  for (const auto& piece : gridObjects)
    if (piece) out.push_back(piece.Get());
  return out;
}

// ---- Life cycle ----

void GridPuzzleBase::Start() {
  std::vector<LevelObject*> levelObjects;
  for (GridObject* piece : Pieces()) levelObjects.push_back(piece);
  SetObjects(levelObjects, false, true);
  RegisterObjectController();

  if (!gridContainer)
    engine::Log::Error(Where() +
                       ": field 'gridContainer' is not set; the grid is centred on the world origin");
  // An authored cell size overrides the authored width and height: cells of 0.5 × 0.5 in 4 columns
  // and 3 rows give 2.0 × 1.5. This has to happen before BuildGrid reads the two fields.
  if (cellSize.sqrMagnitude() >= 1e-10f) {
    gridWidth = cellSize.x * static_cast<float>(numCellsX);
    gridHeight = cellSize.y * static_cast<float>(numCellsY);
  }
  BuildGrid();

  const std::vector<GridObject*> pieces = Pieces();
  // On a fixed grid piece i starts in cell i, so with 10 pieces and 9 cells the last one has no
  // start cell.
  if (fixObjectsToGrid && static_cast<int32_t>(pieces.size()) > grid->NumCells())
    engine::Log::Error(Where() + ": field 'gridObjects': " + std::to_string(pieces.size()) +
                       " pieces on a fixed grid of " + std::to_string(grid->NumCells()) +
                       " cells; the pieces past the last cell start where they stand");
  for (size_t i = 0; i < pieces.size(); i++) {
    pieces[i]->m_puzzle = this;
    const Int2 units = PieceCellUnits(i);
    // Off a fixed grid, -1 lets each piece keep its authored startCell.
    pieces[i]->Init(grid, units.x, units.y, fixObjectsToGrid ? static_cast<int32_t>(i) : -1);
  }
  OnGridObjectsInit();
  RefreshGrid();
}

void GridPuzzleBase::BuildGrid() {
  // An override must leave grid set as well, since Start reads its cell count on a fixed grid
  // without testing it.
  grid = std::make_shared<Grid>(gridWidth, gridHeight, numCellsX, numCellsY, gridContainer.Get());
}

void GridPuzzleBase::OnGridObjectsInit() {
  // Only a fixed grid confines its pieces; elsewhere they may be dragged off the board.
  if (!fixObjectsToGrid || !gridContainer) return;
  auto* bounds = gridContainer->gameObject().AddComponent<engine::BoxCollider2D>();
  bounds->SetSize({gridWidth, gridHeight});
  // The box only bounds the drag; presses and bodies go through it.
  bounds->SetIsTrigger(true);
  for (GridObject* piece : Pieces()) piece->dragBounds = engine::Ref<engine::Collider2D>(bounds);
}

void GridPuzzleBase::Update() {
  if (grid) gridIsActive = grid->Active();
}

void GridPuzzleBase::OnEnable() {
  // Each listener added here needs its counterpart in OnDisable, or a disabled puzzle would go on
  // reacting to events.
  GameEventManager::AddEventListener<GameEvent_ObjectPickedUp>(this, &GridPuzzleBase::ObjectPickedUp);
  GameEventManager::AddEventListener<GameEvent_ObjectIsMoving>(this, &GridPuzzleBase::ObjectIsMoving);
  GameEventManager::AddEventListener<GameEvent_ObjectSnapped>(this, &GridPuzzleBase::ObjectSnappedToGrid);
  GameEventManager::AddEventListener<GameEvent_ObjectDidEnterTarget>(this,
                                                                     &GridPuzzleBase::ObjectDidEnterGrid);
  GameEventManager::AddEventListener<GameEvent_ObjectDidLeaveTarget>(this,
                                                                     &GridPuzzleBase::ObjectDidLeaveGrid);
  GameEventManager::AddEventListener<GameEvent_ObjectDropped>(this, &GridPuzzleBase::ObjectDropped);
}

void GridPuzzleBase::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_ObjectPickedUp>(this, &GridPuzzleBase::ObjectPickedUp);
  GameEventManager::RemoveEventListener<GameEvent_ObjectIsMoving>(this, &GridPuzzleBase::ObjectIsMoving);
  GameEventManager::RemoveEventListener<GameEvent_ObjectSnapped>(this, &GridPuzzleBase::ObjectSnappedToGrid);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDidEnterTarget>(this,
                                                                        &GridPuzzleBase::ObjectDidEnterGrid);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDidLeaveTarget>(this,
                                                                        &GridPuzzleBase::ObjectDidLeaveGrid);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDropped>(this, &GridPuzzleBase::ObjectDropped);
}

void GridPuzzleBase::SetGridObjectsActive(bool active) {
  for (GridObject* piece : Pieces())
    if (piece->collider) piece->collider->SetEnabled(active);
}

GridObject* GridPuzzleBase::PuzzlePiece(const GameEventData& data) const {
  // The cast gives nullptr for level objects that are not grid pieces. The search that follows
  // keeps two puzzles from handling each other's pieces.
  auto* piece = dynamic_cast<GridObject*>(data.LevelObject.Get());
  if (!piece) return nullptr;
  for (const auto& p : gridObjects)
    if (p.Get() == piece) return piece;
  return nullptr;
}

// ---- Solving ----

Grid::Cell* GridPuzzleBase::FirstFreeBlock(const GridObject& piece,
                                           const std::function<bool(const Grid::Cell&)>& where) const {
  if (!grid) return nullptr;
  // Cells are tried in the grid's own order and the first match wins, with no regard to distance.
  for (Grid::Cell& cell : grid->cells) {
    const Grid::CellGroup block = grid->GetCellGroup(&cell, piece.cellUnits.x, piece.cellUnits.y);
    // The caller's condition sees only the block's starting cell, and only when there is a block
    // to test.
    if (block.empty() || !where(cell)) continue;
    bool free = true;
    for (const Grid::Cell* c : block)
      for (const auto& other : *c->containedObjects)
        if (other.Get() != &piece) free = false;
    if (free) return &cell;
  }
  return nullptr;
}

bool GridPuzzleBase::Settled(const GridObject& piece) {
  // A piece in the hand or in mid-slide may already be listed in cells, but it must not count as
  // placed yet.
  return !piece.isBeingHeld && !piece.IsSnapping();
}

void GridPuzzleBase::CheckPuzzleRule() {
  bool all = true;
  for (GridObject* piece : Pieces()) {
    if (!Settled(*piece)) {
      all = false;
      // The loop goes on after a failure so that the other pieces still get their placed state.
      // With one of three pieces held, the remaining two are updated and the puzzle stays
      // unsolved.
      continue;
    }
    const bool counts = PieceCounts(*piece);
    piece->SetPlaced(counts);
    all = all && counts;
  }
  const bool solved = all && PuzzleConditionsMet();
  if (!solved) {
    IsSolved = false;
    return;
  }
  // An already solved puzzle stops here, so the solved event goes out once for each change from
  // unsolved to solved.
  if (IsSolved) return;
  // Stored before SetSolved and the event, so that whoever reacts to them finds the matching
  // solution number.
  SolutionId = PuzzleSolutionNumber();
  SetSolved(true);
  GameEventManager::AddGameEvent<GameEvent_ObjectControllerSolved>(
      LevelObjectController_GameEvent::EventData(engine::Ref<ObjectController>(this)));
}

// ---- Listeners ----

void GridPuzzleBase::ObjectPickedUp(const GameEventData& data) {
  GridObject* piece = PuzzlePiece(data);
  if (!piece) return;
  OnPickupGridObject(*piece);
  // GridObject::OnPickup leaves the flag alone when snapEvent is None; on a fixed grid it is
  // cleared in any case.
  if (fixObjectsToGrid) piece->snapped = false;
}

void GridPuzzleBase::ObjectIsMoving(const GameEventData& data) {
  GridObject* piece = PuzzlePiece(data);
  if (!piece) return;
  OnMovingGridObject(*piece);
  if (doPassiveDetection && piece->isPassive()) piece->UpdateOccupiedCells();
  if (fixObjectsToGrid) SwapFixedObjects(*piece);
}

void GridPuzzleBase::SwapFixedObjects(GridObject& gridObj) {
  RefreshGrid();
  if (!gridObj.isBeingHeld) return;
  Grid::Cell* nearest = gridObj.NearestCell();
  // The held piece pushes others aside only within its own detection distance: with 0.25, a corner
  // 0.3 from the cell's corner moves nothing.
  if (!nearest || !nearest->Occupied() || gridObj.DistanceToNearestCell() > gridObj.cellDetectDistance)
    return;
  // A copy, because snapping an occupant elsewhere takes it off this cell's list while the loop is
  // still running.
  const Grid::Cell::Contents occupants = *nearest->containedObjects;
  const int32_t heldOrder = gridObj.renderer ? gridObj.renderer->sortingOrder() : 0;
  for (const auto& ref : occupants) {
    GridObject* other = ref.Get();
    if (!other || other == &gridObj) continue;
    // A slide still running from an earlier push is stopped before a new target is chosen.
    other->CancelSnap();
    other->SnapToNearestEmptyCell();
    // One step below the held piece: with the held piece at order 10 the pushed one gets 9 and
    // passes beneath it.
    if (!other->DontModifySortingOrder) other->SetSortOrderAndZDepth(heldOrder - 1);
  }
}

void GridPuzzleBase::ObjectSnappedToGrid(const GameEventData& data) {
  if (GridObject* piece = PuzzlePiece(data)) OnSnappedGridObject(*piece);
}

void GridPuzzleBase::ObjectDidEnterGrid(const GameEventData& data) {
  GridObject* piece = PuzzlePiece(data);
  if (!piece) return;
  OnObjectEnterGrid(*piece);
  // The enter event can repeat while a piece hovers, so the parent is compared first and the piece
  // is moved under the container only once.
  if (nestObjectsInGrid && gridContainer && piece->InsideCell() &&
      piece->transform().parent() != gridContainer.Get())
    piece->transform().SetParent(gridContainer.Get(), true);
}

void GridPuzzleBase::ObjectDidLeaveGrid(const GameEventData& data) {
  GridObject* piece = PuzzlePiece(data);
  if (!piece) return;
  OnObjectExitGrid(*piece);
  // Only a piece that hangs under the container is given back to its original parent; one that was
  // never nested stays where it is.
  if (nestObjectsInGrid && gridContainer && piece->transform().parent() == gridContainer.Get())
    piece->transform().SetParent(piece->originParent.Get(), true);
}

void GridPuzzleBase::ObjectDropped(const GameEventData& data) {
  GridObject* piece = PuzzlePiece(data);
  if (!piece) return;
  RefreshGrid();
  OnDropGridObject(*piece);
  // On a fixed grid a dropped piece should not stay outside the cells. The derived puzzle's drop
  // hook has already run by now, and the snap event gives it another turn once the piece arrives.
  if (!fixObjectsToGrid || piece->InsideCell()) return;
  // The first free cell whose block fits: a block of several cells must not land half on other pieces.
  for (Grid::Cell* cell : grid->GetEmptyCells())
    if (grid->CellGroupIsEmpty(cell, piece->cellUnits.x, piece->cellUnits.y)) {
      // The piece jumps into the cell and slides there from where it was let go (Snap with its picture).
      piece->Snap(cell, true, false);
      // One cell is enough. If no empty block fits, the loop runs out and the piece stays where it
      // was dropped.
      return;
    }
}

}  // namespace neatly
