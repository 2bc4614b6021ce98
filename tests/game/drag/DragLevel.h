#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/GameController.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"
#include "support/PointerLevelTest.h"

namespace neatly {

// The drag fixture levels, numbered as the "DragObjects" scene lists them.
enum class DragLevel { Pickup = 1, Drops = 2, Fit = 3, Zones = 4, Targets = 5 };

// Names of the gameplay events raised for drag objects, in order, for tests that check what a drag raised.
struct DragEventLog {
  std::vector<std::string> events;

  void Add(const char* what, const GameEventData& d) {
    events.push_back(std::string(what) + " " + (d.LevelObject ? d.LevelObject->gameObject().GetName() : "?"));
  }
  // How many times what was raised for the object called name.
  int Count(const std::string& what, const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == what + " " + name;
    return n;
  }
  void PickedUp(const GameEventData& d) { Add("PickedUp", d); }
  void Held(const GameEventData& d) { Add("Held", d); }
  void Dropped(const GameEventData& d) { Add("Dropped", d); }
  void DropComplete(const GameEventData& d) { Add("DropComplete", d); }
  void Dropping(const GameEventData& d) { Add("Dropping", d); }
  void Surface(const GameEventData& d) { Add("Surface", d); }
  void Snapped(const GameEventData& d) { Add("Snapped", d); }
  void Placed(const GameEventData& d) { Add("Placed", d); }
  void EnteredTarget(const GameEventData& d) { Add("Entered", d); }
  void LeftTarget(const GameEventData& d) { Add("Left", d); }
};

// One of the drag fixture levels, running in the real game scene, driven by scripted pointer input in world
// units: press, move over frames, release, exactly as a finger does it.
class DragLevelTest : public PointerLevelTest {
 protected:
  void TearDown() override {
    Listen(false);
    engine::Input::SetSource(nullptr);
  }

  // Loads the game scene and starts the level; objects have run their start by the time it returns.
  void StartLevel(DragLevel level) {
    world.Load("DragObjects");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(static_cast<int>(level), false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(1);
    Listen(true);
  }

  // The scene object at path under the level's root (fails the test when missing).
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

  // A whole drag: press, slide, release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10) {
    Press(from);
    MoveTo(to, frames);
    Release();
  }

  DragEventLog log;

 private:
  void Listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    Hook<GameEvent_ObjectPickedUp>(on, &DragEventLog::PickedUp);
    Hook<GameEvent_ObjectHeld>(on, &DragEventLog::Held);
    Hook<GameEvent_ObjectDropped>(on, &DragEventLog::Dropped);
    Hook<GameEvent_ObjectDropComplete>(on, &DragEventLog::DropComplete);
    Hook<GameEvent_ObjectDropping>(on, &DragEventLog::Dropping);
    Hook<GameEvent_ObjectSurfaceCollision>(on, &DragEventLog::Surface);
    Hook<GameEvent_ObjectSnapped>(on, &DragEventLog::Snapped);
    Hook<GameEvent_ObjectPlaced>(on, &DragEventLog::Placed);
    Hook<GameEvent_ObjectDidEnterTarget>(on, &DragEventLog::EnteredTarget);
    Hook<GameEvent_ObjectDidLeaveTarget>(on, &DragEventLog::LeftTarget);
  }
  template <class E>
  void Hook(bool on, void (DragEventLog::*fn)(const GameEventData&)) {
    if (on)
      GameEventManager::AddEventListener<E>(&log, fn);
    else
      GameEventManager::RemoveEventListener<E>(&log, fn);
  }

  bool m_listening = false;
};

}  // namespace neatly
