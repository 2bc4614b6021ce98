/*
 * Runs a puzzle in which pieces must fill cells without overlapping. Start resolves the layout
 * first, because the base Start builds the grid from the cell counts and asks PieceCellUnits for
 * the block sizes, and a layout can replace both. Fitting and the solvability check follow, once
 * the pieces know their grid. During play each pickup, snap and drop runs the base's
 * CheckPuzzleRule, which calls back into PieceCounts and PuzzleConditionsMet.
 */
#include "game/grids/GridPackingPuzzle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grids/GridObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GridPackingPuzzle)

void GridPackingPuzzle::Reflect(engine::FieldVisitor& v) {
  GridPuzzleBase::Reflect(v);
  v("requireFullGrid", requireFullGrid);
  v("layoutGenerator", layoutGenerator);
  v("layoutIndex", layoutIndex);
  v("layoutSeed", layoutSeed);
  v("fitPiecesToLayout", fitPiecesToLayout);
  v("pieceGap", pieceGap);
}

void GridPackingPuzzle::Start() {
  m_hasLayout = ResolveLayout();
  GridPuzzleBase::Start();
  // Must follow the base Start: a piece's Size is zero until Init has given it a grid, and fitting
  // it earlier would shrink it to the 0.01 minimum.
  if (m_hasLayout && fitPiecesToLayout) FitPieces();
  CheckSolvable();
}

bool GridPackingPuzzle::ResolveLayout() {
  // Both values negative means no layout was asked for, which is not an error.
  if (layoutIndex < 0 && layoutSeed < 0) return false;
  if (!layoutGenerator) {
    engine::Log::Error(Where() + ": field 'layoutGenerator' is not set; the puzzle keeps its own grid");
    return false;
  }
  // The index wins over the seed: with layoutIndex 2 and layoutSeed 7 the seed is not used.
  if (layoutIndex >= 0) {
    if (layoutIndex >= static_cast<int32_t>(layoutGenerator->ValidConfigs.size())) {
      engine::Log::Error(Where() + ": field 'layoutIndex': " + std::to_string(layoutIndex) +
                         " is not a layout of the generator (it has " +
                         std::to_string(layoutGenerator->ValidConfigs.size()) +
                         "); the puzzle keeps its own grid");
      return false;
    }
    m_layoutConfig = layoutGenerator->ValidConfigs[static_cast<size_t>(layoutIndex)];
    std::string why;
    if (layoutGenerator->CheckRules(m_layoutConfig, &why) ==
        GridPuzzleLayoutGenerator::RulesCheckResult::Invalid) {
      engine::Log::Error(Where() + ": field 'layoutIndex': layout " + std::to_string(layoutIndex) +
                         " is not a layout of its grid (" + why + "); the puzzle keeps its own grid");
      // m_layoutConfig stays filled here, but returning false keeps m_hasLayout false, and its
      // readers test that flag first.
      return false;
    }
  } else {
    std::string why;
    if (!layoutGenerator->Generate(layoutSeed, m_layoutConfig, &why)) {
      engine::Log::Error(Where() + ": field 'layoutSeed': " + why + "; the puzzle keeps its own grid");
      return false;
    }
  }
  const size_t pieces = gridObjects.size();
  // A mismatch does not reject the layout: the grid still takes its cell counts, while
  // PieceCellUnits returns zeros and the pieces keep their authored blocks.
  if (m_layoutConfig.rects.size() != pieces) {
    engine::Log::Error(Where() + ": field 'gridObjects': the layout has " +
                       std::to_string(m_layoutConfig.rects.size()) + " rectangles for " +
                       std::to_string(pieces) + " pieces; the pieces keep their own blocks");
  }
  layout = GridPuzzleLayoutGenerator::ToPuzzleData(m_layoutConfig);
  // The base Start multiplies an authored cellSize by these counts, so they have to be replaced
  // before it runs.
  numCellsX = layout.numCellsX;
  numCellsY = layout.numCellsY;
  return true;
}

void GridPackingPuzzle::BuildGrid() {
  // An authored cellSize wins over the layout's own measurements; the base has by then worked out
  // the grid's size from it and the layout's counts. The limit on the squared length treats
  // anything shorter than 0.00001 as unset.
  if (!m_hasLayout || cellSize.sqrMagnitude() >= 1e-10f) {
    GridPuzzleBase::BuildGrid();
    return;
  }
  grid = std::make_shared<Grid>(layout, gridContainer.Get());
  // Copied back because the drag bounds of a fixed grid are sized from these fields.
  gridWidth = layout.width;
  gridHeight = layout.height;
}

