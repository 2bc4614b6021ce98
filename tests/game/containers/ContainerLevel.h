/*
 * Runs a test against the real ContainerLevels scene: SetUp loads it, starts level 1 with a fixed
 * random seed and caches the scene's containers and contents, so tests can drag them with a
 * scripted pointer or call them directly. While the test runs, containment events are turned into
 * short strings in a shared list, which tests compare or clear. Listening starts after the level
 * has settled, so objects contained from the start add no entries. TearDown undoes the listener
 * and the input source.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"
#include "support/PointerLevelTest.h"

namespace neatly {

// The container fixture level in the real game scene, driven by scripted pointer input in world units.
class ContainerLevelTest : public PointerLevelTest {
 protected:
  void SetUp() override {
    world.Load("ContainerLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(1, false, -1);
    // The lookups below need an active level, so the start has to finish without waiting for
    // further frames. A failure here leaves SetUp, and the test body is skipped.
    ASSERT_TRUE(task.IsDone());
    world.Frames(1);
    GameEventManager::AddEventListener<GameEvent_ObjectContainmentChanged>(this,
                                                                           &ContainerLevelTest::Changed);
    basket = Get<Container>("Basket");
    box = Get<Container>("Box");
    tray = Get<Container>("Tray");
    apple = Get<ContainableObject>("Apple");
    pear = Get<ContainableObject>("Pear");
    plum = Get<ContainableObject>("Plum");
    cup = Get<ContainableObject>("Tray/Cup");
  }
  void TearDown() override {
    // Removal needs the same owner and handler as in SetUp; a registration left behind would call
    // into a destroyed fixture.
    GameEventManager::RemoveEventListener<GameEvent_ObjectContainmentChanged>(this,
                                                                              &ContainerLevelTest::Changed);
    engine::Input::SetSource(nullptr);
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
  // Dereferences the result of Find, so the path must exist.
  engine::Transform* Slot(const std::string& path) { return &Find(path)->transform(); }

  // Press on the object, carry it to a world point, let go.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    Press(from);
    MoveTo(to);
    Release();
  }
  static engine::Vector2 At(const DragObjectBase* o) { return engine::Vector2(o->transform().position()); }

  // "name -> container" (or "name -> none") for every containment change, in order.
  void Changed(const GameEventData& d) {
    changes.push_back((d.LevelObject ? d.LevelObject->gameObject().GetName() : std::string("?")) + " -> " +
                      (d.Container ? d.Container->gameObject().GetName() : std::string("none")));
  }

  // Grows for the whole test; clear it before the step whose events are to be compared.
  std::vector<std::string> changes;
  Container* basket = nullptr;
  Container* box = nullptr;
  Container* tray = nullptr;
  ContainableObject* apple = nullptr;
  ContainableObject* pear = nullptr;
  ContainableObject* plum = nullptr;
  ContainableObject* cup = nullptr;

 private:
};

}  // namespace neatly
