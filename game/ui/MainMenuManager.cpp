/*
 * Drives the menu and the in-game buttons and counters. Start binds the buttons, enters a first
 * level when needed and builds the menu; after that Update polls the window, the banner, the
 * measured interface and the stored coins and hints. FitCamera and RefreshUI record the values
 * they last applied, and Update compares against those, so a new input to either must be recorded
 * too. Rewarded videos start in ShowReward and come back through RewardVideoCompleted.
 */
#include "game/ui/MainMenuManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animation.h"
#include "engine/platform/App.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/levels/GameCanvasManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/GameDataManager.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/HintPanel.h"
#include "game/ui/LevelListPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SetingPanel.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(MainMenuManager)

void MainMenuManager::Reflect(engine::FieldVisitor& v) {
  BaseReward::Reflect(v);
  v("m_mainCamera", m_mainCamera);
  v("levelListPanel", levelListPanel);
  v("hintAd_Object", hintAd_Object);
  v("hintCountTex", hintCountTex);
  v("coinsCountTex", coinsCountTex);
  v("tipObject", tipObject);
  v("homeButton", homeButton);
  v("settingButton", settingButton);
  v("hintButton", hintButton);
  v("skipButton", skipButton);
  v("hintPictureButton", hintPictureButton);
  v("m_menuCoinsTex", m_menuCoinsTex);
  v("playAreaTop", playAreaTop);
}

void MainMenuManager::Awake() {
  if (!Instance) Instance = this;
}

void MainMenuManager::Start() {
  BindButton(homeButton.Get(), &MainMenuManager::OnBackHomeButton);
  BindButton(settingButton.Get(), &MainMenuManager::OnSettingButton);
  BindButton(hintButton.Get(), &MainMenuManager::OnHintButton);
  BindButton(skipButton.Get(), &MainMenuManager::OnSkipButton);
  BindButton(hintPictureButton.Get(), &MainMenuManager::OnHintPictureButton);
  if (engine::App::Options().level >= 1) {
    // `--level N` has started that level already; starting level 1 over it would leave both loaded, and the
    // player needs the game screen to play it.
    if (PanelManager::Instance) PanelManager::Instance->SetCurrentState(false);
    engine::PlayerPrefs::SetString(FIRST_ENTER_KEY, "true");
  } else if (!engine::PlayerPrefs::HasKey(FIRST_ENTER_KEY)) {
    // Not awaited: the key is written and the menu built without waiting for the level, and the
    // task switches to the game screen once StartLevel is done.
    FirstEnterLevel();
    engine::PlayerPrefs::SetString(FIRST_ENTER_KEY, "true");
  }
  UIServices::ShowCollapsibleBanner();
  InitMainMenu();
}

void MainMenuManager::BindButton(engine::Button* button, void (MainMenuManager::*action)()) {
  if (!button) return;
  // Each listener tests its reference before use, as the button may outlive this manager, then
  // plays the click sound so that the actions need not.
  engine::Ref<MainMenuManager> self(this);
  button->onClick.AddListener([self, action] {
    if (!self) return;
    UIServices::PlaySound("UI_Button");
    (self.Get()->*action)();
  });
}

engine::Task<> MainMenuManager::FirstEnterLevel() {
  if (LevelManager* levels = LevelManager::Instance.Get()) co_await levels->StartLevel(1, false, -1);
  if (PanelManager::Instance) PanelManager::Instance->SetCurrentState(false);
}

void MainMenuManager::InitMainMenu() {
  FitCamera();
  if (GameCanvasManager::Instance) GameCanvasManager::Instance->InitCanvas();
  if (levelListPanel) levelListPanel->Init();
  if (GameManager::Instance) GameManager::Instance->SetPlayingState(true);
  RefreshUI();
}

