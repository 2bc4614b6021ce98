/*
 * Keeps a draggable piece and the grid cells it covers in step. Init puts the piece on a shared
 * grid and, given a start cell, into its block. After that the tracked objectPos decides which
 * cell is nearest, InAvailableCell whether the block there may be taken, and CheckCellAvailability
 * turns the answer into snaps and target events. That runs from FixedUpdate for a held piece that
 * snaps on hover, and through UpdateOccupiedCells on a drop. occupiedCell marks the block hovered
 * over or taken; cellsOccupied holds the indices needed to take the piece off the grid's lists
 * again.
 */
#include "game/grids/GridObject.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/grids/GridPuzzleBase.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GridObject)

void GridObject::Reflect(engine::FieldVisitor& v) {
  DragObjectBase::Reflect(v);
  v("cellUnits", cellUnits);
  v("startCell", startCell);
  v("cellDetectDistance", cellDetectDistance);
  v("isStackable", isStackable);
  v("shareCells", shareCells);
  v("shareableWith", shareableWith);
  v("snapEvent", snapEvent);
  v("snapTime", snapTime);
  v("snapOvershoot", snapOvershoot);
  v("snapEaseType", snapEaseType);
  v("snapToEmptyOnDrop", snapToEmptyOnDrop);
}

// ---- Derived values ----

engine::Vector2 GridObject::Size() const {
  if (!grid) return engine::Vector2::zero();
  const engine::Vector2 cell = grid->CellSize();
  // Cells of 0.5 × 0.5 and cellUnits of 2 × 3 give 1.0 × 1.5.
  return {cell.x * static_cast<float>(cellUnits.x), cell.y * static_cast<float>(cellUnits.y)};
}

engine::Vector2 GridObject::BottomLeftCorner() const {
  if (!grid) return engine::Vector2(objectPos);
  // Half the block in the grid's frame, as the piece was put in its cell: on a scaled or turned board an
  // unscaled half would miss the cell's corner and a piece standing in its cell would not find it.
  const engine::Vector2 half = HalfSize();
  // On an unturned, unscaled grid a 1.0 × 1.5 block tracked at (2, 2) has its corner at (1.5,
  // 1.25).
  return engine::Vector2(objectPos) - engine::Vector2(grid->TransformVector({half.x, half.y, 0.0f}));
}

Grid::Cell* GridObject::NearestCell() const {
  return grid ? grid->GetNearestCell(BottomLeftCorner()) : nullptr;
}

float GridObject::DistanceToNearestCell() const {
  Grid::Cell* cell = NearestCell();
  // Infinity fails every "near enough" comparison, so callers need no separate test for a missing
  // cell.
  if (!cell) return std::numeric_limits<float>::infinity();
  return (engine::Vector2(grid->BottomLeftCornerOfCell(*cell)) - BottomLeftCorner()).magnitude();
}

Grid::Cell* GridObject::TopRightCornerCell() const {
  return grid && !cellsOccupied.empty() ? grid->GetCellAtIndex(cellsOccupied.back()) : nullptr;
}

Grid::CellGroup GridObject::Block(const Grid::Cell* bottomLeft) const {
  return grid ? grid->GetCellGroup(bottomLeft, cellUnits.x, cellUnits.y) : Grid::CellGroup{};
}

// ---- Life cycle ----

void GridObject::Init(std::shared_ptr<Grid> onGrid, int32_t cellSizeX, int32_t cellSizeY, int32_t initCell) {
  if (renderer) initialSortingLayer = renderer->sortingLayerName();
  if (onGrid != grid) {
    // Cells of another grid mean nothing on this one.
    occupiedCell = nullptr;
    occupiedCellIndex = -1;
    cellsOccupied.clear();
  }
  // The move leaves onGrid empty, so the comparison with the old grid has to come before it.
  grid = std::move(onGrid);
  // Each axis falls back on its own: authored 2 × 3 with arguments 0 and 1 becomes 2 × 1.
  cellUnits = {cellSizeX > 0 ? cellSizeX : cellUnits.x, cellSizeY > 0 ? cellSizeY : cellUnits.y};
  if (cellUnits.x < 1 || cellUnits.y < 1) {
    // A block without cells could never enter the grid; say so and cover one cell.
    engine::Log::Error("GridObject '" + gameObject().GetName() + "': cellUnits (" +
                       std::to_string(cellUnits.x) + ", " + std::to_string(cellUnits.y) +
                       ") must be at least 1 × 1; using 1 for each");
    // Only the bad axis is raised: (0, 3) becomes (1, 3).
    cellUnits = {std::max(cellUnits.x, 1), std::max(cellUnits.y, 1)};
  }
  // A cell passed in replaces the authored startCell; -1 leaves the authored one in force. With
  // neither, the piece gets its grid but no block, and only the drag object's initialisation runs.
  if (initCell >= 0) {
    startCell = initCell;
  } else if (startCell < 0) {
    DragObjectBase::Init();
    return;
  }
  InitBlockInGrid(grid ? grid->GetCellAtIndex(startCell) : nullptr);
}

