#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/grids/Int2.h"

namespace engine {
class Transform;
}  // namespace engine

namespace neatly {

class GridObject;
struct GridPuzzleData;

// A rectangle of equal cells laid over a level area; row 0 is at the bottom and cell index = x + y × columns.
// Grid objects detect and occupy its cells; the grid itself is plain data owned by whoever builds it.
class Grid {
 public:
  // One cell of the grid and the grid objects standing in it.
  struct Cell {
    // What stands in a cell; copies of a grid share the lists of occupied cells.
    using Contents = std::vector<engine::Ref<GridObject>>;

    // Position in cells, x + y × columns.
    int32_t index = 0;
    // Column.
    int32_t xPos = 0;
    // Row, 0 at the bottom.
    int32_t yPos = 0;
    // The pieces standing in the cell.
    std::shared_ptr<Contents> containedObjects = std::make_shared<Contents>();

    // Something stands in the cell.
    bool Occupied() const { return !containedObjects->empty(); }
    // The object is listed in the cell.
    bool Contains(const GridObject* object) const;
  };
  // A list of cells (a block, a row, a column).
  using CellGroup = std::vector<Cell*>;

  // numCellsX × numCellsY cells in index order; built once, so pointers to them stay valid.
  std::vector<Cell> cells;
  // Size of the whole grid in the container's local units.
  float width = 12.0f;
  float height = 8.0f;
  // Columns and rows.
  int32_t numCellsX = 6;
  int32_t numCellsY = 6;
  // Pieces detect and occupy cells only while the grid is active.
  bool isActive = true;
  // The grid's frame: its world position is the grid's centre; it scales and turns cell offsets.
  engine::Ref<engine::Transform> container;

  // A 12 × 8 grid of 6 × 6 cells with no frame and no cells built.
  Grid() = default;
  // Builds the cells of a grid of the given size and cell counts in the container's frame.
  Grid(float gridWidth, float gridHeight, int32_t gridCellsX, int32_t gridCellsY,
       engine::Transform* gridContainer);
  // Builds the cells of a grid with the record's size and cell counts in the container's frame.
  Grid(const GridPuzzleData& data, engine::Transform* gridContainer);
  // Same sizes and frame with fresh cells; each occupied cell shares its object list with the source's.
  Grid(const Grid& grid);
  Grid& operator=(const Grid&) = delete;

  // ---- Derived values ----
  // Width of one cell.
  float CellWidth() const { return width / static_cast<float>(numCellsX); }
  // Height of one cell.
  float CellHeight() const { return height / static_cast<float>(numCellsY); }
  // (CellWidth, CellHeight).
  engine::Vector2 CellSize() const { return {CellWidth(), CellHeight()}; }
  // (width, height).
  engine::Vector2 GridSize() const { return {width, height}; }
  // (numCellsX, numCellsY).
  Int2 CellUnits() const { return {numCellsX, numCellsY}; }
  // numCellsX × numCellsY.
  int32_t NumCells() const { return numCellsX * numCellsY; }
  // The container's local position, or the origin without a container.
  engine::Vector2 Origin() const;
  // Whether pieces may detect and occupy cells.
  bool Active() const { return isActive; }
  // Switches detection and occupying on or off.
  void SetActive(bool activeState) { isActive = activeState; }

  // ---- Geometry (world space) ----

  // The grid's lower-left corner: the container's centre minus half the grid in its frame.
  engine::Vector3 GridBottomLeftCorner() const;
  // The cell's lower-left corner.
  engine::Vector3 BottomLeftCornerOfCell(const Cell& cell) const;
  // The cell's centre.
  engine::Vector3 CellPosition(const Cell& cell) const;
  // The cell's upper-right corner.
  engine::Vector3 TopRightCornerOfCell(const Cell& cell) const;
  // A vector in the grid's frame turned into world space (unscaled without a container).
  engine::Vector3 TransformVector(engine::Vector3 v) const;
  // The cell whose lower-left corner is nearest to point; ties go to the lower index; nullptr without cells.
  Cell* GetNearestCell(engine::Vector2 point);
  // Strictly inside the rectangle from the group's first cell's lower-left to its last cell's upper-right.
  bool PointIsInsideCellGroup(const CellGroup& cellGroup, engine::Vector2 point) const;
  // The left end of a row's bottom (or top) edge, in the container's parent space.
  engine::Vector2 GetRowPosition(int32_t rowIndex, bool rowTopPosition) const;

