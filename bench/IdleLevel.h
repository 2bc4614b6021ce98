#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ShippedScene.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/levels/LevelManager.h"

// The shipped game with one of its levels loaded and left alone until every object rests: the main scene
// from the real assets, a throw-away data folder, no window.
class IdleLevel {
 public:
  static constexpr float STEP = 1.0f / 60.0f;

  explicit IdleLevel(int level) : m_shipped("level", false) {
    auto task = neatly::LevelManager::Instance->StartLevel(level, false, -1);
    if (!task.IsDone()) std::abort();
    // Five seconds: past the start pass, the delayed contact readiness, the start-up panels and any settling.
    for (int i = 0; i < 300; i++) m_scene.Tick(STEP);
  }
  IdleLevel(const IdleLevel&) = delete;
  IdleLevel& operator=(const IdleLevel&) = delete;

  engine::Scene& scene() { return m_scene; }

  // Seconds one more fixed step adds to a frame: a frame of steps + 1 fixed steps less a frame of one, over
  // steps.
  double ExtraFixedStepSeconds(int steps) { return ::ExtraFixedStepSeconds(m_scene, steps); }

 private:
  ShippedScene m_shipped;
  engine::Scene& m_scene = m_shipped.scene();
};
