#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "game/grids/Int2.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace neatly {

class CollisionGridObject;

// Hash of a lattice cell, so that sets of cells compare in constant time per cell.
struct LatticeCellHash {
  size_t operator()(const Int2& c) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                 static_cast<uint32_t>(c.y));
  }
};
// World lattice cells: cell (i, j) is the square from (i, j) × pitch to (i + 1, j + 1) × pitch.
using LatticeCells = std::unordered_set<Int2, LatticeCellHash>;

// Something a collision grid can be compared with: the lattice cells its shape covers, and whether it
// takes part in comparisons at the moment.
class ICollisionGrid {
 public:
  virtual ~ICollisionGrid() = default;
  // Takes part in rebuilding and comparisons.
  virtual bool Active() const = 0;
  // The grid behind this object.
  virtual CollisionGridObject* CollisionGridObj() = 0;
  // Rebuilds so far; a changed number means cached comparisons are stale.
  virtual int32_t GridVersion() const = 0;
  // The drawing of the sampled object, or nullptr.
  virtual engine::SpriteRenderer* SpriteRenderer() const = 0;
  // The world lattice cells the shape covers.
  virtual const LatticeCells& LiveCellWorldPositions() const = 0;
  virtual void SetActive(bool active) = 0;
  // Samples the shape again.
  virtual void BuildCollisionBitmap() = 0;
  // Fraction (0..1) of this grid's cells covered by the active grids of the list.
  virtual float EvaluateOverlaps(const std::vector<ICollisionGrid*>& overlapGrids) = 0;
};

}  // namespace neatly
