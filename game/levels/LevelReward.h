#pragma once

#include <cstdint>

namespace neatly {

// The coins a won level pays, drawn by the level manager the moment the level is won.
namespace LevelReward {
// Coin ranges by level time (upper bounds excluded): under 30 s, 30 s to under 60 s, 60 s and more.
constexpr float FAST_SECONDS = 30.0f;
constexpr float SLOW_SECONDS = 60.0f;
// Coins for a level time: 120-149 under 30 s, 100-119 under 60 s, 80-99 from 60 s on.
int32_t CoinsForTime(float seconds);
}  // namespace LevelReward

}  // namespace neatly
