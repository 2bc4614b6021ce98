#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/FieldVisitor.h"

namespace neatly {

// Extra data a game state may carry; nothing reads it yet.
class GameStateData {
 public:
  explicit GameStateData(float delay = 0.0f) : m_delay(delay) {}
  float Delay() const { return m_delay; }

 private:
  float m_delay;
};

// The game's state record; only the playing flag is live.
struct GameState {
  int32_t RandomSeed = -1;
  bool ShouldQueueMusic = false;
  bool IsPlayingState = false;
  bool InvokeLevelStart = false;
  std::shared_ptr<GameStateData> StateData;
  int32_t LevelIndex = 0;

  void Reflect(engine::FieldVisitor& v) {
    v("RandomSeed", RandomSeed);
    v("ShouldQueueMusic", ShouldQueueMusic);
    v("IsPlayingState", IsPlayingState);
    v("InvokeLevelStart", InvokeLevelStart);
    v("LevelIndex", LevelIndex);
  }
};

}  // namespace neatly
