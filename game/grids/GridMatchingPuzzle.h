#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/EnumField.h"
#include "game/grids/GridPuzzleBase.h"

namespace neatly {

// "Each thing on its own shelf": every row, column or cell of the grid has a kind, and every piece has one;
// solved when every piece stands in cells of its own kind that hold nothing else. The solution number is 0.
class GridMatchingPuzzle : public GridPuzzleBase {
 public:
  // What the kinds are given for.
  enum class MatchBy : int32_t { Row = 0, Column = 1, Cell = 2 };

  // ---- Authored ----
  MatchBy matchBy = MatchBy::Row;
  // Kind of each row (bottom first), column (left first) or cell (by index).
  std::vector<std::string> kinds;
  // Kind of each piece, in the order of gridObjects.
  std::vector<std::string> pieceKinds;

  const char* TypeName() const override { return "GridMatchingPuzzle"; }
  void Reflect(engine::FieldVisitor& v) override;

  // The kind of a cell ("" when none is given).
  std::string CellKind(const Grid::Cell& cell) const;
  // The kind of a piece ("" for a piece that is not in the puzzle or has none).
  std::string PieceKind(const GridObject& piece) const;

  // In cells of its kind that hold nothing else.
  bool PieceCounts(const GridObject& piece) const override;
  // The first free block whose cells are all of the piece's kind.
  Grid::Cell* HintCell(const GridObject& piece) const override;

  void OnPickupGridObject(GridObject& gridObj) override;
  void OnSnappedGridObject(GridObject& gridObj) override;
  void OnDropGridObject(GridObject& gridObj) override;

 protected:
  void Start() override;

 private:
  // Logs kinds that do not fit the grid or the pieces, and kinds with more pieces than cells.
  void CheckKinds() const;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::GridMatchingPuzzle::MatchBy> {
  using M = neatly::GridMatchingPuzzle::MatchBy;
  static constexpr EnumEntry<M> ENTRIES[] = {{M::Row, "Row"}, {M::Column, "Column"}, {M::Cell, "Cell"}};
};