void GridObject::InitBlockInGrid(Grid::Cell* startingCell) {
  if (!startingCell) {
    // An uninitialised piece would lose its layer and pose on its first pickup: it starts where it stands.
    engine::Log::Error("GridObject '" + gameObject().GetName() + "': startCell " + std::to_string(startCell) +
                       " is not a cell of its grid; the piece starts where it stands");
    DragObjectBase::Init();
    return;
  }
  // The move comes first because UpdateOccupiedCells finds the block from objectPos; the other way
  // round the piece would look for cells where it stood before.
  PositionObjectInCell(*startingCell);
  UpdateOccupiedCells();
  DragObjectBase::Init();
}

void GridObject::OnDestroy() {
  // A removed object must not keep its cells taken.
  if (grid) grid->RemoveObjectFromCell(cellsOccupied, this);
  cellsOccupied.clear();
  occupiedCell = nullptr;
  occupiedCellIndex = -1;
  DragObjectBase::OnDestroy();
}

void GridObject::FixedUpdate() {
  if (!m_gridChecked) {
    m_gridChecked = true;
    // Every puzzle has started by the first physics step: a piece no puzzle put on a grid would otherwise
    // lose its pose on its first pickup.
    if (!grid) {
      LevelManager* manager = LevelManager::Instance.Get();
      LevelInterface* li = manager ? manager->ActiveLevelInterface.Get() : nullptr;
      engine::Log::Error((li ? "assets/Levels/" + li->assetsKey + ".json: " : std::string()) +
                         "GridObject '" + gameObject().GetName() +
                         "': no grid puzzle lists it in 'gridObjects'; it drags as a free object");
      if (!m_isInitialized) DragObjectBase::Init();
    }
  }
  DragObjectBase::FixedUpdate();
  // Drop pieces are left out here; they look for a cell only once OnDrop runs.
  if (isBeingHeld && snapEvent == SnapType::Hover && grid && grid->Active()) CheckCellAvailability();
}

// ---- Cells ----

engine::Vector3 GridObject::GetPositionInCell(const Grid::Cell& cell) const {
  const engine::Vector2 half = HalfSize();
  // The inverse of BottomLeftCorner: a piece tracked at this point has its lower-left corner on
  // the cell's corner, so its distance to the cell is zero.
  return grid->BottomLeftCornerOfCell(cell) + grid->TransformVector({half.x, half.y, 0.0f});
}

void GridObject::PositionObjectInCell(const Grid::Cell& cell) {
  const engine::Vector3 p = GetPositionInCell(cell);
  // Both positions are set together and flattened to z 0, so the tracked place and the initial one
  // agree with the transform set next.
  objectPos = initialObjectPos = {p.x, p.y, 0.0f};
  transform().SetPosition(objectPos);
}

void GridObject::SetOccupiedCell(Grid::Cell* cell) {
  occupiedCell = cell;
  occupiedCellIndex = cell ? cell->index : -1;
}

Grid::Cell* GridObject::InAvailableCell() const {
  Grid::Cell* nearest = NearestCell();
  const Grid::CellGroup block = Block(nearest);
  // An empty group means there is no usable block from the nearest cell, which also covers a
  // missing grid; the lines below may therefore use grid freely.
  if (block.empty()) return nullptr;
  // The sign of cellDetectDistance picks the test: 0.25 accepts a corner 0.2 away and refuses one
  // 0.3 away, 0 tests the piece's centre against the block instead, and a negative value skips
  // both.
  if (cellDetectDistance > 0.0f && DistanceToNearestCell() > cellDetectDistance) return nullptr;
  if (cellDetectDistance == 0.0f && !grid->PointIsInsideCellGroup(block, engine::Vector2(objectPos)))
    return nullptr;
  bool acceptable = grid->CellGroupIsEmpty(block);
  // Sharing widens the choice to cells held by named partners, while stacking narrows whatever
  // passed so far. A shared block must therefore still pass the stacking test.
  if (!acceptable && shareCells) acceptable = grid->CellGroupContainsObject(block, shareableWith);
  if (acceptable && isStackable) acceptable = grid->CellGroupIsStackable(block);
  return acceptable ? nearest : nullptr;
}

