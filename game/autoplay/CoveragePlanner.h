#pragma once

#include <string>

#include "game/autoplay/AutoplayPlanner.h"

namespace neatly {

// Plans drags for coverage controllers: slides the cover that hides the most of what is still showing over
// it, judged on the collision grids' lattice cells (the cover's shape moved whole cells at a time).
class CoveragePlanner : public AutoplayPlanner {
 public:
  bool Handles(const ObjectController& controller) const override;
  bool NextGesture(const Level& level, const ObjectController& controller, AutoplayGesture& gesture,
                   std::string& whyNot) const override;
};

}  // namespace neatly
