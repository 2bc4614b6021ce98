/*
 * Decides whether pieces stand in cells of their own kind, with kinds given as text per row,
 * column or cell and per piece. CellKind and PieceKind look the texts up, and both the counting
 * test and the hint compare their results. An empty text means no kind and never matches. Each
 * pickup, snap and drop runs the rule check again.
 */
#include "game/grids/GridMatchingPuzzle.h"

#include <map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/grids/GridObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GridMatchingPuzzle)

void GridMatchingPuzzle::Reflect(engine::FieldVisitor& v) {
  GridPuzzleBase::Reflect(v);
  v("matchBy", matchBy);
  v("kinds", kinds);
  v("pieceKinds", pieceKinds);
}

void GridMatchingPuzzle::Start() {
  GridPuzzleBase::Start();
  // Only logs, so a puzzle with misfitting kinds still starts.
  CheckKinds();
}

std::string GridMatchingPuzzle::CellKind(const Grid::Cell& cell) const {
  // For cell 8 of a grid with 6 columns this picks kinds[1] by row, kinds[2] by column and
  // kinds[8] by cell.
  const int32_t i = matchBy == MatchBy::Row ? cell.yPos : matchBy == MatchBy::Column ? cell.xPos : cell.index;
  return i >= 0 && i < static_cast<int32_t>(kinds.size()) ? kinds[static_cast<size_t>(i)] : std::string();
}

std::string GridMatchingPuzzle::PieceKind(const GridObject& piece) const {
  // The two lists are matched by position, so reordering gridObjects without pieceKinds changes
  // which kind a piece has.
  for (size_t i = 0; i < gridObjects.size() && i < pieceKinds.size(); i++)
    if (gridObjects[i].Get() == &piece) return pieceKinds[i];
  return {};
}

void GridMatchingPuzzle::CheckKinds() const {
  if (!grid) return;
  if (pieceKinds.size() != gridObjects.size())
    engine::Log::Error(Where() + ": field 'pieceKinds': " + std::to_string(pieceKinds.size()) +
                       " kinds for " + std::to_string(gridObjects.size()) +
                       " pieces; a piece without a kind never counts");
  const size_t expected = matchBy == MatchBy::Row      ? static_cast<size_t>(grid->numCellsY)
                          : matchBy == MatchBy::Column ? static_cast<size_t>(grid->numCellsX)
                                                       : static_cast<size_t>(grid->NumCells());
  if (kinds.size() != expected)
    engine::Log::Error(Where() + ": field 'kinds': " + std::to_string(kinds.size()) + " kinds for " +
                       std::to_string(expected) +
                       (matchBy == MatchBy::Row      ? " rows"
                        : matchBy == MatchBy::Column ? " columns"
                                                     : " cells"));
  // Compares areas, not shapes: two 2 × 1 pieces of a kind need 4 cells, so a single row of 3 is
  // reported, but pieces that pass may still not fit side by side.
  std::map<std::string, int32_t> cellsOfKind, areaOfKind;
  for (const Grid::Cell& cell : grid->cells) cellsOfKind[CellKind(cell)]++;
  for (GridObject* piece : Pieces()) areaOfKind[PieceKind(*piece)] += piece->cellUnits.x * piece->cellUnits.y;
  for (const auto& [kind, area] : areaOfKind)
    if (!kind.empty() && area > cellsOfKind[kind])
      engine::Log::Error(Where() + ": field 'pieceKinds': the '" + kind + "' pieces cover " +
                         std::to_string(area) + " cells but only " + std::to_string(cellsOfKind[kind]) +
                         " cells are of that kind; the puzzle cannot be solved");
}

bool GridMatchingPuzzle::PieceCounts(const GridObject& piece) const {
  if (!grid || !piece.InsideCell() || piece.cellsOccupied.empty()) return false;
  const std::string kind = PieceKind(piece);
  // Without this, a piece with no kind would match cells with no kind, as both are empty text.
  if (kind.empty()) return false;
  for (int32_t index : piece.cellsOccupied) {
    const Grid::Cell* cell = grid->GetCellAtIndex(index);
    // Every covered cell must pass, so a wide piece reaching into another kind's column does not
    // count, nor does one sharing a cell.
    if (!cell || cell->containedObjects->size() != 1 || CellKind(*cell) != kind) return false;
  }
  return true;
}

Grid::Cell* GridMatchingPuzzle::HintCell(const GridObject& piece) const {
  const std::string kind = PieceKind(piece);
  if (kind.empty()) return nullptr;
  // The test looks at kinds alone; finding blocks that are free is left to FirstFreeBlock.
  return FirstFreeBlock(piece, [&](const Grid::Cell& cell) {
    for (const Grid::Cell* c : grid->GetCellGroup(&cell, piece.cellUnits.x, piece.cellUnits.y))
      if (CellKind(*c) != kind) return false;
    return true;
  });
}

void GridMatchingPuzzle::OnPickupGridObject(GridObject& gridObj) {
  (void)gridObj;
  // Taking one piece away can matter to another: a cell holding two pieces counts for neither
  // until one leaves.
  CheckPuzzleRule();
}

void GridMatchingPuzzle::OnSnappedGridObject(GridObject& gridObj) {
  (void)gridObj;
  CheckPuzzleRule();
}

void GridMatchingPuzzle::OnDropGridObject(GridObject& gridObj) {
  (void)gridObj;
  CheckPuzzleRule();
}

}  // namespace neatly
