#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"

namespace engine {
class Transform;
}

namespace neatly {

class CompletedPanel;

// The multiplier needle: sweeps back and forth over the multiplier slots until the player stops it, and
// tells the level-complete panel which multiplier it is over.
class RevolvingMultiple : public engine::Behaviour {
 public:
  // The slots, each carrying a MultipleItem.
  std::vector<engine::Ref<engine::Transform>> multipleItems;
  // The needle.
  engine::Ref<engine::Transform> targetArrow;
  // The five waypoints of the sweep.
  engine::Ref<engine::Transform> object1;
  engine::Ref<engine::Transform> object2;
  engine::Ref<engine::Transform> object3;
  engine::Ref<engine::Transform> object4;
  engine::Ref<engine::Transform> object5;
  // Seconds of each leg.
  float moveDuration = 1.0f;
  // The running sweep.
  engine::TweenId moveSequence = 0;
  // The player stopped the needle.
  bool isPaused = false;
  // The panel whose labels follow the needle (the one above when unset).
  engine::Ref<CompletedPanel> completedPanel;

  const char* TypeName() const override { return "RevolvingMultiple"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Unpauses and starts a fresh sweep.
  void Init();
  // Starts the endless sweep through the five waypoints and back.
  void MoveBetweenObjects();
  // Stops or resumes the needle.
  void TogglePause();
  // Hands the multiplier of the nearest slot to the panel.
  void CheckPosition();
  // The slot nearest to the needle (the first of equally near ones), or nullptr.
  engine::Transform* FindClosestObject() const;

 protected:
  void Update() override;
};

}  // namespace neatly
