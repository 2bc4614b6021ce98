#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

namespace neatly {

class BasePanel;
class BoxProgressPanel;
class CompletedPanel;
class GuidePanel;
class HintPanel;
class RateUsPanel;
class SetingPanel;
class UnlockLevelPanel;
class UnlockTipPanel;

// Owns one instance of each panel and switches the top-level canvases between the menu and the game.
class PanelManager : public engine::Behaviour {
 public:
  // The first panel manager created.
  static inline engine::Ref<PanelManager> Instance;
  // Frames a second the game is paced to.
  static constexpr int TARGET_FRAME_RATE = 60;
  // Level time the developer key P opens the level-complete panel with.
  static constexpr float DEV_LEVEL_TIME = 0.5f;

  // One instance of each panel.
  engine::Ref<CompletedPanel> completed_panel;
  engine::Ref<BoxProgressPanel> boxProgress_panel;
  engine::Ref<SetingPanel> setting_panel;
  engine::Ref<GuidePanel> guide_panel;
  engine::Ref<RateUsPanel> rateUs_panel;
  engine::Ref<UnlockTipPanel> unlockTip_panel;
  engine::Ref<HintPanel> hint_panel;
  engine::Ref<UnlockLevelPanel> unlockLevel_panel;
  // Main menu and level list; bottom bar of the menu; in-level interface.
  engine::Ref<engine::CanvasGroup> mainCanvas;
  engine::Ref<engine::CanvasGroup> bottomCanvas;
  engine::Ref<engine::CanvasGroup> gameCanvas;

  const char* TypeName() const override { return "PanelManager"; }
  void Reflect(engine::FieldVisitor& v) override;

  // true: the menu screen (drag input off); false: the in-game screen (drag input on). Immediate.
  void SetCurrentState(bool menu);
  // True when the menu screen is the one shown.
  bool IsMenuScreen() const { return m_menu; }
  // True while a pop-up panel (other than the guide's tip) is showing or fading.
  bool AnyPanelShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void Show(engine::CanvasGroup* group, bool shown);
  bool m_menu = true;
};

}  // namespace neatly
