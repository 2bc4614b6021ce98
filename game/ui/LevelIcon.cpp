/*
 * Shows one level as a tile and turns a click into entering or unlocking it. Init stores the level
 * and SetCurrentState copies its state into the widgets and into isUnlocked, which clicks then go
 * by until the next refresh. For a locked level control passes through the unlock panel's callback
 * to ShowReward, and RewardVideoCompleted saves the unlock and enters the level.
 */
#include "game/ui/LevelIcon.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Vibration.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/PanelManager.h"
#include "game/ui/UIServices.h"
#include "game/ui/UnlockLevelPanel.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelIcon)

void LevelIcon::Reflect(engine::FieldVisitor& v) {
  BaseReward::Reflect(v);
  v("m_icon", m_icon);
  v("selfButton", selfButton);
  v("m_name", m_name);
  v("m_bgImage", m_bgImage);
  v("m_unlockObject", m_unlockObject);
  v("m_finishIcon", m_finishIcon);
}

void LevelIcon::Start() {
  if (!selfButton) return;
  // The listener can be called after the icon is gone, so it holds a reference it can test rather
  // than a bare this.
  engine::Ref<LevelIcon> self(this);
  selfButton->onClick.AddListener([self] {
    if (self) self->OnClickSelfButton();
  });
}

void LevelIcon::Init(LevelInterface* levelInterface) {
  m_levelInterface = levelInterface;
  SetCurrentState();
}

void LevelIcon::SetCurrentState() {
  LevelInterface* level = m_levelInterface.Get();
  if (!level) return;
  // Level1 is open whatever the level's own state says, so a new player has somewhere to start.
  isUnlocked = level->IsUnlockedOnLevelSelect() || level->LevelId() == "Level1";
  if (m_icon) m_icon->SetSprite(level->UnlockedIcon);
  StorageGameData* storage = UIServices::Storage();
  // The completed mark comes from the stored progress, the lock from the level interface; without
  // storage the mark is hidden.
  if (m_finishIcon) m_finishIcon->SetActive(storage && storage->LevelHasUnlock(level->LevelIndex));
  if (m_name) {
    std::string name = level->assetsKey;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    m_name->SetText(name);
  }
  if (m_unlockObject) m_unlockObject->SetActive(!isUnlocked);
  if (m_bgImage) m_bgImage->SetColor(level->levelColor);
}

void LevelIcon::OnClickSelfButton() {
  engine::Tween::Cancel(&gameObject());
  UIServices::PlaySound("UI_Button");
  if (isUnlocked) {
    // The task is not awaited, so the vibration does not wait for the level to load.
    EnterLevel();
    if (Vibration* vibration = Vibration::Find()) vibration->Rumble();
    return;
  }
  engine::Log::Info("Show UnlockLevel Panel ----- ");
  if (!PanelManager::Instance || !PanelManager::Instance->unlockLevel_panel) return;
  engine::Ref<LevelIcon> self(this);
  PanelManager::Instance->unlockLevel_panel->OnInit([self] {
    engine::Log::Info("Show Reward Ad ----- ");
    if (self) self->ShowReward(RewardType::UnlockLevel);
  });
}

engine::Task<> LevelIcon::EnterLevel() {
  engine::Ref<LevelIcon> self(this);
  LevelManager* levels = LevelManager::Instance.Get();
  if (levels && m_levelInterface) co_await levels->StartLevel(m_levelInterface->LevelIndex, false, -1);
  // The icon may have gone while the level loaded; from here on only the panel manager is used, no
  // member of the icon.
  if (PanelManager::Instance) PanelManager::Instance->SetCurrentState(false);
}

void LevelIcon::RewardVideoCompleted(RewardType type) {
  if (type == RewardType::UnlockLevel && m_levelInterface) {
    if (SaveSystem* save = SaveSystem::Instance.Get()) {
      // The unlock is recorded and saved before the level is entered, so it does not depend on the
      // level loading or being played.
      if (save->data) save->data->SaveLevelData(m_levelInterface.Get(), "");
      save->SaveGame();
    }
    EnterLevel();
  }
  BaseReward::RewardVideoCompleted(type);
}

}  // namespace neatly
