#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace neatly {

class DragObjectBase;

// One point the pointer passes through while it is down.
struct AutoplayWaypoint {
  // World point for the pointer, or for the held object when heldObjectAt is set.
  engine::Vector2 point;
  // The point is where the held object should end up: the pointer goes to it plus the object's hold offset,
  // taken afresh every frame because lifting and placing in hand shift the object under the finger.
  bool heldObjectAt = false;
  // Frames the pointer takes to get here from the previous point.
  int frames = 30;
};

// What a person's finger does in one go: press at a point, move through a path over some frames, rest, let
// go. A planner builds it from what it sees; the player plays it through the pointer and knows nothing of
// the mechanic behind it.
struct AutoplayGesture {
  // Frames the pointer rests at the last point before letting go.
  static constexpr int HOLD_FRAMES = 6;

  // What the gesture is for, in the player's messages ("put \"Apple\" in \"Basket\"").
  std::string what;
  // World point where the pointer goes down.
  engine::Vector2 press;
  // The object the press must pick up; when it is not held the frame after, the press missed and the
  // gesture is dropped. Empty for a tap that picks nothing up.
  engine::Ref<DragObjectBase> grabs;
  // Points the pointer moves through, in order; empty for a tap.
  std::vector<AutoplayWaypoint> path;
  // Frames to rest at the last point (or at the press, for a tap) before letting go.
  int holdFrames = HOLD_FRAMES;

  // Press on object, carry it until its position lies on goal, let go.
  static AutoplayGesture Carry(DragObjectBase& object, engine::Vector2 goal, std::string what,
                               int frames = 30);
  // Press and let go at a point.
  static AutoplayGesture Tap(engine::Vector2 point, std::string what);
};

}  // namespace neatly
