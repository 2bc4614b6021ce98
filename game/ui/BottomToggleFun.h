#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Sprite;
class Toggle;
}  // namespace engine

namespace neatly {

// One tab of the bottom bar: slides its content up and shows its page while on.
class BottomToggleFun : public engine::Behaviour {
 public:
  // Seconds the content slides.
  static constexpr float MOVE_SECONDS = 0.35f;

  // Its toggle, taken from its own object when started.
  engine::Ref<engine::Toggle> toggle;
  // The rectangle that slides to doMoveValue while on.
  engine::Ref<engine::RectTransform> content;
  // Shown while off, and while on.
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::GameObject> nameText;
  // The tab's page.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The toggle's background off and on.
  std::shared_ptr<engine::Sprite> back_Sprite;
  std::shared_ptr<engine::Sprite> hightBack_Sprite;
  // Anchored y of content while on.
  float doMoveValue = 0.0f;
  // The running slide.
  engine::TweenId m_moveTweenId = 0;

  const char* TypeName() const override { return "BottomToggleFun"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the tab's on or off look and page.
  void OnValueChanged(bool isOn);

 protected:
  void Start() override;
};

}  // namespace neatly
