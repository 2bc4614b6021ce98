#pragma once

#include <cstdint>
#include <vector>

#include "game/grids/GridPuzzleBase.h"
#include "game/grids/GridPuzzleData.h"
#include "game/grids/GridPuzzleLayoutGenerator.h"

namespace neatly {

// "Fit everything in": solved when every piece stands in cells of the grid and no cell holds two pieces
// (and, with requireFullGrid, no cell is left empty). A layout of the generator can give the grid its size
// and the pieces their blocks, one rectangle per piece in list order; the solution number is the layout's
// index (0 without one).
class GridPackingPuzzle : public GridPuzzleBase {
 public:
  // ---- Authored ----
  // Every cell must be covered too.
  bool requireFullGrid = false;
  // Where the layout comes from.
  engine::Ref<GridPuzzleLayoutGenerator> layoutGenerator;
  // The generator's layout (ValidConfigs) that shapes the puzzle; -1 for none.
  int32_t layoutIndex = -1;
  // Without a layoutIndex: a seed ≥ 0 has the generator make the layout.
  int32_t layoutSeed = -1;
  // Pieces drawn stretched (sliced) take the size of their block, as do their box colliders.
  bool fitPiecesToLayout = false;
  // Gap left around a fitted piece, in world units.
  float pieceGap = 0.06f;

  // ---- Run-time state ----
  // A layout shapes the puzzle.
  bool m_hasLayout = false;
  // The layout's grid record (one rectangle per piece).
  GridPuzzleData layout;
  // The layout as the generator describes it.
  GridPuzzleLayoutGenerator::LayoutConfig m_layoutConfig;

  const char* TypeName() const override { return "GridPackingPuzzle"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Standing in cells that hold nothing else.
  bool PieceCounts(const GridObject& piece) const override;
  bool PuzzleConditionsMet() const override;
  // A free layout rectangle of the piece's size, or without a layout the first free block.
  Grid::Cell* HintCell(const GridObject& piece) const override;
  int32_t PuzzleSolutionNumber() const override { return layoutIndex >= 0 ? layoutIndex : 0; }

  void OnPickupGridObject(GridObject& gridObj) override;
  void OnSnappedGridObject(GridObject& gridObj) override;
  void OnDropGridObject(GridObject& gridObj) override;

 protected:
  void Start() override;
  void BuildGrid() override;
  Int2 PieceCellUnits(size_t pieceIndex) const override;

 private:
  // Finds the layout (authored or generated) and takes its cell counts; false when there is none.
  bool ResolveLayout();
  // Gives stretched pieces and their boxes the size of their blocks.
  void FitPieces();
  // Logs a puzzle that can never be solved: more piece area than cells, a block larger than the grid.
  void CheckSolvable() const;
};

}  // namespace neatly
