#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "game/drag/DragObjectBase.h"
#include "game/grids/Grid.h"
#include "game/grids/Int2.h"

namespace neatly {

class GridPuzzleBase;

// A drag object that covers a block of whole cells of a grid: it snaps onto free cells while hovered over
// them or when dropped, occupies them while there (optionally only on top of others, or sharing cells with
// named partners) and reports entering and leaving the grid as target events.
class GridObject : public DragObjectBase {
 public:
  // When the object snaps into a cell.
  enum class SnapType : int32_t { None = 0, Hover = 1, Drop = 2 };

  // ---- Authored ----
  // Block size in cells (columns, rows).
  Int2 cellUnits{1, 1};
  // Cell the object starts in; -1 for none.
  int32_t startCell = -1;
  // Detection and snapping distance; 0 asks for the centre strictly inside the block, negative for no test.
  float cellDetectDistance = 0.25f;
  // The block may only rest on the bottom row or on occupied cells.
  bool isStackable = false;
  // The block may overlap cells that hold one of shareableWith.
  bool shareCells = false;
  // Partners whose cells may be shared.
  std::vector<engine::Ref<GridObject>> shareableWith;
  // When the object snaps into a cell.
  SnapType snapEvent = SnapType::Hover;
  // Duration of the snap tweens, in seconds.
  float snapTime = 0.25f;
  // Overshoot of the snap easing.
  float snapOvershoot = 0.5f;
  // Easing of the snap tweens.
  engine::Ease snapEaseType = engine::Ease::EaseOutBack;
  // A drop outside any free block snaps to the nearest free block.
  bool snapToEmptyOnDrop = false;

  // ---- Run-time state ----
  // Shared with whoever built the grid (a grid puzzle) and the other objects on it.
  std::shared_ptr<Grid> grid;
  // Bottom-left cell of the block the object stands in or hovers over; a cell of grid, or nullptr.
  Grid::Cell* occupiedCell = nullptr;
  // Index of occupiedCell, -1 when none.
  int32_t occupiedCellIndex = -1;
  // Indices of the block's cells, in block order.
  std::vector<int32_t> cellsOccupied;
  // A snap request completed; cleared on pickup and when a hover snap is left.
  bool snapped = false;
  // Id of the last snap move of the object.
  engine::TweenId snapTween = 0;
  // Id of the last slide of the picture back onto the object.
  engine::TweenId snapRendererTween = 0;
  // Id of the snap's turn back to upright.
  engine::TweenId m_snapRotateTween = 0;
  // The puzzle that put the piece on its grid.
  engine::Ref<GridPuzzleBase> m_puzzle;
  // Where a hint shows the piece to: a marker under the grid, made on the first hint.
  engine::Ref<engine::Transform> m_hintMarker;
  // The first physics step has looked for the piece's grid.
  bool m_gridChecked = false;

  const char* TypeName() const override { return "GridObject"; }
  // The authored fields after the drag object's.
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Derived values ----

  // The block's size: the grid's cell size times cellUnits (unscaled); zero without a grid.
  engine::Vector2 Size() const;
  // Size × 0.5.
  engine::Vector2 HalfSize() const { return Size() * 0.5f; }
  // The tracked position minus HalfSize turned into the grid's frame.
  engine::Vector2 BottomLeftCorner() const;
  // The grid cell whose lower-left corner is nearest to BottomLeftCorner, or nullptr.
  Grid::Cell* NearestCell() const;
  // From BottomLeftCorner to NearestCell's lower-left corner (infinite without a cell).
  float DistanceToNearestCell() const;
  // occupiedCell.
  Grid::Cell* BottomLeftCornerCell() const { return occupiedCell; }
  // The cell of the last index in cellsOccupied, or nullptr.
  Grid::Cell* TopRightCornerCell() const;
  // The object stands in or hovers over a block.
  bool InsideCell() const { return occupiedCell != nullptr; }
  // cellDetectDistance.
  float DetectDistance() const { return cellDetectDistance; }
  // The drag object's initialisation has run.
  bool isInitialized() const { return m_isInitialized; }
  // The snap move (or the picture's slide back) is under way.
  bool IsSnapping() const;

  // ---- Grid operations ----

  // Puts the object on grid: block size (0 keeps the authored one) and start cell (-1 keeps startCell).
  void Init(std::shared_ptr<Grid> onGrid, int32_t cellSizeX, int32_t cellSizeY, int32_t initCell);
  using DragObjectBase::Init;
  // Places the object in its start cell and occupies the block, then runs the drag object's initialisation
  // (in place, with an error, when there is no such cell).
  virtual void InitBlockInGrid(Grid::Cell* startingCell);
  // NearestCell when the block there is free for this object and near enough, else nullptr.
  Grid::Cell* InAvailableCell() const;
  // Follows the free block under the object: hover snaps, enter and leave events.
  void CheckCellAvailability();
  // Lists the object in every cell of its block (finding the block first when it has none).
  void UpdateOccupiedCells();
  // Leaves the block; always raises GameEvent_ObjectDidLeaveTarget.
  void ReleaseFromCells();
  // Leaves the block, then finds and occupies it again.
  void RefreshOccupiedCells();
  // Sets occupiedCell and its index (nullptr and -1 for none).
  void SetOccupiedCell(Grid::Cell* cell);
  // World point of the object's centre when its block starts at cell.
  engine::Vector3 GetPositionInCell(const Grid::Cell& cell) const;
  // Moves the object (and its tracked and initial positions) to its place in cell at once.
  void PositionObjectInCell(const Grid::Cell& cell);
  // Snaps into a cell (occupiedCell for nullptr), moving the object, or with snapRenderer jumping the object
  // and sliding its picture after it; the mute flag has no effect.
  void Snap(Grid::Cell* snapToCell, bool snapRenderer, bool mute);
  // Snaps to the free block whose lower-left corner is nearest the object's (sharing is not considered).
  void SnapToNearestEmptyCell();
  // Sets the snapped flag.
  void SetSnapped(bool isSnapped) { snapped = isSnapped; }
  // Stops the snap move, its picture slide and its turn.
  void CancelSnap();
  // Sorts the object to the front of its layer when it is placed.
  virtual void OnPlaced();
  // A marker at the free block its puzzle would show it to (nothing on a fixed grid, where every piece
  // already stands in a cell).
  engine::Transform* GetHintTarget() override;
  // Changes the placed state; a piece that becomes placed runs OnPlaced.
  void SetPlaced(bool isPlaced, const GameEventData* overrideData = nullptr,
                 bool bypassEventCalls = false) override;

  // ---- Overrides ----
  // Unplaced, unsnapped and out of its cells when picked up.
  void OnPickup() override;
  // True when the object ended in no cell, so its own drop behaviour runs.
  bool OnDrop() override;

 protected:
  // A grid object is initialised only through Init.
  void Start() override {}
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Raises the target event named by E for this object with no target.
  template <class E>
  void RaiseTargetEvent();
  // The cells of the block that starts at bottomLeft.
  Grid::CellGroup Block(const Grid::Cell* bottomLeft) const;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::GridObject::SnapType> {
  static constexpr EnumEntry<neatly::GridObject::SnapType> ENTRIES[] = {
      {neatly::GridObject::SnapType::None, "None"},
      {neatly::GridObject::SnapType::Hover, "Hover"},
      {neatly::GridObject::SnapType::Drop, "Drop"}};
};
