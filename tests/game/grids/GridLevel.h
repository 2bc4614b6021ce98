#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/grids/Grid.h"
#include "game/grids/GridObject.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "support/GameWorld.h"
#include "support/PointerLevelTest.h"
#include "tests/game/drag/DragLevel.h"

namespace neatly {

// The grid fixture level in the real game scene, driven by scripted pointer input in world units. The
// board is a 4 × 3 grid of unit cells centred at (0, 1): cell (x, y) has its lower-left corner at
// (-2 + x, -0.5 + y) and index x + 4y. The test builds the grid and puts the pieces on it, as the level's
// grid puzzle would.
class GridLevelTest : public PointerLevelTest {
 protected:
  static constexpr const char* PIECES[] = {"Cup", "Book", "Crate", "Plate", "Sock", "Pencil", "Spoon"};

  void TearDown() override {
    Listen(false);
    engine::Input::SetSource(nullptr);
  }

  // Loads the scene and starts a level (1: the board, 2: the puzzles, 3: the cover) without putting
  // anything on a grid yet.
  void StartLevel(int level = 1) {
    log = {};
    world.Load("GridLevels");
    world.Frames(1);
    input = &engine::ScriptedInput::Install();
    engine::Random::InitState(1234);
    auto task = LevelManager::Instance->StartLevel(level, false, -1);
    ASSERT_TRUE(task.IsDone());
    world.Frames(1);
    Listen(true);
  }
  // Builds the board's grid and puts every piece on it with its authored block and start cell.
  void BuildGrid() {
    grid = std::make_shared<Grid>(4.0f, 3.0f, 4, 3, &Find("Board")->transform());
    for (const char* name : PIECES) Get<GridObject>(name)->Init(grid, 0, 0, -1);
  }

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
  // Where a piece of one cell stands in cell (x, y).
  static engine::Vector2 CellCentre(int x, int y) { return {-1.5f + x, y * 1.0f}; }
  static engine::Vector2 Pos(const engine::Component* c) {
    return engine::Vector2(c->transform().position());
  }

  // Press on a piece's centre, slide, release, and let the snap settle.
  void Drag(const engine::Component* piece, engine::Vector2 to) {
    Press(Pos(piece));
    MoveTo(to);
    Release();
    Seconds(0.5f);
  }
  // Indices of the cells that list the piece.
  std::vector<int32_t> CellsHolding(const GridObject* piece) const {
    std::vector<int32_t> held;
    for (const Grid::Cell& cell : grid->cells)
      if (cell.Contains(piece)) held.push_back(cell.index);
    return held;
  }

  std::shared_ptr<Grid> grid;
  DragEventLog log;

 private:
  void Listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    Hook<GameEvent_ObjectPickedUp>(on, &DragEventLog::PickedUp);
    Hook<GameEvent_ObjectDropped>(on, &DragEventLog::Dropped);
    Hook<GameEvent_ObjectDropComplete>(on, &DragEventLog::DropComplete);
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