void GridObject::CheckCellAvailability() {
  if (!grid) return;
  Grid::Cell* free = InAvailableCell();
  if (free && snapped && occupiedCell && free != occupiedCell && snapEvent != SnapType::None) {
    // Slid straight from one free block to another: the object sits in the old one, so it goes back into
    // the finger and snaps anew below, or its cells and its picture would disagree.
    Pickup();
    snapped = false;
  }
  if (free) {
    // Recorded before the snap, because Snap is handed occupiedCell as its target.
    SetOccupiedCell(free);
    // The snapped flag stops a piece resting in its block from restarting its tweens on each
    // physics step.
    if (DistanceToNearestCell() < cellDetectDistance && snapEvent != SnapType::None && !snapped)
      Snap(occupiedCell, false, false);
    // Raised on every call that finds a free block, not just on the first, so listeners have to
    // cope with repeats.
    RaiseTargetEvent<GameEvent_ObjectDidEnterTarget>();
  } else if (occupiedCell) {
    if (snapEvent != SnapType::None && snapped) {
      Pickup();
      snapped = false;
    }
    // With the cell cleared, the next call that finds no free block does nothing, so this branch
    // reports each departure once.
    SetOccupiedCell(nullptr);
    RaiseTargetEvent<GameEvent_ObjectDidLeaveTarget>();
  }
}

void GridObject::UpdateOccupiedCells() {
  // A known block is listed again without any test; only a piece without one searches, and it may
  // still end up with none.
  if (!occupiedCell) CheckCellAvailability();
  if (!occupiedCell) return;
  // Forgetting the indices does not take the piece off those cells' lists. Before moving to
  // another block, go through ReleaseFromCells, which still has them.
  cellsOccupied.clear();
  for (Grid::Cell* cell : Block(occupiedCell)) {
    // The test keeps a repeated call from listing the piece twice in one cell, which would upset
    // checks that count a cell's contents.
    if (!cell->Contains(this)) cell->containedObjects->push_back(engine::Ref<GridObject>(this));
    cellsOccupied.push_back(cell->index);
  }
}

void GridObject::ReleaseFromCells() {
  if (occupiedCell) {
    SetOccupiedCell(nullptr);
    if (grid) grid->RemoveObjectFromCell(cellsOccupied, this);
    cellsOccupied.clear();
  }
  RaiseTargetEvent<GameEvent_ObjectDidLeaveTarget>();
}

void GridObject::RefreshOccupiedCells() {
  ReleaseFromCells();
  // The release has cleared occupiedCell, so this searches from the current objectPos instead of
  // listing the old block again.
  UpdateOccupiedCells();
}

template <class E>
void GridObject::RaiseTargetEvent() {
  GameEventManager::AddGameEvent<E>(typename E::EventData(engine::Ref<LevelObject>(this), nullptr));
}

// ---- Pickup and drop ----

void GridObject::OnPickup() {
  // Running tweens are stopped first, or they would go on pulling the piece toward its old cell
  // while it is held.
  CancelSnap();
  SetPlaced(false);
  if (snapEvent != SnapType::None) snapped = false;
  ReleaseFromCells();
}

bool GridObject::OnDrop() {
  if (grid && grid->Active()) UpdateOccupiedCells();
  // A fallback for when the block under the piece was refused. The snap occupies cells itself, so
  // the return value below already reflects it.
  if (snapToEmptyOnDrop && !occupiedCell) SnapToNearestEmptyCell();
  return !occupiedCell;
}

void GridObject::SetPlaced(bool isPlaced, const GameEventData* overrideData, bool bypassEventCalls) {
  const bool wasPlaced = placed;
  DragObjectBase::SetPlaced(isPlaced, overrideData, bypassEventCalls);
  // Only the change from unplaced to placed counts; a rule check that confirms a placed piece
  // again does not sort it anew.
  if (placed && !wasPlaced) OnPlaced();
}

engine::Transform* GridObject::GetHintTarget() {
  GridPuzzleBase* puzzle = m_puzzle.Get();
  if (!puzzle || puzzle->fixObjectsToGrid || !grid) return nullptr;
  Grid::Cell* cell = puzzle->HintCell(*this);
  if (!cell) return nullptr;
  // The marker is made once and then only moved, so repeated hints do not pile up objects.
  if (!m_hintMarker) {
    engine::Transform* parent = grid->container ? grid->container.Get() : transform().parent();
    m_hintMarker = &engine::GameObject::Create(gameObject().GetName() + " Hint", parent)->transform();
  }
  m_hintMarker->SetPosition(GetPositionInCell(*cell));
  return m_hintMarker.Get();
}

void GridObject::OnPlaced() {
  SetSortOrderAndZDepth(0);
}

}  // namespace neatly