// Measures which share of the screen's height the top interface takes, in the current window and
// at the canvas's reference resolution. Both stay 0 when it cannot be measured, and the camera is
// then fitted as if there were no interface.
void MainMenuManager::MeasureInterface(float& now, float& reference) const {
  now = reference = 0.0f;
  engine::RectTransform* rt = playAreaTop.Get();
  if (!rt || engine::Screen::height <= 0) return;
  // Only a piece hung from the top of its canvas keeps one distance from the top in canvas units.
  if (rt->anchorMin().y != 1.0f || rt->anchorMax().y != 1.0f) return;
  auto* canvas = rt->gameObject().GetComponentInParent<engine::Canvas>();
  auto* scaler = canvas ? canvas->rootCanvas().gameObject().GetComponent<engine::CanvasScaler>() : nullptr;
  if (!scaler || scaler->referenceResolution.y <= 0.0f) return;
  // Distance from the canvas's top to the piece's lower edge. With y -50, height 100 and pivot 0.5
  // the edge is at -50 - 50 = -100, so the result is 100. sizeDelta is the real height only
  // because both anchors share one y.
  float fromTop = -(rt->anchoredPosition().y - rt->sizeDelta().y * rt->pivot().y);
  float scale = scaler->ComputeScaleFactor(static_cast<float>(engine::Screen::width),
                                           static_cast<float>(engine::Screen::height));
  // The scale turns canvas units into pixels: 100 units at scale 1.5 on a screen 1500 high take
  // 0.1 of it.
  now = std::clamp(fromTop * scale / engine::Screen::height, 0.0f, 0.5f);
  // At the reference resolution one unit is one pixel, so the same 100 units on a reference height
  // of 2000 take 0.05.
  reference = std::clamp(fromTop / scaler->referenceResolution.y, 0.0f, 0.5f);
}

void MainMenuManager::FitCamera() {
  float k = UIServices::AdaptationFactor();
  engine::Log::Info("newDepth: " + std::to_string(k));
  engine::Camera* camera = m_mainCamera ? m_mainCamera.Get() : engine::Camera::main();
  float banner = std::clamp(UIServices::BottomBannerFraction(), 0.0f, 0.4f);
  float interface = 0.0f, interfaceAtReference = 0.0f;
  MeasureInterface(interface, interfaceAtReference);
  // Recorded before the camera test, so a missing camera does not make Update fit again every
  // frame.
  m_fittedWidth = engine::Screen::width;
  m_fittedHeight = engine::Screen::height;
  m_fittedBanner = banner;
  m_fittedInterface = interface;
  if (!camera) return;
  // The authored size and height are taken once, before the camera is first changed. Reading them
  // on each fit would build on the previous result and let the view drift.
  if (m_referenceSize <= 0.0f) {
    m_referenceSize = camera->orthographicSize();
    m_referenceY = camera->transform().position().y;
  }
  // Dividing the size by k on every screen would zoom in on wide ones and cut the sides off the levels:
  // the authored area must fit both ways instead, and its content the band between interface and banner.
  const float r = m_referenceSize;
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  // The first term is the half-height that fits the authored width, the second the one that fits
  // the authored height above the banner. With r 5, a banner of 0.1 and a window at
  // REFERENCE_ASPECT they are 5 and 5.56, so 5.56 is taken. The clamp on banner keeps the divisor
  // at 0.6 or more.
  float size = std::max(r * REFERENCE_ASPECT / aspect, r / (1.0f - banner));
  // World height of the authored content below the interface: with r 5 and 0.05 at the reference
  // it is 9.5.
  const float contentHeight = 2.0f * r * (1.0f - interfaceAtReference);
  const float free = 1.0f - interface - banner;
  // The content must also fit between interface and banner. With 0.1 for each, free is 0.8 and 9.5
  // / 1.6 gives 5.94, which replaces the 5.56 above. The test keeps the divisor away from zero.
  if (free > 0.05f) size = std::max(size, contentHeight / (2.0f * free));
  camera->SetOrthographicSize(size);
  // The authored area's bottom edge sits on the banner's top edge (the screen's bottom without a banner).
  engine::Vector3 p = camera->transform().position();
  // The banner covers 2 * size * banner world units. With reference y 0, r 5, size 5.94 and banner
  // 0.1, y becomes -0.25; the view's bottom is then -6.19 and the banner's top -5, the authored
  // bottom edge.
  p.y = m_referenceY - r + size - 2.0f * size * banner;
  camera->transform().SetPosition(p);
}

void MainMenuManager::Update() {
  // A resized window, or a banner coming or going, fits the camera again at once.
  if (m_fittedBanner >= 0.0f) {
    float interface = 0.0f, reference = 0.0f;
    MeasureInterface(interface, reference);
    // The banner is clamped exactly as in FitCamera; otherwise one taller than 0.4 would look
    // changed on every frame.
    if (engine::Screen::width != m_fittedWidth || engine::Screen::height != m_fittedHeight ||
        std::clamp(UIServices::BottomBannerFraction(), 0.0f, 0.4f) != m_fittedBanner ||
        interface != m_fittedInterface)
      FitCamera();
  }
  // The counters follow the economy file whoever changes it (a level's coins, a skin bought, a hint).
  StorageGameData* storage = UIServices::Storage();
  // RefreshUI remembers UIServices::Coins(), so that has to agree with storage->coins for this
  // comparison to settle.
  if (storage && (storage->coins != m_shownCoins || storage->hints != m_shownHints)) RefreshUI();
}

