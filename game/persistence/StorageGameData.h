#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace neatly {

struct SkinItemData;

// The player's economy and cosmetics; also the shape of the economy file.
struct StorageGameData {
  int32_t curLevelIndex = 0;
  int32_t curSelectBgId = -1;
  int32_t curSelectBoxId = -1000;
  std::vector<int32_t> BgHasUnlock;
  std::vector<int32_t> BoxHasUnlock;
  std::vector<int32_t> LevelHasFinished;
  int32_t coins = 0;
  int32_t hints = 3;

  void Reflect(engine::FieldVisitor& v) {
    v("curLevelIndex", curLevelIndex);
    v("curSelectBgId", curSelectBgId);
    v("curSelectBoxId", curSelectBoxId);
    v("BgHasUnlock", BgHasUnlock);
    v("BoxHasUnlock", BoxHasUnlock);
    v("LevelHasFinished", LevelHasFinished);
    v("coins", coins);
    v("hints", hints);
  }

  // Adds count coins, held at the int32 limit; refuses (false, nothing changes) an overdraft.
  bool EditCoins(int32_t count);
  // Adds count hints, held at the int32 limits; callers check before spending.
  void EditHints(int32_t count);
  // Lists a level number as finished, once.
  void LevelSetUnlock(int32_t levelIndex);
  // True when the level number is listed as finished.
  bool LevelHasUnlock(int32_t levelIndex) const;
  // True when the skin's id is in either unlock list.
  bool CheckItemLockState(const SkinItemData& skin) const;
  // The box the progress bar is filling towards.
  int32_t GetUnlockingBoxId() const;
  // How far the bar has filled; 1 or more means complete.
  float GetUnlockingBoxProgress() const;
};

}  // namespace neatly
