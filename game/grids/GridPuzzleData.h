#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace neatly {

// A grid layout made of rectangles, in the grid's own units: the size, the cell counts and the rectangles
// that pieces fill. A grid can be built from it; a layout configuration converts into one.
struct GridPuzzleData {
  // Size of the whole grid.
  float width = 12.0f;
  float height = 8.0f;
  // Columns and rows.
  int32_t numCellsX = 3;
  int32_t numCellsY = 3;
  // The layout's rectangles: x, y of the lower-left corner and width, height, in cells.
  std::vector<engine::Rect> rectangles;

  // width ÷ numCellsX.
  float CellWidth() const { return width / static_cast<float>(numCellsX); }
  // height ÷ numCellsY.
  float CellHeight() const { return height / static_cast<float>(numCellsY); }
};

}  // namespace neatly
