#include "game/persistence/StorageGameData.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/persistence/StaticGameData.h"

namespace neatly {

bool StorageGameData::EditCoins(int32_t count) {
  if (count < 0 && coins < -static_cast<int64_t>(count)) return false;
  // A balance near the limit stays at the limit rather than wrapping to a debt.
  coins = engine::Mathf::SaturatingAdd(coins, count);
  return true;
}

void StorageGameData::EditHints(int32_t count) {
  hints = engine::Mathf::SaturatingAdd(hints, count);
}

void StorageGameData::LevelSetUnlock(int32_t levelIndex) {
  if (!LevelHasUnlock(levelIndex)) LevelHasFinished.push_back(levelIndex);
}

bool StorageGameData::LevelHasUnlock(int32_t levelIndex) const {
  return std::find(LevelHasFinished.begin(), LevelHasFinished.end(), levelIndex) != LevelHasFinished.end();
}

bool StorageGameData::CheckItemLockState(const SkinItemData& skin) const {
  auto has = [&](const std::vector<int32_t>& list) {
    return std::find(list.begin(), list.end(), skin.m_id) != list.end();
  };
  return has(BgHasUnlock) || has(BoxHasUnlock);
}

int32_t StorageGameData::GetUnlockingBoxId() const {
  return curLevelIndex >= 4 && curLevelIndex <= 10 ? 5 : 3;
}

float StorageGameData::GetUnlockingBoxProgress() const {
  if (curLevelIndex >= 4 && curLevelIndex <= 10) return static_cast<float>(curLevelIndex - 3) * 0.16666667f;
  // In floats: an index read from a damaged file may sit at the int32 limit.
  return (static_cast<float>(curLevelIndex) + 1.0f) * 0.25f;
}

}  // namespace neatly
