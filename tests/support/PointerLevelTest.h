#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/input/ScriptedInput.h"
#include "support/GameWorld.h"

// Base of the fixture-level tests: a game world and a scripted finger that presses, slides and lifts in
// world units, one 1/60 s frame per step, the way a player's finger reaches the game.
class PointerLevelTest : public ::testing::Test {
 protected:
  // The finger goes down at a world point.
  void Press(engine::Vector2 at) {
    m_pointer = at;
    input->PressWorld(at);
    world.Frames(1);
  }
  // The finger slides to a world point in equal steps, one frame each.
  void MoveTo(engine::Vector2 to, int frames = 10) {
    const engine::Vector2 from = m_pointer;
    for (int i = 1; i <= frames; i++) {
      input->MoveWorld(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      world.Frames(1);
    }
    m_pointer = to;
  }
  // The finger lifts where it is.
  void Release() {
    input->ReleaseWorld(m_pointer);
    world.Frames(1);
  }
  // Runs the world for a number of seconds (whole 1/60 s frames).
  void Seconds(float s) { world.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  GameWorld world;
  // Installed by the test's set-up once its scene is loaded.
  engine::ScriptedInput* input = nullptr;
  engine::Vector2 m_pointer;
};
