#include "game/ui/MainMenuManager.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animation.h"
#include "engine/platform/App.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
    FirstEnterLevel();
    engine::PlayerPrefs::SetString(FIRST_ENTER_KEY, "true");
  }
  UIServices::ShowCollapsibleBanner();
  InitMainMenu();
}

void MainMenuManager::BindButton(engine::Button* button, void (MainMenuManager::*action)()) {
  if (!button) return;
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
  float k = UIServices::AdaptationFactor();
  engine::Log::Info("newDepth: " + std::to_string(k));
  engine::Camera* camera = m_mainCamera ? m_mainCamera.Get() : engine::Camera::main();
  if (camera) camera->SetOrthographicSize(camera->orthographicSize() / k);
  if (GameCanvasManager::Instance) GameCanvasManager::Instance->InitCanvas();
  if (levelListPanel) levelListPanel->Init();
  if (GameManager::Instance) GameManager::Instance->SetPlayingState(true);
  RefreshUI();
}

void MainMenuManager::RefreshUI() {
  StorageGameData* storage = UIServices::Storage();
  int hints = storage ? storage->hints : 0;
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
    storage->EditHints(-1);
    UIServices::SaveGameData();
    RefreshUI();
    LevelManager* levels = LevelManager::Instance.Get();
    if (levels && levels->ActiveLevelInterface && levels->ActiveLevelInterface->Level)
      levels->ActiveLevelInterface->Level->SetLevelHint();
    if (PanelManager::Instance && PanelManager::Instance->guide_panel)
      PanelManager::Instance->guide_panel->FinishTutorial();
    return;
  }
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
    if (StorageGameData* storage = UIServices::Storage()) storage->EditHints(1);
    UIServices::SaveGameData();
    RefreshUI();
  } else if (type == RewardType::SkipLevel) {
    LevelManager* levels = LevelManager::Instance.Get();
    if (levels && levels->ActiveLevelInterface) levels->ActiveLevelInterface->SkipLevel();
  }
  BaseReward::RewardVideoCompleted(type);
}

}  // namespace neatly
