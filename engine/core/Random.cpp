#include "engine/core/Random.h"

#include <utility>

namespace engine {

void Random::InitState(int32_t seed) {
  // Spread the seed over the four words (a linear congruential walk), as mobile engines commonly do.
  uint32_t s = static_cast<uint32_t>(seed);
  s_state.s0 = s;
  s_state.s1 = s_state.s0 * 1812433253u + 1u;
  s_state.s2 = s_state.s1 * 1812433253u + 1u;
  s_state.s3 = s_state.s2 * 1812433253u + 1u;
  if ((s_state.s0 | s_state.s1 | s_state.s2 | s_state.s3) == 0) s_state.s3 = 1;
}

uint32_t Random::Next() {
  uint32_t t = s_state.s0 ^ (s_state.s0 << 11);
  s_state.s0 = s_state.s1;
  s_state.s1 = s_state.s2;
  s_state.s2 = s_state.s3;
  s_state.s3 = s_state.s3 ^ (s_state.s3 >> 19) ^ t ^ (t >> 8);
  return s_state.s3;
}

float Random::value() {
  // 23 bits of the draw over 2^23 - 1, so both 0 and 1 can come out.
  return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
  float t = value();
  return min + (max - min) * t;
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
