/*
 * Keeps one process-wide list of planners and turns a level into a single gesture by walking its
 * unsolved controllers in order. The first gesture found ends the walk; otherwise the refusals are
 * boiled down to one reason.
 */
#include "game/autoplay/AutoplayPlanner.h"

#include "game/levels/Level.h"
#include "game/levels/ObjectController.h"

namespace neatly {

namespace {

// A function-local static is built on first use, so planners registering from static initialisers
// in other source files never meet an unconstructed list.
std::vector<std::unique_ptr<AutoplayPlanner>>& Planners() {
  static std::vector<std::unique_ptr<AutoplayPlanner>> planners;
  return planners;
}

}  // namespace

void AutoplayPlanner::Register(std::unique_ptr<AutoplayPlanner> planner) {
  Planners().push_back(std::move(planner));
}

const std::vector<std::unique_ptr<AutoplayPlanner>>& AutoplayPlanner::All() {
  return Planners();
}

bool AutoplayPlanner::NextLevelGesture(const Level& level, AutoplayGesture& gesture, std::string& whyNot) {
  bool anyUnsolved = false;
  bool anyKnown = false;
  std::string firstReason;
  for (const auto& ref : level.objectControllers) {
    const ObjectController* controller = ref.Get();
    if (!controller || controller->IsSolved) continue;
    anyUnsolved = true;
    for (const auto& planner : Planners()) {
      if (!planner->Handles(*controller)) continue;
      anyKnown = true;
      std::string reason;
      if (planner->NextGesture(level, *controller, gesture, reason)) return true;
      if (firstReason.empty()) firstReason = reason;
      // Only the first planner that handles a controller is consulted; a later one that also
      // handles it is not tried.
      break;
    }
  }
  if (!anyUnsolved)
    whyNot = "every controller of the level is solved, yet the level is not won";
  else if (!anyKnown)
    whyNot = "the level has no unsolved controller the player knows how to solve";
  else
    whyNot = firstReason;
  return false;
}

}  // namespace neatly
