#include "game/persistence/StaticGameData.h"

#include "game/persistence/StorageGameData.h"

namespace neatly {

const SkinItemData* StaticGameData::GetCurBgSkinData(const StorageGameData& storage) const {
  int32_t id = storage.curSelectBgId;
  // An id beyond the catalogue (an edited or older economy file) reads as no selection, not a crash.
  if (id < 0 || id >= static_cast<int32_t>(bgSkinsDatas.size())) return nullptr;
  return &bgSkinsDatas[id];
}

const SkinItemData* StaticGameData::GetCurBoxSkinData(const StorageGameData& storage) const {
  if (storage.curSelectBoxId == -1000) return nullptr;
  // The box entry is looked up in the background list by position; the skins screen only uses its id.
  for (const SkinItemData& skin : bgSkinsDatas)
    if (skin.m_id + 1000 == storage.curSelectBoxId) return &skin;
  return nullptr;
}

}  // namespace neatly
