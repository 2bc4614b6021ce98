#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace neatly {

class Level;

// Makes a level's random draws repeat for a seed, and keeps them from disturbing the rest of the game.
class LevelRandomizer : public engine::Behaviour {
 public:
  int32_t RandomSeed = -1;
  engine::Ref<Level> m_level;
  engine::Random::State m_randomBaseState{};
  std::vector<engine::Color> LevelColors;
  bool ShiftBGColorFromPalette = false;

  const char* TypeName() const override { return "LevelRandomizer"; }
  void Reflect(engine::FieldVisitor& v) override;

  engine::Color BackgroundColor() const {
    return LevelColors.empty() ? engine::Color::white() : LevelColors[0];
  }
  // Records the seed and reseeds the shared generator with it.
  virtual void RandomizeLevel(int32_t randomSeed, int32_t minPaletteColorCount);
  void SetEnabledState(bool enable) { SetEnabled(enable); }
  // A fresh seed drawn from the shared generator.
  static int32_t GetRandomSeed();

 protected:
  void OnEnable() override { m_randomBaseState = engine::Random::GetState(); }
  void OnDisable() override { engine::Random::SetState(m_randomBaseState); }
};

}  // namespace neatly
