/*
 * Seeds the shared random generator for a level. OnEnable stores the generator's state and
 * OnDisable puts it back, so the seeded sequence lasts until the component is disabled.
 */
#include "game/levels/LevelRandomizer.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/Level.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelRandomizer)

void LevelRandomizer::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("LevelColors", LevelColors);
  v("ShiftBGColorFromPalette", ShiftBGColorFromPalette);
}

void LevelRandomizer::RandomizeLevel(int32_t randomSeed, int32_t) {
  // Coroutines started earlier on this component must not draw from the generator once it is
  // reseeded.
  StopAllCoroutines();
  m_level = gameObject().GetComponent<Level>();
  RandomSeed = randomSeed;
  engine::Random::InitState(randomSeed);
  engine::Log::Info("<< RandomizeLevel >> " + gameObject().GetName() +
                    " seed = " + std::to_string(randomSeed));
}

int32_t LevelRandomizer::GetRandomSeed() {
  // Computed in double because float cannot hold every integer of this size. A draw of 0.5 gives
  // 1073741824. The draw itself advances the shared generator.
  double scaled = static_cast<double>(engine::Random::value()) * 2147483648.0;
  // 2^31 itself does not fit and wraps to the most negative value, as the conversion would on a phone.
  if (scaled >= 2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

}  // namespace neatly
