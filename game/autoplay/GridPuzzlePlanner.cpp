#include "game/autoplay/GridPuzzlePlanner.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/grids/GridMatchingPuzzle.h"
#include "game/grids/GridObject.h"
#include "game/grids/GridPackingPuzzle.h"
#include "game/levels/Level.h"

namespace neatly {

NEATLY_REGISTER_AUTOPLAY_PLANNER(GridPuzzlePlanner)

namespace {

// Nodes the backtracking search may visit before it gives up; boards are small.
constexpr int SEARCH_BUDGET = 200000;

// Whether a piece may stand in the block at a cell by the puzzle's rule (the kinds of a matching puzzle).
bool RuleAllows(const GridPuzzleBase& puzzle, const GridObject& piece, const Grid::Cell& cell) {
  Grid& grid = *puzzle.grid;
  const Grid::CellGroup block = grid.GetCellGroup(&cell, piece.cellUnits.x, piece.cellUnits.y);
  if (block.empty()) return false;
  if (const auto* matching = dynamic_cast<const GridMatchingPuzzle*>(&puzzle)) {
    const std::string kind = matching->PieceKind(piece);
    for (const Grid::Cell* c : block)
      if (matching->CellKind(*c) != kind) return false;
  }
  return true;
}

std::vector<int32_t> BlockCells(const Grid& grid, int32_t cell, Int2 units) {
  std::vector<int32_t> out;
  const int32_t x0 = cell % grid.numCellsX, y0 = cell / grid.numCellsX;
  for (int32_t x = x0; x < x0 + units.x; x++)
    for (int32_t y = y0; y < y0 + units.y; y++) out.push_back(x + y * grid.numCellsX);
  return out;
}

}  // namespace

bool GridPuzzlePlanner::Handles(const ObjectController& controller) const {
  return dynamic_cast<const GridPackingPuzzle*>(&controller) ||
         dynamic_cast<const GridMatchingPuzzle*>(&controller);
}

bool GridPuzzlePlanner::MakePlan(const GridPuzzleBase& puzzle, Plan& plan, std::string& whyNot) {
  Grid& grid = *puzzle.grid;
  plan.pieces = puzzle.Pieces();
  plan.cells.assign(plan.pieces.size(), -1);
  plan.done.assign(plan.pieces.size(), false);
  std::vector<bool> taken(static_cast<size_t>(grid.NumCells()), false);
  // Pieces that already count keep their cells.
  for (size_t i = 0; i < plan.pieces.size(); i++) {
    GridObject* piece = plan.pieces[i];
    if (!piece->InsideCell() || !puzzle.PieceCounts(*piece)) continue;
    plan.done[i] = true;
    plan.cells[i] = piece->occupiedCellIndex;
    for (int32_t c : piece->cellsOccupied) taken[static_cast<size_t>(c)] = true;
  }

  // Candidate cells per piece: the layout's rectangles of its size when the puzzle has a layout (as the
  // picture of the packed box shows), otherwise every block the rule allows.
  const auto* packing = dynamic_cast<const GridPackingPuzzle*>(&puzzle);
  std::vector<std::vector<int32_t>> candidates(plan.pieces.size());
  for (size_t i = 0; i < plan.pieces.size(); i++) {
    if (plan.done[i]) continue;
    const GridObject& piece = *plan.pieces[i];
    if (packing && packing->m_hasLayout) {
      for (const auto& r : packing->m_layoutConfig.rects)
        if (r.size == piece.cellUnits) candidates[i].push_back(r.pos.x + r.pos.y * grid.numCellsX);
    } else {
      for (const Grid::Cell& cell : grid.cells)
        if (RuleAllows(puzzle, piece, cell)) candidates[i].push_back(cell.index);
    }
    // The cell the piece stands in (or is nearest to) is tried first, so pieces move as little as possible.
    const int32_t here = piece.InsideCell() ? piece.occupiedCellIndex : -1;
    std::stable_partition(candidates[i].begin(), candidates[i].end(),
                          [here](int32_t c) { return c == here; });
  }
  // Larger pieces first: they have the fewest places.
  std::vector<size_t> order;
  for (size_t i = 0; i < plan.pieces.size(); i++)
    if (!plan.done[i]) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Int2 ua = plan.pieces[a]->cellUnits, ub = plan.pieces[b]->cellUnits;
    return ua.x * ua.y > ub.x * ub.y;
  });

  int budget = SEARCH_BUDGET;
  std::function<bool(size_t)> place = [&](size_t k) -> bool {
    if (k == order.size()) return true;
    if (--budget < 0) return false;
    const size_t i = order[k];
    for (int32_t cell : candidates[i]) {
      const std::vector<int32_t> block = BlockCells(grid, cell, plan.pieces[i]->cellUnits);
      if (std::any_of(block.begin(), block.end(), [&](int32_t c) { return taken[static_cast<size_t>(c)]; }))
        continue;
      for (int32_t c : block) taken[static_cast<size_t>(c)] = true;
      plan.cells[i] = cell;
      if (place(k + 1)) return true;
      for (int32_t c : block) taken[static_cast<size_t>(c)] = false;
      plan.cells[i] = -1;
    }
    return false;
  };
  if (!place(0)) {
    whyNot =
        budget < 0 ? "the board has too many ways to try" : "the pieces do not fit the board as it stands";
    return false;
  }
  return true;
}

