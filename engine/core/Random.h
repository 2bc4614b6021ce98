#pragma once

#include <cstdint>

namespace engine {

// The one random generator the game shares (xorshift128). Seeding and saving the state make level
// layouts repeat exactly on replay.
class Random {
 public:
  // The generator's whole state; copy it out and back to replay a run of draws.
  struct State {
    uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };

  // Restarts the sequence from a seed.
  static void InitState(int32_t seed);
  static State GetState() { return s_state; }
  static void SetState(State state) { s_state = state; }
  // A value in [0, 1], both ends included.
  static float value();
  // A float in [min, max] (ends swapped when min > max).
  static float Range(float min, float max);
  // An int in [min, max) — max excluded; min when the range is empty.
  static int32_t Range(int32_t min, int32_t max);

 private:
  static uint32_t Next();
  static inline State s_state{0x75BCD15u, 0x159A55E5u, 0x1F123BB5u, 0x5491333u};
};

}  // namespace engine
