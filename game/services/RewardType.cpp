/*
 * Maps a RewardType to its name by searching the EnumTraits table.
 */
#include "game/services/RewardType.h"

namespace neatly {

const char* RewardTypeName(RewardType type) {
  for (const auto& entry : engine::EnumTraits<RewardType>::ENTRIES)
    if (entry.value == type) return entry.name;
  return "";
}

}  // namespace neatly
