#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/grids/Grid.h"
#include "game/levels/ObjectController.h"

namespace engine {
class Transform;
}  // namespace engine

namespace neatly {

class GridObject;
struct GridEventData;
struct GameEventData;

// The object controller of a level area laid out as a grid: builds the grid at start, hands its pieces to
// the level, puts them in their start cells and follows their drags: pieces entering the grid are parented
// under it, a fixed grid makes room under a hovering piece and catches pieces dropped outside any cell.
// Subclasses decide when the puzzle is solved through the hooks.
class GridPuzzleBase : public ObjectController {
 public:
  // ---- Authored ----
  // The puzzle's pieces, in authored order.
  std::vector<engine::Ref<GridObject>> gridObjects;
  // The grid's frame (centre, scale, rotation).
  engine::Ref<engine::Transform> gridContainer;
  // Grid size when cellSize is zero.
  float gridWidth = 12.0f;
  float gridHeight = 8.0f;
  // When not zero, the grid size is cellSize times the cell counts.
  engine::Vector2 cellSize{0.0f, 0.0f};
  // Columns and rows.
  int32_t numCellsX = 3;
  int32_t numCellsY = 3;
  // Pieces start in cells 0, 1, 2, … in list order, stay inside the grid, swap out of the way and never
  // rest outside a cell.
  bool fixObjectsToGrid = false;
  // Pieces inside the grid are parented under the grid container.
  bool nestObjectsInGrid = false;
  // Pieces that move without being held update their cells.
  bool doPassiveDetection = false;

  // ---- Run-time state ----
  // Built at start; shared with the pieces.
  std::shared_ptr<Grid> grid;
  // Mirror of the grid's active flag, refreshed each frame.
  bool gridIsActive = true;

  const char* TypeName() const override { return "GridPuzzleBase"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Hooks for subclasses ----

  // After every piece is on the grid: a fixed puzzle confines its pieces to the grid's box.
  virtual void OnGridObjectsInit();
  // The grid's state changed or is about to be read; nothing here.
  virtual void RefreshGrid() {}
  virtual void OnPickupGridObject(GridObject& gridObj) { (void)gridObj; }
  virtual void OnMovingGridObject(GridObject& gridObj) { (void)gridObj; }
  virtual void OnSnappedGridObject(GridObject& gridObj) { (void)gridObj; }
  virtual void OnObjectEnterGrid(GridObject& gridObj) { (void)gridObj; }
  virtual void OnObjectExitGrid(GridObject& gridObj) { (void)gridObj; }
  virtual void OnDropGridObject(GridObject& gridObj) { (void)gridObj; }

  // Switches the collider of every piece on or off.
  void SetGridObjectsActive(bool active);
  // Pushes the pieces standing in the cell a held piece hovers over to their nearest free blocks.
  void SwapFixedObjects(GridObject& gridObj);
  // The live pieces, in list order.
  std::vector<GridObject*> Pieces() const;
  // The level file and object path for error messages ("assets/Levels/Level12.json: Suitcase").
  std::string Where() const;

  // ---- Listeners ----
  void ObjectPickedUp(const GameEventData& data);
  void ObjectIsMoving(const GameEventData& data);
  void ObjectSnappedToGrid(const GameEventData& data);
  void ObjectDidEnterGrid(const GameEventData& data);
  void ObjectDidLeaveGrid(const GameEventData& data);
  void ObjectDropped(const GameEventData& data);

  // ---- Solving, for subclasses (the base puzzle never counts a piece) ----

  // The rule counts the piece where it stands; nothing counts here.
  virtual bool PieceCounts(const GridObject& piece) const {
    (void)piece;
    return false;
  }
  // What the puzzle needs beyond every piece counting (a full grid, say); true here.
  virtual bool PuzzleConditionsMet() const { return true; }
  // The solution number the puzzle reports once solved.
  virtual int32_t PuzzleSolutionNumber() const { return 0; }
  // The cell a hint shows the piece to (its block's bottom-left), or nullptr; none here.
  virtual Grid::Cell* HintCell(const GridObject& piece) const {
    (void)piece;
    return nullptr;
  }
  // The first block, in cell order, that no other piece holds and where accepts the piece, or nullptr.
  Grid::Cell* FirstFreeBlock(const GridObject& piece,
                             const std::function<bool(const Grid::Cell&)>& where) const;
  // Marks each settled piece placed or not by PieceCounts, then reports the puzzle solved (once) when
  // every piece counts and PuzzleConditionsMet; a held or snapping piece keeps the puzzle open.
  void CheckPuzzleRule();
  // A piece that is neither held nor on its way into a cell.
  static bool Settled(const GridObject& piece);

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Builds the grid from the authored sizes; subclasses may change the sizes first.
  virtual void BuildGrid();
  // Block size a piece is given when it is put on the grid; (0, 0) keeps its own.
  virtual Int2 PieceCellUnits(size_t pieceIndex) const {
    (void)pieceIndex;
    return {0, 0};
  }

  // The event's object when it is one of this puzzle's pieces, else nullptr.
  GridObject* PuzzlePiece(const GameEventData& data) const;
};

}  // namespace neatly
