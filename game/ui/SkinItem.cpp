/*
 * Runs one entry of the skins list: draws it, sells it and selects it. InitItem copies the
 * catalogue entry and reads lock state and selection from the shared StorageGameData record, where
 * unlocks and choices are also written before a save. A tap reaches OnClickItem, which previews
 * through SkinsCanvas and then selects if the cached lock flag allows. OnClickUnlock either spends
 * coins at once or starts a reward video that ends in RewardVideoCompleted. InitItem must run
 * before clicks are handled, since they act on skinItemData.
 */
#include "game/ui/SkinItem.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SkinsCanvas.h"
#include "game/ui/UIServices.h"
#include "game/ui/UnlockTipPanel.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SkinItem)

namespace {
// Keeps an unlock list free of duplicates: adding 1002 to {1001, 1002} leaves it as it is.
void AddOnce(std::vector<int32_t>& list, int32_t id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
}  // namespace

// skinItemData and curItemLockState are not visited; InitItem and RefreshLockState fill them at
// run time.
void SkinItem::Reflect(engine::FieldVisitor& v) {
  BaseReward::Reflect(v);
  v("m_icon", m_icon);
  v("m_choseIcon", m_choseIcon);
  v("m_adUnlockButton", m_adUnlockButton);
  v("m_coinsUnlockButton", m_coinsUnlockButton);
  v("m_cointsCountTex", m_cointsCountTex);
  v("m_levelUnlockButton", m_levelUnlockButton);
  v("m_levelTex", m_levelTex);
  v("m_itemButton", m_itemButton);
}

void SkinItem::Start() {
  engine::Ref<SkinItem> self(this);
  // InitItem makes the same lookup, so neither method relies on the other having run first.
  if (!m_itemButton) m_itemButton = gameObject().GetComponent<engine::Button>();
  if (m_itemButton)
    m_itemButton->onClick.AddListener([self] {
      if (self) self->OnClickItem();
    });
  // Both buttons share one handler, because OnClickUnlock branches on the entry's cost type and
  // not on the button pressed.
  for (engine::Button* unlock : {m_adUnlockButton.Get(), m_coinsUnlockButton.Get()})
    if (unlock)
      unlock->onClick.AddListener([self] {
        if (!self) return;
        UIServices::PlaySound("UI_Button");
        self->OnClickUnlock();
      });
  // A level-cost entry has no unlock of its own; its button tells the player how the box is earned.
  if (m_levelUnlockButton)
    m_levelUnlockButton->onClick.AddListener([self] {
      if (!self) return;
      UIServices::PlaySound("UI_Button");
      if (PanelManager::Instance && PanelManager::Instance->unlockTip_panel)
        PanelManager::Instance->unlockTip_panel->InitInfoPanel(
            "Finish levels to fill the box bar and win this box!");
    });
}

void SkinItem::InitItem(const SkinItemData& entry) {
  // SkinsCanvas also calls this with the item's own skinItemData to redraw it, so entry may be
  // this very member.
  skinItemData = entry;
  if (!m_itemButton) m_itemButton = gameObject().GetComponent<engine::Button>();
  if (m_icon) {
    std::string error;
    // An empty path clears the icon without an error; a failed load is logged with the skin's id.
    m_icon->SetSprite(entry.m_icon.empty() ? nullptr : engine::Sprite::LoadAsset(entry.m_icon, error));
    if (!error.empty())
      engine::Log::Error("SkinItem: skin " + std::to_string(entry.m_id) + " m_icon: " + error);
  }
  if (m_levelTex) m_levelTex->SetText("Level " + std::to_string(entry.m_levelCount));
  if (m_cointsCountTex) m_cointsCountTex->SetText(std::to_string(entry.m_cointsCount));
  RefreshLockState();
  StorageGameData* storage = UIServices::Storage();
  int32_t selected = !storage                            ? -1
                     : entry.m_type == SkinType::SceneBG ? storage->curSelectBgId
                                                         : storage->curSelectBoxId;
  // The storage check keeps the -1 fallback from ever marking an entry as selected.
  SetChosen(storage && selected == entry.m_id);
}

// Without a storage record the entry counts as locked. The three buttons test the same cost type
// against different values, so at most one shows: a locked Coins entry shows the coins button, and
// an unlocked entry shows none.
void SkinItem::RefreshLockState() {
  StorageGameData* storage = UIServices::Storage();
  curItemLockState = storage && storage->CheckItemLockState(skinItemData);
  // Locked entries stay tappable because a tap still previews them.
  if (m_itemButton) m_itemButton->SetInteractable(true);
  auto show = [](engine::Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
  };
  show(m_adUnlockButton.Get(), !curItemLockState && skinItemData.m_costType == CostType::Ad);
  show(m_coinsUnlockButton.Get(), !curItemLockState && skinItemData.m_costType == CostType::Coins);
  show(m_levelUnlockButton.Get(), !curItemLockState && skinItemData.m_costType == CostType::Level);
}

void SkinItem::SetChosen(bool chosen) {
  if (m_choseIcon) m_choseIcon->SetActive(chosen);
}

void SkinItem::OnRefresh() {
  RefreshLockState();
  if (SkinsCanvas::Instance) SkinsCanvas::Instance->OnRefreshUI();
}

void SkinItem::OnClickItem() {
  UIServices::PlaySound("UI_Button");
  SkinsCanvas* canvas = SkinsCanvas::Instance.Get();
  // The preview comes before the lock check, so a locked skin can be looked at but not selected.
  if (canvas) canvas->SetCenter(skinItemData);
  if (!curItemLockState) return;
  StorageGameData* storage = UIServices::Storage();
  if (!storage) return;
  if (skinItemData.m_type == SkinType::SceneBG) {
    storage->curSelectBgId = skinItemData.m_id;
    if (canvas) canvas->OnRefreshBGItem(this);
  } else {
    storage->curSelectBoxId = skinItemData.m_id;
    if (canvas) canvas->OnRefreshBoxItem(this);
  }
  UIServices::SaveGameData();
  // The canvas skips this item when it clears the marks, so the item sets its own.
  SetChosen(true);
}

void SkinItem::OnClickUnlock() {
  StorageGameData* storage = UIServices::Storage();
  switch (skinItemData.m_costType) {
    case CostType::Coins:
      // The cost is passed as a negative change: a price of 200 calls EditCoins(-200). The id is
      // added only when that succeeds; a refusal or a missing record leads to the tip instead.
      if (storage && storage->EditCoins(-skinItemData.m_cointsCount)) {
        AddOnce(skinItemData.m_type == SkinType::LevelBox ? storage->BoxHasUnlock : storage->BgHasUnlock,
                skinItemData.m_id);
        UIServices::PlaySound("unlock");
        OnRefresh();
      } else {
        engine::Log::Info("金币不足~");
        if (MainMenuManager::Instance) MainMenuManager::Instance->ShowTip();
      }
      UIServices::SaveGameData();
      break;
    case CostType::Ad:
      // Nothing is unlocked yet; that waits for RewardVideoCompleted.
      ShowReward(RewardType::UnlockSkin);
      break;
    case CostType::Level:
      break;
  }
}

// Finishes the Ad path of OnClickUnlock. The id is stored before OnRefresh, which rereads the lock
// state and hides the button. Other reward types go straight to the base class.
void SkinItem::RewardVideoCompleted(RewardType type) {
  if (type == RewardType::UnlockSkin) {
    if (StorageGameData* storage = UIServices::Storage())
      AddOnce(skinItemData.m_type == SkinType::LevelBox ? storage->BoxHasUnlock : storage->BgHasUnlock,
              skinItemData.m_id);
    OnRefresh();
    UIServices::SaveGameData();
  }
  BaseReward::RewardVideoCompleted(type);
}

}  // namespace neatly
