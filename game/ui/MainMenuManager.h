#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/core/ExecutionOrder.h"
#include "game/services/BaseReward.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace neatly {

class LevelListPanel;

// Starts the user interface: drops a first-time player straight into level 1, otherwise shows the menu with
// its level list. Owns the hint and coin counters, the in-level hint, skip and settings buttons, and the
// back-home action every way out of a level uses.
class MainMenuManager : public BaseReward {
 public:
  // The first main-menu manager created.
  static inline engine::Ref<MainMenuManager> Instance;
  // Preference key that exists once the first run has started.
  static constexpr const char* FIRST_ENTER_KEY = "FirstEnter";
  // Width / height the layouts and the camera were authored for.
  static constexpr float REFERENCE_ASPECT = 0.5625f;

  // The orthographic world camera (the main camera when unset).
  engine::Ref<engine::Camera> m_mainCamera;
  // The level list.
  engine::Ref<LevelListPanel> levelListPanel;
  // Video badge on the hint button, shown when no hints are left.
  engine::Ref<engine::GameObject> hintAd_Object;
  // Hint count, "x" and the number.
  engine::Ref<engine::Text> hintCountTex;
  // Coin total.
  engine::Ref<engine::Text> coinsCountTex;
  // Toast shown when coins are short; its animation plays on show.
  engine::Ref<engine::GameObject> tipObject;

  const char* TypeName() const override { return "MainMenuManager"; }
  void Reflect(engine::FieldVisitor& v) override;
  int ExecutionOrder() const override { return ExecutionOrder::MAIN_MENU; }

  // Starts level 1 and enters the in-game screen once it has loaded.
  engine::Task<> FirstEnterLevel();
  // Fits the camera, the game background and the level list to this screen; marks the game as playing.
  void InitMainMenu();
  // Fits the world camera to the screen: the 5.625 x 10 area the levels are authored in shows whole above
  // the bottom banner (when one shows), its bottom edge on the banner's top (the screen's bottom without
  // one), and the part of it below the in-level interface at 9:16 stays below the interface on every
  // screen; taller screens show more height, wider ones more width.
  void FitCamera();
  // The lowest piece of the in-level interface, anchored to the top of its canvas (optional): levels are
  // authored to keep their content below where it sits on a 9:16 screen.
  engine::Ref<engine::RectTransform> playAreaTop;
  // Shows the stored hints and coins.
  void RefreshUI();
  void refreshUI() override { RefreshUI(); }
  // Backs out one step, as the back key does in a level: leaves it for the menu; on the menu, nothing.
  void OnBackKey();
  // Shows the "not enough coins" toast.
  void ShowTip();
  // Leaves the level (saving it), refreshes the level list and shows the menu.
  void OnBackHomeButton();
  // Opens the settings panel.
  void OnSettingButton();
  // Spends a hint on the active level (an object glides to its place), or asks for a video when none are
  // left.
  void OnHintButton();
  // Asks for a video that skips the level.
  void OnSkipButton();
  void RewardVideoCompleted(RewardType type) override;

  // The in-level buttons, bound when started (each optional).
  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Button> hintButton;
  engine::Ref<engine::Button> skipButton;
  // Opens the picture of the tidied level (optional).
  engine::Ref<engine::Button> hintPictureButton;
  // A second coin total, on the menu screen (optional).
  engine::Ref<engine::Text> m_menuCoinsTex;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BindButton(engine::Button* button, void (MainMenuManager::*action)());
  void OnHintPictureButton();

  // Fraction of the screen's height the in-level interface covers at the top now, and on a 9:16 screen.
  void MeasureInterface(float& now, float& reference) const;
  // The camera as authored (half height and centre), taken at the first fit.
  float m_referenceSize = 0.0f;
  float m_referenceY = 0.0f;
  // What the camera was last fitted to: the screen's size and the banner's share of its height.
  int m_fittedWidth = 0;
  int m_fittedHeight = 0;
  float m_fittedBanner = -1.0f;
  float m_fittedInterface = -1.0f;
  // The coins and hints on the counters, so a change from anywhere shows at once.
  int m_shownCoins = -1;
  int m_shownHints = -1;
};

}  // namespace neatly