  // ---- Indexing ----
  // The column and row lie on the grid.
  bool isValidCellCoordinate(int32_t xPos, int32_t yPos) const;
  // Index of a coordinate, or -1 when it is off the grid.
  int32_t GetCellIndex(int32_t xPos, int32_t yPos) const;
  // Index of a cell, or -1 for none.
  int32_t GetCellIndex(const Cell* cell) const;
  // The cell at an index, or nullptr when out of range.
  Cell* GetCellAtIndex(int32_t cellIndex);
  // The cell at an index, or nullptr when out of range.
  const Cell* GetCellAtIndex(int32_t cellIndex) const;
  // The row of a cell index.
  int32_t GetRowIndex(int32_t cellIndex) const { return cellIndex / numCellsX; }
  // Index of a block's last cell, -1 when the block leaves the grid.
  int32_t GetTopRightCellIndex(int32_t bottomLeftCellIndex, int32_t blockCellsX, int32_t blockCellsY);

  // ---- Blocks ----

  // The block's cells column by column, bottom to top; empty as soon as one cell falls off the grid.
  CellGroup GetCellGroup(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY);
  // The block whose lower-left cell has the index (empty when it leaves the grid).
  CellGroup GetCellGroup(int32_t bottomLeftIndex, int32_t blockCellsX, int32_t blockCellsY);
  // No cell of the group is occupied; false for an empty group.
  bool CellGroupIsEmpty(const CellGroup& group) const;
  // The block at bottomLeft is on the grid and free.
  bool CellGroupIsEmpty(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY);
  // The group rests on the bottom row, or every cell below one of its cells is in it or occupied.
  bool CellGroupIsStackable(const CellGroup& group);
  // The block at bottomLeft is on the grid and may rest where it is.
  bool CellGroupIsStackable(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY);
  // Some cell of the group holds one of the objects.
  bool CellGroupContainsObject(const CellGroup& group,
                               const std::vector<engine::Ref<GridObject>>& gridObjects) const;

  // ---- Rows and columns ----
  // The neighbour in the row below, or nullptr on the bottom row.
  Cell* GetCellBelow(const Cell& cell);
  // The neighbour in the row above, or nullptr on the top row.
  Cell* GetCellAbove(const Cell& cell);
  // The unoccupied cells in index order.
  CellGroup GetEmptyCells();
  // Left to right.
  CellGroup GetCellsInRow(int32_t rowIndex);
  // The row of the cell, left to right.
  CellGroup GetCellsInRow(const Cell& cell) { return GetCellsInRow(cell.yPos); }
  // Bottom to top.
  CellGroup GetCellsInColumn(int32_t colIndex);
  // The column of the cell, bottom to top.
  CellGroup GetCellsInColumn(const Cell& cell) { return GetCellsInColumn(cell.xPos); }
  // The unoccupied cells of the cell's row.
  CellGroup GetAvailableRowCells(const Cell& cell);
  // The occupied cells of the cell's row.
  CellGroup GetOccupiedRowCells(const Cell& cell);
  // Contents of the row's occupied cells in cell order; a wide object appears once per cell it covers.
  std::vector<engine::Ref<GridObject>> GetObjectsInRow(int32_t rowIndex);
  // The contents of the cell's row.
  std::vector<engine::Ref<GridObject>> GetObjectsInRow(const Cell& cell) {
    return GetObjectsInRow(cell.yPos);
  }
  // Contents of the column's occupied cells, bottom to top.
  std::vector<engine::Ref<GridObject>> GetObjectsInColumn(int32_t colIndex);
  // The contents of the cell's column.
  std::vector<engine::Ref<GridObject>> GetObjectsInColumn(const Cell& cell) {
    return GetObjectsInColumn(cell.xPos);
  }
  // Some cell of the row is occupied.
  bool HasObjectInRow(int32_t rowIndex);
  // Some cell of the column is occupied.
  bool HasObjectInColumn(int32_t colIndex);
  // Every cell is occupied (true for an empty list).
  static bool RowIsFull(const CellGroup& rowCells);
  // Every cell of the cell's row is occupied.
  bool RowIsFull(const Cell& cell) { return RowIsFull(GetCellsInRow(cell)); }
  // Every cell is occupied (true for an empty list).
  static bool ColumnIsFull(const CellGroup& columnCells) { return RowIsFull(columnCells); }
  // Every cell of the cell's column is occupied.
  bool ColumnIsFull(const Cell& cell) { return RowIsFull(GetCellsInColumn(cell)); }
  // Something stands in the top row.
  bool HasTopRowObject() { return HasObjectInRow(numCellsY - 1); }
  // The cell is in the top row.
  bool IsTopRowCell(const Cell& cell) const { return cell.index >= numCellsX * numCellsY - numCellsX; }

  // ---- Contents ----

  // Takes the object out of each listed cell, stopping at the first index that is not a cell.
  void RemoveObjectFromCell(const std::vector<int32_t>& cellIndices, const GridObject* objToRemove);
  // Gives the cell a new empty list (a copy of the grid keeps the old one).
  void ClearCell(int32_t cellIndex);
  // Gives each listed cell a new empty list.
  void ClearCells(const std::vector<int32_t>& cellIndices);

 private:
  // Cell i gets index i, column i mod numCellsX and row i div numCellsX.
  void InitGridCells();
};

}  // namespace neatly
