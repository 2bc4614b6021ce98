#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "game/services/BaseReward.h"

namespace engine {
class Button;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace neatly {

// A pop-up screen under its own canvas group: fades in to catch clicks and fades out to let them through.
class BasePanel : public BaseReward {
 public:
  // A parameterless completion action; may be empty.
  using Callback = std::function<void()>;
  // The layouts are authored for this width / height.
  static constexpr float REFERENCE_ASPECT = 0.5625f;

  // Closes the panel when clicked; optional.
  engine::Ref<engine::Button> backButton;
  // The panel's visual root, scaled for the screen aspect on every open; optional.
  engine::Ref<engine::Transform> panelUi;
  // The panel's own canvas group, taken from its object when created.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // Sound played as the panel opens (none when empty); panels with a sound of their own leave it empty.
  std::string openSound;
  // The running fade, so a new open or close replaces it instead of fighting it.
  engine::TweenId m_fadeTweenId = 0;

  const char* TypeName() const override { return "BasePanel"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Runs when the component is created; overriders call the base first.
  virtual void OnCreate();
  // Fades in over 0.45 s; then calls callback and starts catching clicks.
  virtual void Open(Callback callback);
  // Fades out over 0.25 s; then calls callback and lets clicks through.
  virtual void Close(Callback callback);
  // The back key (Esc, a phone's back button) while this panel is the top one: what its close button does,
  // or a plain close when it has none.
  virtual void OnBackKey();
  // Clicks button as a finger would when it is shown and interactable; false when it is not.
  static bool PressButton(engine::Button* button);
  // Scales panelUi for the screen's aspect (UIServices::PanelScale), no further than the canvas has room.
  void UIAdaptation();
  // The scale UIAdaptation gives the card now.
  float CardScale() const;
  // Canvas units kept free around a grown card (its close button reaches past its corner).
  static constexpr float CARD_MARGIN = 60.0f;
  // (screen width / screen height) / 0.5625: 1 on a 9:16 screen.
  static float AdaptationFactor();
  // True while the panel is fully shown and catches clicks.
  bool IsOpen() const;

 protected:
  void Awake() override { OnCreate(); }
  void LateUpdate() override;

 private:
  void Fade(float to, float seconds, Callback callback, bool blocksAfter);
};

}  // namespace neatly
