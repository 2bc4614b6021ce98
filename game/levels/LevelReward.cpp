#include "game/levels/LevelReward.h"

#include "engine/core/Random.h"

namespace neatly {

int32_t LevelReward::CoinsForTime(float seconds) {
  // A time of exactly 30 s counts as the middle range and exactly 60 s as the slow one, so every time pays.
  if (seconds < FAST_SECONDS) return engine::Random::Range(120, 150);
  if (seconds < SLOW_SECONDS) return engine::Random::Range(100, 120);
  return engine::Random::Range(80, 100);
}

}  // namespace neatly
