/*
 * Gives menu code one place to reach the ad, sound, save and level managers. Each call looks up
 * the manager's instance afresh and copes with its absence, so callers need no checks except on
 * the pointer from Storage. The screen-fit factors are computed from the current screen size on
 * each call.
 */
#include "game/ui/UIServices.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "game/audio/SoundManager.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/GameDataManager.h"
#include "game/services/ZentrixADManager.h"
#include "game/ui/MainMenuManager.h"

namespace neatly::UIServices {

using ZentrixSDK::ZentrixADManager;

void ShowCollapsibleBanner() {
  if (ZentrixADManager* ads = ZentrixADManager::instance.Get()) ads->ShowCollapsibleBannerView();
}

void ShowMRECBanner() {
  if (ZentrixADManager* ads = ZentrixADManager::instance.Get()) ads->ShowMRECBannerView();
}

void HideMRECBanner() {
  if (ZentrixADManager* ads = ZentrixADManager::instance.Get()) ads->HideMRECBannerView();
}

float BottomBannerFraction() {
  ZentrixADManager* ads = ZentrixADManager::instance.Get();
  return ads ? ads->BottomBannerFraction() : 0.0f;
}

void PlaySound(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(name);
}

void SaveGameData() {
  if (GameDataManager* data = GameDataManager::Instance.Get()) data->SaveGameData();
}

StorageGameData* Storage() {
  GameDataManager* data = GameDataManager::Instance.Get();
  // Points into the manager's own record, so edits through it are what SaveGameData later works
  // from.
  return data ? &data->storageGameData : nullptr;
}

int Coins() {
  StorageGameData* storage = Storage();
  return storage ? storage->coins : 0;
}

void NextLevelOrHome() {
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  bool hasNext = false;
  // Searches the whole list for the following index: on level 4 it looks for 5, wherever that
  // stands.
  for (const LevelManager::TemplateInfo& info : levels->AllLevelInterfaces())
    if (info.levelIndex == levels->levelIndex + 1) hasNext = true;
  if (hasNext)
    levels->NextLevel();
  else if (MainMenuManager::Instance)
    MainMenuManager::Instance->OnBackHomeButton();
}

// A 1536x2048 screen gives 0.75 / 0.5625, about 1.33. A height of zero or less returns 1, which
// avoids the division.
float AdaptationFactor() {
  constexpr float REFERENCE_ASPECT = 0.5625f;
  if (engine::Screen::height <= 0) return 1.0f;
  return (static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height)) /
         REFERENCE_ASPECT;
}

// 1080x2400 gives a factor of 0.8, raised here to 1.
float PanelScale() {
  return std::max(1.0f, AdaptationFactor());
}

}  // namespace neatly::UIServices
