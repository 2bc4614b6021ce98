#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayGesture.h"

namespace neatly {

class Level;
class ObjectController;

// Plans the built-in player's gestures for one kind of object controller (draggable groups, contents,
// grid puzzles...). It reads the level as a player reads the screen and never changes it. Each mechanic
// has its own planner file that registers itself with NEATLY_REGISTER_AUTOPLAY_PLANNER; the player asks
// the registered planners in turn.
class AutoplayPlanner {
 public:
  virtual ~AutoplayPlanner() = default;

  // Whether this planner knows how to solve controller.
  virtual bool Handles(const ObjectController& controller) const = 0;
  // The next gesture towards solving controller, which is not solved yet. False, with the reason in
  // whyNot, when it sees none to make now.
  virtual bool NextGesture(const Level& level, const ObjectController& controller, AutoplayGesture& gesture,
                           std::string& whyNot) const = 0;

  // Adds a planner; planners registered earlier are asked first.
  static void Register(std::unique_ptr<AutoplayPlanner> planner);
  // Every registered planner.
  static const std::vector<std::unique_ptr<AutoplayPlanner>>& All();
  // The next gesture for the level: that of the first unsolved controller, in registration order, whose
  // planner has one. False with the first reason given (or why no planner applies) when there is none.
  static bool NextLevelGesture(const Level& level, AutoplayGesture& gesture, std::string& whyNot);
};

}  // namespace neatly

// Registers a planner type (default-constructible) from a static initialiser in its own file.
#define NEATLY_REGISTER_AUTOPLAY_PLANNER(Type)                     \
  namespace {                                                      \
  [[maybe_unused]] const bool Type##Registered = [] {              \
    ::neatly::AutoplayPlanner::Register(std::make_unique<Type>()); \
    return true;                                                   \
  }();                                                             \
  }
