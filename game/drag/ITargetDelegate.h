#pragma once

namespace engine {
class Collider2D;
}  // namespace engine

namespace neatly {

class DragObject;

// Something a level supplies to veto target entries of a draggable group; exits are never vetoed.
class ITargetDelegate {
 public:
  virtual ~ITargetDelegate() = default;
  // Whether the object may enter the target.
  virtual bool PermitTargetDetection(DragObject& dragObject, engine::Collider2D& target) = 0;
};

}  // namespace neatly
