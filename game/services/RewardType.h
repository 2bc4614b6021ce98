#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"

namespace neatly {

// What a rewarded video pays for; the name is the ads placement and the analytics "ad_type".
enum class RewardType : int32_t { UnlockLevel = 0, UnlockSkin = 1, GetCoins = 2, SkipLevel = 3, Hint = 4 };

// The type's name ("UnlockLevel", ..., "Hint"); "" for a value outside the list.
const char* RewardTypeName(RewardType type);

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::RewardType> {
  using T = neatly::RewardType;
  static constexpr EnumEntry<T> ENTRIES[] = {{T::UnlockLevel, "UnlockLevel"},
                                             {T::UnlockSkin, "UnlockSkin"},
                                             {T::GetCoins, "GetCoins"},
                                             {T::SkipLevel, "SkipLevel"},
                                             {T::Hint, "Hint"}};
};