bool GridPuzzlePlanner::NextGesture(const Level& level, const ObjectController& controller,
                                    AutoplayGesture& gesture, std::string& whyNot) const {
  (void)level;
  const auto& puzzle = static_cast<const GridPuzzleBase&>(controller);
  if (!puzzle.grid) {
    whyNot = "the grid puzzle \"" + puzzle.gameObject().GetName() + "\" has no grid";
    return false;
  }
  Grid& grid = *puzzle.grid;
  for (GridObject* piece : puzzle.Pieces())
    if (!GridPuzzleBase::Settled(*piece)) {
      whyNot = "waiting for \"" + piece->gameObject().GetName() + "\" to settle";
      return false;
    }
  Plan plan;
  if (!MakePlan(puzzle, plan, whyNot)) {
    // Pieces standing where they do not count may be in the way: one goes back where it came from.
    for (GridObject* piece : plan.pieces)
      if (piece->InsideCell() && !puzzle.PieceCounts(*piece) && !puzzle.fixObjectsToGrid) {
        gesture = AutoplayGesture::Carry(*piece, engine::Vector2(piece->originObjectPos),
                                         "take \"" + piece->gameObject().GetName() + "\" out of the way");
        return true;
      }
    return false;
  }

  for (size_t i = 0; i < plan.pieces.size(); i++) {
    GridObject* piece = plan.pieces[i];
    const int32_t cell = plan.cells[i];
    if (plan.done[i] || cell < 0) continue;
    const Grid::Cell* target = grid.GetCellAtIndex(cell);
    if (!target) continue;
    // On a free grid a block still holding another piece waits until that piece has moved.
    if (!puzzle.fixObjectsToGrid) {
      bool blocked = false;
      for (const Grid::Cell* c : grid.GetCellGroup(target, piece->cellUnits.x, piece->cellUnits.y))
        for (const auto& other : *c->containedObjects)
          if (other.Get() != piece) blocked = true;
      if (blocked) continue;
    }
    const engine::Vector3 goal3 = piece->GetPositionInCell(*target);
    const engine::Vector2 goal{goal3.x, goal3.y};
    gesture =
        AutoplayGesture::Carry(*piece, goal,
                               "put \"" + piece->gameObject().GetName() + "\" in cell " +
                                   std::to_string(cell) + " of \"" + puzzle.gameObject().GetName() + "\"");
    if (puzzle.fixObjectsToGrid && piece->InsideCell()) {
      // Along the lines between cells, corner to corner, so that the pieces on the way are not pushed about:
      // only the target's occupant makes room.
      const engine::Vector2 half = piece->HalfSize();
      const engine::Vector3 off3 = grid.TransformVector({half.x, half.y, 0.0f});
      const engine::Vector2 off{off3.x, off3.y};
      const engine::Vector2 from(piece->objectPos);
      const engine::Vector2 cornerFrom = from + off;
      const engine::Vector2 cornerTo = goal + off;
      gesture.path.clear();
      gesture.path.push_back({cornerFrom, true, 10});
      gesture.path.push_back({{cornerTo.x, cornerFrom.y}, true, 15});
      gesture.path.push_back({cornerTo, true, 15});
      gesture.path.push_back({goal, true, 10});
    }
    return true;
  }
  whyNot = "every piece of \"" + puzzle.gameObject().GetName() + "\" waits for a block another piece holds";
  return false;
}

}  // namespace neatly
