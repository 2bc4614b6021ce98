#pragma once

#include "game/autoplay/AutoplayPlanner.h"

namespace neatly {

class Draggables;

// Plans drags for draggable groups whose solution sets accept a mixture of solutions, or whose object sets
// keep some objects together: each set of objects goes whole into one solution (the one a placed member
// already chose, else the first with room for all of them), and the solutions used together must lie in one
// combined solution set.
class SolutionSetsPlanner : public AutoplayPlanner {
 public:
  // The group has a combined solution set or object sets.
  static bool HandlesGroup(const Draggables& group);

  bool Handles(const ObjectController& controller) const override;
  bool NextGesture(const Level& level, const ObjectController& controller, AutoplayGesture& gesture,
                   std::string& whyNot) const override;
};

}  // namespace neatly