Int2 GridPackingPuzzle::PieceCellUnits(size_t pieceIndex) const {
  // Zero tells GridObject::Init to keep the authored size on that axis.
  if (!m_hasLayout || m_layoutConfig.rects.size() != gridObjects.size()) return {0, 0};
  return m_layoutConfig.rects[pieceIndex].size;
}

void GridPackingPuzzle::FitPieces() {
  for (GridObject* piece : Pieces()) {
    const engine::Vector2 block = piece->Size();
    // The gap comes off the whole block once, not per cell: a 2 × 1 block of unit cells with a gap
    // of 0.06 becomes 1.94 × 0.94. The minimum keeps a large gap from giving a zero or negative
    // size.
    const engine::Vector2 fitted{std::max(block.x - pieceGap, 0.01f), std::max(block.y - pieceGap, 0.01f)};
    if (engine::SpriteRenderer* picture = piece->renderer.Get();
        picture && picture->drawMode() == engine::SpriteDrawMode::Sliced)
      picture->SetSize(fitted);
    if (auto* box = piece->gameObject().GetComponent<engine::BoxCollider2D>()) box->SetSize(fitted);
  }
}

void GridPackingPuzzle::CheckSolvable() const {
  if (!grid) return;
  int32_t area = 0;
  for (GridObject* piece : Pieces()) {
    if (piece->cellUnits.x > grid->numCellsX || piece->cellUnits.y > grid->numCellsY)
      engine::Log::Error(Where() + ": field 'gridObjects': piece '" + piece->gameObject().GetName() + "' (" +
                         std::to_string(piece->cellUnits.x) + "×" + std::to_string(piece->cellUnits.y) +
                         " cells) is larger than the " + std::to_string(grid->numCellsX) + "×" +
                         std::to_string(grid->numCellsY) + " grid; the puzzle cannot be solved");
    // Pieces of 2 × 2 and 3 × 1 add up to 7. On a 3 × 3 grid that passes, unless requireFullGrid
    // asks for all 9. Problems are only logged; the puzzle still runs.
    area += piece->cellUnits.x * piece->cellUnits.y;
  }
  if (area > grid->NumCells())
    engine::Log::Error(Where() + ": field 'gridObjects': the pieces cover " + std::to_string(area) +
                       " cells but the grid has " + std::to_string(grid->NumCells()) +
                       "; the puzzle cannot be solved");
  else if (requireFullGrid && area < grid->NumCells())
    engine::Log::Error(Where() + ": field 'requireFullGrid': the pieces cover " + std::to_string(area) +
                       " of the grid's " + std::to_string(grid->NumCells()) +
                       " cells; the puzzle cannot be solved");
}

bool GridPackingPuzzle::PieceCounts(const GridObject& piece) const {
  // A piece hovering over a block has an occupiedCell but may not be listed in any cell yet, so
  // both are tested.
  if (!grid || !piece.InsideCell() || piece.cellsOccupied.empty()) return false;
  for (int32_t index : piece.cellsOccupied) {
    const Grid::Cell* cell = grid->GetCellAtIndex(index);
    // Exactly one entry, and that entry this piece, rules out an overlap as well as a stale index
    // list.
    if (!cell || cell->containedObjects->size() != 1 || !cell->Contains(&piece)) return false;
  }
  return true;
}

Grid::Cell* GridPackingPuzzle::HintCell(const GridObject& piece) const {
  if (!m_hasLayout) return FirstFreeBlock(piece, [](const Grid::Cell&) { return true; });
  return FirstFreeBlock(piece, [&](const Grid::Cell& cell) {
    // Any rectangle of the same size will do, so two 2 × 1 pieces may trade places. A 1 × 2
    // rectangle does not match a 2 × 1 piece.
    for (const auto& r : m_layoutConfig.rects)
      if (r.size == piece.cellUnits && r.pos.x == cell.xPos && r.pos.y == cell.yPos) return true;
    return false;
  });
}

bool GridPackingPuzzle::PuzzleConditionsMet() const {
  return !requireFullGrid || (grid && grid->GetEmptyCells().empty());
}

void GridPackingPuzzle::OnPickupGridObject(GridObject& gridObj) {
  (void)gridObj;
  // Checked on pickup too, so that taking a piece out can withdraw a solved state.
  CheckPuzzleRule();
}

void GridPackingPuzzle::OnSnappedGridObject(GridObject& gridObj) {
  (void)gridObj;
  CheckPuzzleRule();
}

void GridPackingPuzzle::OnDropGridObject(GridObject& gridObj) {
  (void)gridObj;
  // A piece still sliding into its cell does not count as settled here; its snap event brings
  // another check.
  CheckPuzzleRule();
}

}  // namespace neatly
