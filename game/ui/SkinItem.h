#pragma once

#include "engine/core/Object.h"
#include "game/persistence/StaticGameData.h"
#include "game/services/BaseReward.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace neatly {

// One entry of the skins screen: previews its skin when tapped, selects it when unlocked, and offers the
// unlock its cost type asks for (coins, a video, or a level reached).
class SkinItem : public BaseReward {
 public:
  // Authored pieces.
  engine::Ref<engine::Image> m_icon;
  engine::Ref<engine::GameObject> m_choseIcon;
  engine::Ref<engine::Button> m_adUnlockButton;
  engine::Ref<engine::Button> m_coinsUnlockButton;
  engine::Ref<engine::Text> m_cointsCountTex;
  engine::Ref<engine::Button> m_levelUnlockButton;
  engine::Ref<engine::Text> m_levelTex;
  // The item's own button (the one on its object when unset).
  engine::Ref<engine::Button> m_itemButton;
  // Its catalogue entry.
  SkinItemData skinItemData;
  // The entry is unlocked.
  bool curItemLockState = false;

  const char* TypeName() const override { return "SkinItem"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the entry with its unlock button and selected mark.
  void InitItem(const SkinItemData& entry);
  // Shows the lock state again and refreshes the coin counters.
  void OnRefresh();
  // Previews the skin, and selects it when unlocked.
  void OnClickItem();
  // Unlocks for coins or asks for a video.
  void OnClickUnlock();
  // Shows or hides the selected mark.
  void SetChosen(bool chosen);
  void RewardVideoCompleted(RewardType type) override;

 protected:
  void Start() override;

 private:
  void RefreshLockState();
};

}  // namespace neatly
