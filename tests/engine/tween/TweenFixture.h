#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace tween_test {

constexpr float FRAME = 1.0f / 60.0f;

// A fresh clock and scene per test, with one object to move and frames stepped the way the game does.
class TweenFixture : public ::testing::Test {
 protected:
  struct ClockReset {
    ClockReset() { engine::Time::Reset(); }
  };

  ~TweenFixture() override { engine::Time::timeScale = 1.0f; }

  void Frames(int count, float seconds = FRAME) {
    for (int i = 0; i < count; i++) m_scene.Tick(seconds);
  }
  engine::Transform& Box() { return m_box->transform(); }

  ClockReset m_clock;
  engine::Scene m_scene;
  engine::GameObject* m_box = engine::GameObject::Create("Box");
};

}  // namespace tween_test
