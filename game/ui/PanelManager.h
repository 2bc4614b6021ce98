#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

namespace neatly {

class BasePanel;
class BoxProgressPanel;
class CompletedPanel;
struct GameEventData;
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
  // True while the loading screen covers the game.
  static bool LoadingShown();
  // The pop-up panel drawn on top of the others while showing or fading (the guide's tip left out), or
  // nullptr.
  BasePanel* TopPanel() const;
  // The back key: closes the top panel as its close button would; with none, leaves a level for the menu;
  // on the menu it does nothing (no accidental quit). Nothing while the loading screen is up.
  void OnBackKey();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Show(engine::CanvasGroup* group, bool shown);
  // The pop-up panels (the guide's tip left out).
  std::vector<BasePanel*> PopUps() const;
  // Drag input is on only on the game screen with nothing over it.
  bool DragAllowed() const { return !m_menu && !AnyPanelShown() && !LoadingShown(); }
  bool m_menu = true;
  // The surviving manager opens the level-complete panel when a win's reward is credited.
  void LevelRewarded(const GameEventData& data);
  bool m_listening = false;
};

}  // namespace neatly
