#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayPlanner.h"

namespace neatly {

class GridObject;
class GridPuzzleBase;

// Plans drags for grid puzzles (packing and matching): works out a cell for every piece from what the
// board shows (the layout's rectangles, the kinds of rows and columns, the free cells), then carries a piece
// that is not in its cell there, along the lines between cells so that a fixed grid only swaps at the end.
class GridPuzzlePlanner : public AutoplayPlanner {
 public:
  // The cell (bottom-left of its block) each piece should stand in, by piece; -1 where no plan was found.
  struct Plan {
    std::vector<GridObject*> pieces;
    std::vector<int32_t> cells;
    // Pieces already where they count.
    std::vector<bool> done;
  };

  bool Handles(const ObjectController& controller) const override;
  bool NextGesture(const Level& level, const ObjectController& controller, AutoplayGesture& gesture,
                   std::string& whyNot) const override;

  // A cell for every piece that does not count yet, keeping those that do where they are; false with the
  // reason when the pieces cannot all be fitted.
  static bool MakePlan(const GridPuzzleBase& puzzle, Plan& plan, std::string& whyNot);
};

}  // namespace neatly
