/*
 * Lays a rectangle of cells around a container transform and answers where each cell lies, which
 * cells form a block, row or column, and what stands in them. Coordinate lookups go through
 * GetCellIndex and GetCellAtIndex, which turn anything off the grid into -1 and then nullptr; the
 * block, row and neighbour queries build on that instead of checking ranges themselves. Groups are
 * lists of pointers into cells, so they must not outlive the grid that made them. Object lists sit
 * behind shared pointers, which lets a copied grid share them with its source.
 */
#include "game/grids/Grid.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/grids/GridObject.h"
#include "game/grids/GridPuzzleData.h"

namespace neatly {

bool Grid::Cell::Contains(const GridObject* object) const {
  return std::any_of(containedObjects->begin(), containedObjects->end(),
                     [object](const engine::Ref<GridObject>& o) { return o.Get() == object; });
}

Grid::Grid(float gridWidth, float gridHeight, int32_t gridCellsX, int32_t gridCellsY,
           engine::Transform* gridContainer)
    : width(gridWidth),
      height(gridHeight),
      numCellsX(gridCellsX),
      numCellsY(gridCellsY),
      container(gridContainer) {
  InitGridCells();
}

Grid::Grid(const GridPuzzleData& data, engine::Transform* gridContainer)
    : Grid(data.width, data.height, data.numCellsX, data.numCellsY, gridContainer) {}

Grid::Grid(const Grid& grid)
    : width(grid.width),
      height(grid.height),
      numCellsX(grid.numCellsX),
      numCellsY(grid.numCellsY),
      isActive(grid.isActive),
      container(grid.container) {
  // Fresh cells come first, so a cell that is empty in the source gets a list of its own here.
  // Only occupied cells are then pointed at the source's lists, and a change made in place to such
  // a list shows in both grids.
  InitGridCells();
  for (size_t i = 0; i < cells.size() && i < grid.cells.size(); i++)
    if (grid.cells[i].Occupied()) cells[i].containedObjects = grid.cells[i].containedObjects;
}

void Grid::InitGridCells() {
  // A grid without columns or rows has no cells rather than a division by zero.
  const int32_t count = numCellsX > 0 && numCellsY > 0 ? numCellsX * numCellsY : 0;
  cells.assign(static_cast<size_t>(count), Cell{});
  for (int32_t i = 0; i < count; i++) {
    Cell& cell = cells[static_cast<size_t>(i)];
    cell.index = i;
    // With 6 columns, index 8 becomes column 2 of row 1, the reverse of x + y × columns in
    // GetCellIndex.
    cell.xPos = i % numCellsX;
    cell.yPos = i / numCellsX;
    // assign copied one Cell into every slot, and with it one shared list. Without a new list per
    // cell, an object put in one cell would appear in all of them.
    cell.containedObjects = std::make_shared<Cell::Contents>();
  }
}

// ---- Geometry ----

engine::Vector2 Grid::Origin() const {
  if (!container) return engine::Vector2::zero();
  engine::Vector3 p = container->localPosition();
  return {p.x, p.y};
}

engine::Vector3 Grid::TransformVector(engine::Vector3 v) const {
  return container ? container->TransformVector(v) : v;
}

engine::Vector3 Grid::GridBottomLeftCorner() const {
  const engine::Vector3 centre = container ? container->position() : engine::Vector3::zero();
  // The container marks the centre, so a 12 × 8 grid at the world origin, unscaled and unturned,
  // starts at (-6, -4).
  return centre - TransformVector({width / 2.0f, height / 2.0f, 0.0f});
}

engine::Vector3 Grid::BottomLeftCornerOfCell(const Cell& cell) const {
  // The offset is built in grid units and only then scaled and turned. With 2 × 2 cells and the
  // corner at (-6, -4), the cell in column 2, row 1 starts at (-2, -2).
  return GridBottomLeftCorner() + TransformVector({CellWidth() * static_cast<float>(cell.xPos),
                                                   CellHeight() * static_cast<float>(cell.yPos), 0.0f});
}

engine::Vector3 Grid::CellPosition(const Cell& cell) const {
  return BottomLeftCornerOfCell(cell) + TransformVector({CellWidth() / 2.0f, CellHeight() / 2.0f, 0.0f});
}

engine::Vector3 Grid::TopRightCornerOfCell(const Cell& cell) const {
  return BottomLeftCornerOfCell(cell) + TransformVector({CellWidth(), CellHeight(), 0.0f});
}

// Distance is measured to lower-left corners, not centres, so a point in the upper right of a cell
// finds a neighbour where there is one. There is no distance limit: a point far off the grid still
// gets a cell.
Grid::Cell* Grid::GetNearestCell(engine::Vector2 point) {
  Cell* nearest = nullptr;
  float best = 0.0f;
  for (Cell& cell : cells) {
    float d = (engine::Vector2(BottomLeftCornerOfCell(cell)) - point).sqrMagnitude();
    if (!nearest || d < best) {
      nearest = &cell;
      best = d;
    }
  }
  return nearest;
}

bool Grid::PointIsInsideCellGroup(const CellGroup& cellGroup, engine::Vector2 point) const {
  if (cellGroup.empty()) return false;
  // The test is made in the grid's own frame, so a turned grid still has a rectangle for a block.
  const engine::Vector3 lo = BottomLeftCornerOfCell(*cellGroup.front());
  // Relies on the order GetCellGroup builds: the first cell is the lower-left one, the last the
  // upper-right one. A group in another order would give a different rectangle.
  const engine::Vector3 hi = TopRightCornerOfCell(*cellGroup.back());
  engine::Vector3 a = lo, b = hi, p{point.x, point.y, 0.0f};
  if (container) {
    // All three points are taken relative to the grid's corner before the inverse, because a
    // vector transform leaves out the container's position.
    a = container->InverseTransformVector(lo - GridBottomLeftCorner());
    b = container->InverseTransformVector(hi - GridBottomLeftCorner());
    p = container->InverseTransformVector(engine::Vector3(point.x, point.y, 0.0f) - GridBottomLeftCorner());
  }
  // min and max keep the test right when a negative scale swaps the corners. The comparisons are
  // strict, so a point on the edge between two blocks is in neither.
  return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x) && p.y > std::min(a.y, b.y) &&
         p.y < std::max(a.y, b.y);
}

