#pragma once

#include <cstdint>

namespace engine {

// A particle system's own generator (xorshift32), so effects never shift the game's shared random sequence
// beyond the one draw that seeds them.
class ParticleRandom {
 public:
  // Restarts from a seed (0 is replaced, xorshift cannot leave it).
  void Seed(uint32_t seed) { m_state = seed ? seed : 0x9E3779B9u; }
  // A value in [0, 1).
  float value() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f);
  }
  // A float between a and b (either order).
  float Range(float a, float b) { return a + (b - a) * value(); }

 private:
  uint32_t m_state = 0x9E3779B9u;
};

}  // namespace engine
