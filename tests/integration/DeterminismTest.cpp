/*
 * Plays level 1 twice in one process, each time in a new world with the same seed, and compares a
 * single hash of each final scene.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"

namespace {

// FNV-1a over every object's name and world pose.
uint64_t HashTransforms(engine::Scene& scene) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
  };
  // The hash chains from object to object, so a changed order alters it too.
  for (engine::GameObject* g : scene.Objects()) {
    mix(g->GetName().data(), g->GetName().size());
    engine::Vector3 p = g->transform().position();
    engine::Quaternion q = g->transform().rotation();
    // Raw float bytes are hashed, so there is no tolerance: even 0.0 and -0.0 differ.
    float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    mix(values, sizeof(values));
  }
  return h;
}

uint64_t PlayLevelOne(int frames) {
  GameWorld world(NEATLY_ASSETS_DIR);
  // Seeded before the load, so random draws made while loading repeat too.
  engine::Random::InitState(1);
  world.Load("Main");
  world.Frames(1);
  auto start = neatly::LevelManager::Instance->StartLevel(1, false, -1);
  world.Frames(frames);
  return HashTransforms(world.scene());
}

TEST(DeterminismTest, ALevelRunHeadlessTwiceEndsInTheSamePoses) {
  uint64_t first = PlayLevelOne(180);
  uint64_t second = PlayLevelOne(180);
  EXPECT_EQ(first, second);
}

}  // namespace