engine::Vector2 Grid::GetRowPosition(int32_t rowIndex, bool rowTopPosition) const {
  const engine::Vector2 origin = Origin();
  // Row r's top edge is row r + 1's bottom edge. With height 8, 4 rows and the origin at y = 0,
  // row 1 runs from -2 to 0.
  return {origin.x, origin.y - height / 2.0f +
                        CellHeight() * static_cast<float>(rowTopPosition ? rowIndex + 1 : rowIndex)};
}

// ---- Indexing ----

bool Grid::isValidCellCoordinate(int32_t xPos, int32_t yPos) const {
  return xPos >= 0 && xPos < numCellsX && yPos >= 0 && yPos < numCellsY;
}

int32_t Grid::GetCellIndex(int32_t xPos, int32_t yPos) const {
  // The range check has to come before the formula: with 6 columns, x = 6 in row 0 would otherwise
  // give 6, the first cell of row 1.
  return isValidCellCoordinate(xPos, yPos) ? xPos + yPos * numCellsX : -1;
}

int32_t Grid::GetCellIndex(const Cell* cell) const {
  // Computed from the cell's column and row, not from its stored index.
  return cell ? GetCellIndex(cell->xPos, cell->yPos) : -1;
}

Grid::Cell* Grid::GetCellAtIndex(int32_t cellIndex) {
  return cellIndex >= 0 && cellIndex < static_cast<int32_t>(cells.size())
             ? &cells[static_cast<size_t>(cellIndex)]
             : nullptr;
}

const Grid::Cell* Grid::GetCellAtIndex(int32_t cellIndex) const {
  return const_cast<Grid*>(this)->GetCellAtIndex(cellIndex);
}

int32_t Grid::GetTopRightCellIndex(int32_t bottomLeftCellIndex, int32_t blockCellsX, int32_t blockCellsY) {
  // For a 2 × 2 block at index 0 with 6 columns the group is 0, 6, 1, 7, so the result is 7.
  CellGroup group = GetCellGroup(bottomLeftCellIndex, blockCellsX, blockCellsY);
  return group.empty() ? -1 : group.back()->index;
}

// ---- Blocks ----

Grid::CellGroup Grid::GetCellGroup(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY) {
  CellGroup group;
  if (!bottomLeft) return group;
  // Columns outside, rows inside: callers that use front() and back() as opposite corners depend
  // on this order. A block size of zero or less leaves the group empty.
  for (int32_t x = 0; x < blockCellsX; x++)
    for (int32_t y = 0; y < blockCellsY; y++) {
      Cell* cell = GetCellAtIndex(GetCellIndex(bottomLeft->xPos + x, bottomLeft->yPos + y));
      // Drops the cells gathered so far, so a caller never gets part of a block.
      if (!cell) return {};
      group.push_back(cell);
    }
  return group;
}

Grid::CellGroup Grid::GetCellGroup(int32_t bottomLeftIndex, int32_t blockCellsX, int32_t blockCellsY) {
  return GetCellGroup(GetCellAtIndex(bottomLeftIndex), blockCellsX, blockCellsY);
}

bool Grid::CellGroupIsEmpty(const CellGroup& group) const {
  // An empty group is what a block off the grid looks like, and none_of would call it free.
  if (group.empty()) return false;
  return std::none_of(group.begin(), group.end(), [](const Cell* c) { return c->Occupied(); });
}

bool Grid::CellGroupIsEmpty(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY) {
  return CellGroupIsEmpty(GetCellGroup(bottomLeft, blockCellsX, blockCellsY));
}