// Does nothing on the menu or without an active level. The sound is played here because this path
// does not pass through BindButton's listener.
void MainMenuManager::OnBackKey() {
  LevelManager* levels = LevelManager::Instance.Get();
  if (!PanelManager::Instance || PanelManager::Instance->IsMenuScreen() || !levels ||
      !levels->ActiveLevelInterface)
    return;
  UIServices::PlaySound("UI_Button");
  OnBackHomeButton();
}

void MainMenuManager::RefreshUI() {
  StorageGameData* storage = UIServices::Storage();
  int hints = storage ? storage->hints : 0;
  m_shownHints = hints;
  m_shownCoins = UIServices::Coins();
  // Shown under the same condition that makes OnHintButton offer a video: no hints left, or no
  // storage.
  if (hintAd_Object) hintAd_Object->SetActive(hints <= 0);
  if (hintCountTex) hintCountTex->SetText("x" + std::to_string(hints));
  if (coinsCountTex) coinsCountTex->SetText(std::to_string(UIServices::Coins()));
  if (m_menuCoinsTex) m_menuCoinsTex->SetText(std::to_string(UIServices::Coins()));
}

void MainMenuManager::ShowTip() {
  if (!tipObject) return;
  tipObject->SetActive(true);
  if (auto* animation = tipObject->GetComponent<engine::Animation>()) animation->Play();
}

// The level is stopped first, then the icons are refreshed before the menu is switched on, so the
// list already shows the new progress and scroll position.
void MainMenuManager::OnBackHomeButton() {
  if (LevelManager::Instance) LevelManager::Instance->StopGame();
  if (levelListPanel) levelListPanel->ResetIconItems();
  if (PanelManager::Instance) PanelManager::Instance->SetCurrentState(true);
  RefreshUI();
}

void MainMenuManager::OnSettingButton() {
  if (PanelManager::Instance && PanelManager::Instance->setting_panel)
    PanelManager::Instance->setting_panel->Open(nullptr);
}

void MainMenuManager::OnHintButton() {
  StorageGameData* storage = UIServices::Storage();
  if (storage && storage->hints > 0) {
    // A hint with nothing to show (every drawer still shut, every lid down) is not spent: the player
    // keeps it and hears that nothing happened.
    LevelManager* active = LevelManager::Instance.Get();
    if (active && active->ActiveLevelInterface && active->ActiveLevelInterface->Level &&
        !active->ActiveLevelInterface->Level->HasHintToShow()) {
      if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound("wrong", false);
      return;
    }
    // The hint is taken and saved before it is shown, so leaving the game during the hint does not
    // give it back.
    storage->EditHints(-1);
    UIServices::SaveGameData();
    RefreshUI();
    LevelManager* levels = LevelManager::Instance.Get();
    if (levels && levels->ActiveLevelInterface && levels->ActiveLevelInterface->Level)
      levels->ActiveLevelInterface->Level->SetLevelHint();
    // Using a hint is one of the ways the first-time tip ends.
    if (PanelManager::Instance && PanelManager::Instance->guide_panel)
      PanelManager::Instance->guide_panel->FinishTutorial();
    return;
  }
  // Reached with no hints or no storage; the hint is granted later, in RewardVideoCompleted.
  ShowReward(RewardType::Hint);
}

void MainMenuManager::OnHintPictureButton() {
  if (PanelManager::Instance && PanelManager::Instance->hint_panel)
    PanelManager::Instance->hint_panel->InitInfoPanel();
}

void MainMenuManager::OnSkipButton() {
  ShowReward(RewardType::SkipLevel);
}

void MainMenuManager::RewardVideoCompleted(RewardType type) {
  if (type == RewardType::Hint) {
    // The video adds a hint to the count but does not use it: 0 becomes 1, and the player presses
    // the hint button again to spend it.
    if (StorageGameData* storage = UIServices::Storage()) storage->EditHints(1);
    UIServices::SaveGameData();
    RefreshUI();
  } else if (type == RewardType::SkipLevel) {
    LevelManager* levels = LevelManager::Instance.Get();
    if (levels && levels->ActiveLevelInterface) levels->ActiveLevelInterface->SkipLevel();
  }
  // The base class is told last, for every reward type, including those not handled above.
  BaseReward::RewardVideoCompleted(type);
}

}  // namespace neatly
