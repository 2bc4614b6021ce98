#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObject.h"
#include "game/drag/Draggables.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"

// The group fixture levels of scenes/GroupLevels, numbered as the scene's level manager lists them.
enum class GroupLevel { Shelves = 1, Combined, Detection, Filters, Adjacent, Completion, Selection };

// Counts the controller-solved, solution-changed and level events the group levels raise.
struct GroupEventLog {
  std::vector<std::string> solved;
  std::vector<std::string> solutionChanges;
  std::vector<std::string> levelEvents;

  static std::string NameOf(const engine::Component* c) { return c ? c->gameObject().GetName() : "?"; }
  void OnSolved(const neatly::GameEventData& d) { solved.push_back(NameOf(d.ObjectController.Get())); }
  void OnSolutionChanged(const neatly::GameEventData& d) {
    solutionChanges.push_back(NameOf(d.LevelObject.Get()));
  }
  void OnConditionMet(const neatly::GameEventData&) { levelEvents.push_back("ConditionMet"); }
  void OnComplete(const neatly::GameEventData& d) { levelEvents.push_back("Complete " + d.SolutionId); }
};

// A headless game with the group fixture levels, driven by scripted pointer input in world units.
class GroupLevelTest : public ::testing::Test {
 public:
  void SetUp() override {
    using namespace neatly;
    GameEventManager::AddEventListener<GameEvent_ObjectControllerSolved>(&log, &GroupEventLog::OnSolved);
    GameEventManager::AddEventListener<GameEvent_SolutionChanged>(&log, &GroupEventLog::OnSolutionChanged);
    GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(&log, &GroupEventLog::OnConditionMet);
    GameEventManager::AddEventListener<GameEvent_LevelComplete>(&log, &GroupEventLog::OnComplete);
    world.Load("GroupLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
  }
  void TearDown() override {
    using namespace neatly;
    // Unload the level while the scene still runs, so its objects leave the event bus as they go.
    if (LevelManager::Instance) LevelManager::Instance->StopGame();
    world.Frames(1);
    GameEventManager::RemoveEventListener<GameEvent_ObjectControllerSolved>(&log, &GroupEventLog::OnSolved);
    GameEventManager::RemoveEventListener<GameEvent_SolutionChanged>(&log, &GroupEventLog::OnSolutionChanged);
    GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(&log, &GroupEventLog::OnConditionMet);
    GameEventManager::RemoveEventListener<GameEvent_LevelComplete>(&log, &GroupEventLog::OnComplete);
    engine::Input::SetSource(nullptr);
  }

  // Starts a fixture level and lets its groups start.
  void Start(GroupLevel level) {
    auto task = neatly::LevelManager::Instance->StartLevel(static_cast<int>(level), false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(2);
  }
  neatly::Level& ActiveLevel() { return *neatly::LevelManager::Instance->ActiveLevelInterface->Level; }
  engine::GameObject* Find(const std::string& path) {
    engine::Transform* t = ActiveLevel().transform().Find(path);
    EXPECT_TRUE(t) << "no object " << path;
    return t ? &t->gameObject() : nullptr;
  }
  template <typename T>
  T& Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no " + std::string(typeid(T).name()) + " on " + path);
    return *c;
  }
  neatly::DragObject& Object(const std::string& path) { return Get<neatly::DragObject>(path); }
  engine::Collider2D& Target(const std::string& path) { return Get<engine::Collider2D>(path); }
  engine::Vector2 PositionOf(const std::string& path) {
    engine::Vector3 p = Find(path)->transform().position();
    return {p.x, p.y};
  }

  // Presses on the object's centre, carries it to `to` over `steps` frames and keeps holding it.
  void PickUpAndCarry(const std::string& object, engine::Vector2 to, int steps = 6) {
    m_pointer = PositionOf(object);
    input->PressWorld(m_pointer);
    world.Frames(1);
    CarryTo(to, steps);
  }
  // Moves the pointer (and whatever it holds) in a straight line to `to` over `steps` frames.
  void CarryTo(engine::Vector2 to, int steps = 6) {
    const engine::Vector2 from = m_pointer;
    for (int i = 1; i <= steps; i++) {
      m_pointer = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      input->MoveWorld(m_pointer);
      world.Frames(1);
    }
  }
  // Lets go where the pointer is and lets the snap settle.
  void Release(int settleFrames = 20) {
    input->ReleaseWorld(m_pointer);
    world.Frames(1 + settleFrames);
  }
  // A whole drag, as a player makes it.
  void Drag(const std::string& object, engine::Vector2 to, int steps = 6) {
    PickUpAndCarry(object, to, steps);
    Release();
  }
  // Names of the collider objects in a list, in order.
  template <typename List>
  static std::vector<std::string> Names(const List& colliders) {
    std::vector<std::string> out;
    for (const auto& c : colliders) out.push_back(c ? c->gameObject().GetName() : "null");
    return out;
  }

  // Names of objects (or of the objects components sit on), in order.
  template <typename List>
  static std::vector<std::string> ObjectNames(const List& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o ? o->GetName() : "null");
    return out;
  }

  GameWorld world;
  GroupEventLog log;
  engine::ScriptedInput* input = nullptr;

 private:
  engine::Vector2 m_pointer;
};