bool Grid::CellGroupIsStackable(const CellGroup& group) {
  if (group.empty()) return false;
  // For a group from GetCellGroup the first cell is in its lowest row, so this one test tells
  // whether the block stands on the floor.
  if (group.front()->yPos == 0) return true;
  for (const Cell* cell : group) {
    const Cell* below = GetCellBelow(*cell);
    const bool inGroup = std::find(group.begin(), group.end(), below) != group.end();
    // Cells higher in the block are carried by the block itself, so only its lowest row needs
    // occupied cells beneath, and it needs them under its full width.
    if (!below || (!inGroup && !below->Occupied())) return false;
  }
  return true;
}

bool Grid::CellGroupIsStackable(const Cell* bottomLeft, int32_t blockCellsX, int32_t blockCellsY) {
  return CellGroupIsStackable(GetCellGroup(bottomLeft, blockCellsX, blockCellsY));
}

bool Grid::CellGroupContainsObject(const CellGroup& group,
                                   const std::vector<engine::Ref<GridObject>>& gridObjects) const {
  for (const Cell* cell : group)
    for (const engine::Ref<GridObject>& object : gridObjects)
      if (object && cell->Contains(object.Get())) return true;
  return false;
}

// ---- Rows and columns ----

Grid::Cell* Grid::GetCellBelow(const Cell& cell) {
  return GetCellAtIndex(GetCellIndex(cell.xPos, cell.yPos - 1));
}

Grid::Cell* Grid::GetCellAbove(const Cell& cell) {
  return GetCellAtIndex(GetCellIndex(cell.xPos, cell.yPos + 1));
}

Grid::CellGroup Grid::GetEmptyCells() {
  CellGroup empty;
  for (Cell& cell : cells)
    if (!cell.Occupied()) empty.push_back(&cell);
  return empty;
}

Grid::CellGroup Grid::GetCellsInRow(int32_t rowIndex) {
  CellGroup row;
  // A row off the grid fails every lookup and gives an empty list.
  for (int32_t x = 0; x < numCellsX; x++)
    if (Cell* cell = GetCellAtIndex(GetCellIndex(x, rowIndex))) row.push_back(cell);
  return row;
}

Grid::CellGroup Grid::GetCellsInColumn(int32_t colIndex) {
  CellGroup column;
  for (int32_t y = 0; y < numCellsY; y++)
    if (Cell* cell = GetCellAtIndex(GetCellIndex(colIndex, y))) column.push_back(cell);
  return column;
}

Grid::CellGroup Grid::GetAvailableRowCells(const Cell& cell) {
  CellGroup row = GetCellsInRow(cell);
  // Filters a list of pointers made for this call; the grid's cells stay as they are.
  std::erase_if(row, [](const Cell* c) { return c->Occupied(); });
  return row;
}

Grid::CellGroup Grid::GetOccupiedRowCells(const Cell& cell) {
  CellGroup row = GetCellsInRow(cell);
  std::erase_if(row, [](const Cell* c) { return !c->Occupied(); });
  return row;
}

namespace {
std::vector<engine::Ref<GridObject>> Contents(const Grid::CellGroup& group) {
  std::vector<engine::Ref<GridObject>> objects;
  for (const Grid::Cell* cell : group)
    objects.insert(objects.end(), cell->containedObjects->begin(), cell->containedObjects->end());
  return objects;
}
}  // namespace

std::vector<engine::Ref<GridObject>> Grid::GetObjectsInRow(int32_t rowIndex) {
  return Contents(GetCellsInRow(rowIndex));
}

std::vector<engine::Ref<GridObject>> Grid::GetObjectsInColumn(int32_t colIndex) {
  return Contents(GetCellsInColumn(colIndex));
}

bool Grid::HasObjectInRow(int32_t rowIndex) {
  CellGroup row = GetCellsInRow(rowIndex);
  return std::any_of(row.begin(), row.end(), [](const Cell* c) { return c->Occupied(); });
}

bool Grid::HasObjectInColumn(int32_t colIndex) {
  CellGroup column = GetCellsInColumn(colIndex);
  return std::any_of(column.begin(), column.end(), [](const Cell* c) { return c->Occupied(); });
}

bool Grid::RowIsFull(const CellGroup& rowCells) {
  return std::all_of(rowCells.begin(), rowCells.end(), [](const Cell* c) { return c->Occupied(); });
}

// ---- Contents ----

void Grid::RemoveObjectFromCell(const std::vector<int32_t>& cellIndices, const GridObject* objToRemove) {
  for (int32_t index : cellIndices) {
    Cell* cell = GetCellAtIndex(index);
    if (!cell) return;
    // Edits the list in place, so a grid copy sharing it loses the object too. Repeated entries of
    // the object all go.
    std::erase_if(*cell->containedObjects,
                  [objToRemove](const engine::Ref<GridObject>& o) { return o.Get() == objToRemove; });
  }
}

void Grid::ClearCell(int32_t cellIndex) {
  // Replacing the pointer instead of emptying the list is what spares the other grid; clear()
  // would empty the cell there as well.
  if (Cell* cell = GetCellAtIndex(cellIndex)) cell->containedObjects = std::make_shared<Cell::Contents>();
}

void Grid::ClearCells(const std::vector<int32_t>& cellIndices) {
  for (int32_t index : cellIndices) ClearCell(index);
}

}  // namespace neatly
