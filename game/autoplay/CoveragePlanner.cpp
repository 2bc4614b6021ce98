/*
 * Chooses one drag for a coverage puzzle by brute force over whole-cell shifts. It first waits
 * until the grids are up to date and no cover is in hand, then collects the covered objects' cells
 * and tries each movable cover at each shift that could overlap them. The cover and shift that add
 * the most newly hidden cells become a carry gesture. Nothing is remembered between calls, so each
 * call judges the covers from where they lie now.
 */
#include "game/autoplay/CoveragePlanner.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "game/collision/CollisionGridObject.h"
#include "game/collision/CoverageController.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

NEATLY_REGISTER_AUTOPLAY_PLANNER(CoveragePlanner)

bool CoveragePlanner::Handles(const ObjectController& controller) const {
  return dynamic_cast<const CoverageController*>(&controller) != nullptr;
}

bool CoveragePlanner::NextGesture(const Level& level, const ObjectController& controller,
                                  AutoplayGesture& gesture, std::string& whyNot) const {
  (void)level;
  // The unchecked cast relies on Handles having accepted this controller first.
  const auto& coverage = static_cast<const CoverageController&>(controller);
  for (const auto& list : {coverage.coveredObjects, coverage.coveringObjects})
    for (const auto& g : list)
      if (g && g->Dirty()) {
        whyNot = "waiting for the collision grids to catch up";
        return false;
      }
  if (coverage.CoverInHand()) {
    whyNot = "waiting for a cover to settle";
    return false;
  }

  // What shows: cells of the covered objects that no cover hides, and which cover hides each cell now.
  LatticeCells targets;
  // The set holds the covered objects' cells whether or not a cover hides them now; what the other
  // covers hide is taken off later, separately for each cover.
  for (const auto& g : coverage.coveredObjects)
    if (g)
      for (const Int2& c : g->LiveCellWorldPositions()) targets.insert(c);
  if (targets.empty()) {
    whyNot = "nothing to cover has a shape";
    return false;
  }
  int32_t minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const Int2& c : targets) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }

  // Each cover may move by whole cells; it is worth moving when it then hides more of the target than it
  // does now, counting only cells the other covers leave showing.
  DragObjectBase* best = nullptr;
  Int2 bestShift;
  int bestGain = 0;
  const float pitch = CollisionGridObject::Pitch();
  for (const auto& cover : coverage.coveringObjects) {
    if (!cover) continue;
    // A cover that cannot be dragged is skipped as a mover, yet its cells still count in
    // othersHide when the remaining covers are judged.
    auto* drag = dynamic_cast<DragObjectBase*>(CoverageController::CoverObject(*cover));
    if (!drag || !drag->grabbable) continue;
    const LatticeCells& shape = cover->LiveCellWorldPositions();
    if (shape.empty()) continue;
    LatticeCells othersHide;
    for (const auto& other : coverage.coveringObjects)
      if (other && other != cover)
        for (const Int2& c : other->LiveCellWorldPositions()) othersHide.insert(c);
    auto hidden = [&](Int2 shift) {
      int n = 0;
      for (const Int2& c : shape) {
        const Int2 moved{c.x + shift.x, c.y + shift.y};
        if (targets.count(moved) && !othersHide.count(moved)) n++;
      }
      return n;
    };
    int32_t sMinX = INT_MAX, sMinY = INT_MAX, sMaxX = INT_MIN, sMaxY = INT_MIN;
    for (const Int2& c : shape) {
      sMinX = std::min(sMinX, c.x);
      sMinY = std::min(sMinY, c.y);
      sMaxX = std::max(sMaxX, c.x);
      sMaxY = std::max(sMaxY, c.y);
    }
    const int now = hidden({0, 0});
    // Starting from the present count means a shift must beat staying put, so coverShift stays
    // zero unless the cover gains cells.
    int coverBest = now;
    Int2 coverShift{0, 0};
    // The shifts run from the cover's far edge touching the targets' near edge to the opposite
    // case. Targets at x 5 to 9 and a cover at x 0 to 2 give dx from 5 - 2 = 3 to 9 - 0 = 9.
    for (int32_t dx = minX - sMaxX; dx <= maxX - sMinX; dx++)
      for (int32_t dy = minY - sMaxY; dy <= maxY - sMinY; dy++) {
        const int n = hidden({dx, dy});
        // Ties go to the shortest move.
        if (n > coverBest ||
            (n == coverBest && n > now &&
             dx * dx + dy * dy < coverShift.x * coverShift.x + coverShift.y * coverShift.y)) {
          coverBest = n;
          coverShift = {dx, dy};
        }
      }
    // Covers compete on gain, not on total cells hidden: going from 4 to 9 beats going from 10 to
    // 12. On equal gains the earlier cover stays chosen.
    if (coverBest - now > bestGain) {
      bestGain = coverBest - now;
      best = drag;
      bestShift = coverShift;
    }
  }
  if (!best) {
    whyNot = "no cover can hide more of \"" + coverage.gameObject().GetName() + "\" than it does";
    return false;
  }
  // The shift is counted in cells, so the pitch scales it to world units: at a pitch of 0.5, a
  // shift of (3, -2) moves the goal by (1.5, -1).
  const engine::Vector2 from(best->transform().position());
  const engine::Vector2 goal = from + engine::Vector2{static_cast<float>(bestShift.x) * pitch,
                                                      static_cast<float>(bestShift.y) * pitch};
  gesture = AutoplayGesture::Carry(*best, goal, "cover with \"" + best->gameObject().GetName() + "\"");
  return true;
}

}  // namespace neatly
