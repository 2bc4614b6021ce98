#pragma once

#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace neatly {

class DragObject;
class Draggables;
class Level;

// One drag the built-in player means to make: carry this object until its position lies on that target.
struct AutoplayMove {
  DragObject* object = nullptr;
  engine::Collider2D* target = nullptr;
};

// Chooses the built-in player's next drag by reading the level as a player reads the screen: the draggable
// groups, the solutions still on offer, which targets each object may go to and which are taken.
// It only looks; it never changes the level.
class AutoplayPlanner {
 public:
  // The next drag for the level, or a move without an object (with the reason in whyNot) when there is none.
  static AutoplayMove NextMove(const Level& level, std::string& whyNot);
  // The next drag within one group, or a move without an object when none of its objects can go anywhere.
  static AutoplayMove NextMove(const Draggables& group, std::string& whyNot);
  // The solutions of the group that every placed object still agrees on, in the group's order, skipping those
  // whose scene object is switched off.
  static std::vector<engine::GameObject*> OpenSolutions(const Draggables& group);
};

}  // namespace neatly
