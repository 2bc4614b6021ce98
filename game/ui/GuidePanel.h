#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace neatly {

// The first-time guide: on the first level a player plays, a tip and a pointing hand show how to play and
// where the hint button is; it goes once the player uses a hint or finishes the level, and never returns.
class GuidePanel : public BasePanel {
 public:
  // Preference key of the guide's first step.
  static constexpr const char* GUIDE_STEP_KEY = "Storage_GuideStep1";

  // The highlighted hole of the overlay.
  engine::Ref<engine::RectTransform> aperture;
  std::shared_ptr<engine::Sprite> sprite;
  // The canvas's rectangle, for conversions.
  engine::Ref<engine::RectTransform> canvasTran;
  engine::Ref<engine::Transform> hintTrans;

  const char* TypeName() const override { return "GuidePanel"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Hides the overlay, lets the level's objects be touched and stores that the guide was seen.
  void FinishTutorial();
  // A world position as a local point of the canvas.
  engine::Vector2 WorldToUIPos(engine::Vector3 worldPosition) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine TutorialRoutine(bool force);
  bool m_showing = false;
};

}  // namespace neatly
