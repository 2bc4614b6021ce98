#pragma once

#include <vector>

#include "game/autoplay/AutoplayPlanner.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace neatly {

class DragObject;
class Draggables;

// Plans drags for draggable groups: carry an unplaced object onto a free target of a solution that every
// placed object still agrees on.
class DraggablesPlanner : public AutoplayPlanner {
 public:
  // One drag: carry this object until its position lies on that target.
  struct Move {
    DragObject* object = nullptr;
    engine::Collider2D* target = nullptr;
  };

  bool Handles(const ObjectController& controller) const override;
  bool NextGesture(const Level& level, const ObjectController& controller, AutoplayGesture& gesture,
                   std::string& whyNot) const override;

  // The next drag within one group, or a move without an object when none of its objects can go anywhere.
  static Move NextMove(const Draggables& group, std::string& whyNot);
  // The solutions of the group that every placed object still agrees on, in the group's order, skipping those
  // whose scene object is switched off.
  static std::vector<engine::GameObject*> OpenSolutions(const Draggables& group);
  // The nearest of the object's own targets that lies in the solution (any, for none), can be seen and
  // entered, and is neither held by another object nor among promised.
  static engine::Collider2D* FreeTargetFor(const Draggables& group, const DragObject& object,
                                           const engine::GameObject* solution,
                                           const std::vector<engine::Collider2D*>& promised);
};

}  // namespace neatly
