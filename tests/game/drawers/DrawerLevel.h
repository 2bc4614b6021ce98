#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/drawers/Drawer.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"
#include "support/PointerLevelTest.h"

namespace neatly {

// The drawer fixture level in the real game scene, driven by scripted pointer input in world units.
class DrawerLevelTest : public PointerLevelTest {
 protected:
  void SetUp() override {
    m_sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    world.Load("DrawerLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(1, false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(1);
  }
  void TearDown() override {
    engine::Input::SetSource(nullptr);
    engine::Log::RemoveSink(m_sink);
  }

  // The scene object at path under the level's root.
  engine::GameObject* Find(const std::string& path) {
    engine::Transform* root = LevelManager::Instance->ActiveLevelInterface->LevelTransform();
    engine::Transform* t = root ? root->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << "no object at " << path;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  Drawer* D(const std::string& path) { return Get<Drawer>(path); }

  // Press on an object, carry it to a world point, let go.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    Press(from);
    MoveTo(to);
    Release();
  }
  static engine::Vector2 At(const engine::Component* o) { return engine::Vector2(o->transform().position()); }

  std::vector<std::string> errors;

 private:
  int m_sink = 0;
};

}  // namespace neatly
