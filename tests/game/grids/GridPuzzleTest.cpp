#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grids/GridMatchingPuzzle.h"
#include "game/grids/GridObject.h"
#include "game/grids/GridPackingPuzzle.h"
#include "game/grids/GridPuzzleBase.h"
#include "game/levels/Level.h"
#include "tests/game/grids/GridLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

// The puzzles fixture: a fixed 3 × 2 rack (unit cells centred at (0, 2.5), cell (x, y) centred at
// (-1 + x, 2 + y)) sorting a plate and three cups by column, and a free 3 × 2 crate (centred at (0, -1.5))
// packed by a three-rectangle layout, with nesting.
class GridPuzzleTest : public GridLevelTest {
 protected:
  void SetUp() override {
    logs = std::make_unique<engine::LogCapture>();
    StartLevel(2);
    world.Frames(2);
    grid = Get<GridMatchingPuzzle>("Rack Puzzle")->grid;
  }
  static engine::Vector2 RackCell(int x, int y) { return {-1.0f + x, 2.0f + y}; }
  Level* TheLevel() { return LevelManager::Instance->ActiveLevelInterface->Level.Get(); }

  std::unique_ptr<engine::LogCapture> logs;
};

TEST_F(GridPuzzleTest, StartBuildsTheGridsAndPutsFixedPiecesInCellsInListOrder) {
  // cellSize wins over the authored width and height.
  auto* wide = Get<GridPuzzleBase>("Wide Puzzle");
  EXPECT_FLOAT_EQ(wide->grid->width, 1.5f);
  EXPECT_FLOAT_EQ(wide->grid->height, 1.5f);
  EXPECT_EQ(wide->grid->CellUnits(), (Int2{3, 3}));

  const char* rack[] = {"Plate", "CupA", "CupB", "CupC"};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(rack[i]);
    auto* piece = Get<GridObject>(rack[i]);
    EXPECT_EQ(piece->occupiedCellIndex, i);
    EXPECT_EQ(CellsHolding(piece), (std::vector<int32_t>{i}));
    // Confined to the rack's box.
    ASSERT_NE(piece->dragBounds.Get(), nullptr);
    EXPECT_EQ(&piece->dragBounds->gameObject(), Find("Rack"));
  }
  // The layout gives the crate its size and the pieces their blocks; stretched pictures and boxes follow.
  auto* crate = Get<GridPackingPuzzle>("Crate Puzzle");
  EXPECT_EQ(crate->grid->CellUnits(), (Int2{3, 2}));
  EXPECT_EQ(Get<GridObject>("Long1")->cellUnits, (Int2{2, 1}));
  EXPECT_EQ(Get<GridObject>("Tall")->cellUnits, (Int2{1, 2}));
  EXPECT_EQ(Get<engine::SpriteRenderer>("Tall")->size(), engine::Vector2(0.9f, 1.9f));
  EXPECT_EQ(Get<engine::BoxCollider2D>("Long2")->size(), engine::Vector2(1.9f, 0.9f));
  // Every piece is a level object of the level; the controllers are registered.
  EXPECT_EQ(TheLevel()->objectControllers.size(), 3u);
  EXPECT_GE(TheLevel()->allLevelObjects.size(), 7u);
  // A piece no puzzle lists says so and drags as a free object.
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "GridObject 'Stray': no grid puzzle lists it"));
  EXPECT_TRUE(logs->Contains("assets/Levels/GridLevels/Puzzles.json"));
  EXPECT_TRUE(Get<GridObject>("Stray")->isInitialized());
}

TEST_F(GridPuzzleTest, AHeldPieceSwapsTheOccupantBelowItAndTheMatchingRackIsSolved) {
  auto* plate = Get<GridObject>("Plate");
  auto* cupA = Get<GridObject>("CupA");
  Press(Pos(plate));
  MoveTo(RackCell(1, 0));
  // The cup went to the nearest free cell (the plate's, the lower index of two equally near) below the plate.
  EXPECT_EQ(CellsHolding(cupA), (std::vector<int32_t>{0}));
  EXPECT_LT(cupA->renderer->sortingOrder(), plate->renderer->sortingOrder());
  EXPECT_FALSE(TheLevel()->conditionMet);
  Release();
  Seconds(0.5f);
  EXPECT_EQ(CellsHolding(plate), (std::vector<int32_t>{1}));
  EXPECT_LT((Pos(cupA) - RackCell(0, 0)).magnitude(), EPS);
  for (const char* name : {"Plate", "CupA", "CupB", "CupC"})
    EXPECT_TRUE(Get<GridObject>(name)->Placed()) << name;
  EXPECT_TRUE(Get<GridMatchingPuzzle>("Rack Puzzle")->IsSolved);
  EXPECT_TRUE(TheLevel()->conditionMet);
  EXPECT_EQ(TheLevel()->solvedSolutionId, "Rack_0");
}

TEST_F(GridPuzzleTest, APieceLetGoBetweenCellsOfAFixedGridGoesToTheFirstFreeCell) {
  // The second cup moves up to cell 5, leaving cell 2 free.
  Drag(Get<GridObject>("CupB"), RackCell(2, 1));
  ASSERT_EQ(CellsHolding(Get<GridObject>("CupB")), (std::vector<int32_t>{5}));
  auto* cupC = Get<GridObject>("CupC");
  // Half a cell from every corner: no cell takes it.
  Drag(cupC, RackCell(1, 1) + engine::Vector2(0.5f, 0.0f));
  EXPECT_EQ(CellsHolding(cupC), (std::vector<int32_t>{2}));
  EXPECT_LT((Pos(cupC) - RackCell(2, 0)).magnitude(), EPS);
  EXPECT_FALSE(TheLevel()->conditionMet);
}

TEST_F(GridPuzzleTest, PackingTheCrateNestsThePiecesAndSolvesItWithTheLayoutsNumber) {
  auto* long1 = Get<GridObject>("Long1");
  Drag(long1, {-0.5f, -2.0f});
  EXPECT_EQ(long1->transform().parent(), &Find("Crate")->transform());
  EXPECT_TRUE(long1->Placed());
  EXPECT_FALSE(Get<GridPackingPuzzle>("Crate Puzzle")->IsSolved);
  // Out again: back under its own parent and no longer placed.
  Drag(long1, {-1.6f, -4.2f});
  EXPECT_EQ(long1->transform().parent(), LevelManager::Instance->ActiveLevelInterface->LevelTransform());
  EXPECT_FALSE(long1->Placed());

  Drag(long1, {-0.5f, -2.0f});
  Drag(Get<GridObject>("Tall"), {1.0f, -1.5f});
  EXPECT_FALSE(TheLevel()->conditionMet);
  Drag(Get<GridObject>("Long2"), {-0.5f, -1.0f});
  EXPECT_TRUE(Get<GridPackingPuzzle>("Crate Puzzle")->IsSolved);
  EXPECT_TRUE(TheLevel()->conditionMet);
  EXPECT_EQ(TheLevel()->solvedSolutionId, "Crate_0");
}

// A piece pushed into the crate without a finger (an animation, a nudge) takes its cells only with
// passive detection; switching the pieces off takes their colliders away from the pointer.
TEST_F(GridPuzzleTest, PassiveDetectionAndSwitchingPiecesOff) {
  auto* crate = Get<GridPackingPuzzle>("Crate Puzzle");
  auto* long1 = Get<GridObject>("Long1");
  for (bool passive : {false, true}) {
    SCOPED_TRACE(passive);
    SetUp();
    crate = Get<GridPackingPuzzle>("Crate Puzzle");
    long1 = Get<GridObject>("Long1");
    crate->doPassiveDetection = passive;
    long1->transform().SetPosition({-0.5f, -2.0f, 0.0f});
    world.Frames(3);
    grid = crate->grid;
    const std::vector<int32_t> expected = passive ? std::vector<int32_t>{0, 1} : std::vector<int32_t>{};
    EXPECT_EQ(CellsHolding(long1), expected);
    TearDown();
  }
  SetUp();
  crate = Get<GridPackingPuzzle>("Crate Puzzle");
  crate->SetGridObjectsActive(false);
  for (GridObject* piece : crate->Pieces())
    EXPECT_FALSE(piece->collider->enabled()) << piece->gameObject().GetName();
  crate->SetGridObjectsActive(true);
  EXPECT_TRUE(Get<GridObject>("Tall")->collider->enabled());
}

// A hint shows a free-grid piece to a free block its puzzle accepts; fixed pieces already stand in cells.
TEST_F(GridPuzzleTest, HintsPointAtFreeBlocksOfTheLayout) {
  auto hint = [this](const char* name) {
    engine::Transform* t = Get<GridObject>(name)->GetHintTarget();
    return t ? engine::Vector2(t->position()) : engine::Vector2(99.0f, 99.0f);
  };
  EXPECT_EQ(Get<GridObject>("Plate")->GetHintTarget(), nullptr);
  EXPECT_LT((hint("Tall") - engine::Vector2(1.0f, -1.5f)).magnitude(), EPS);
  EXPECT_LT((hint("Long2") - engine::Vector2(-0.5f, -2.0f)).magnitude(), EPS);
  Drag(Get<GridObject>("Long1"), {-0.5f, -2.0f});
  EXPECT_LT((hint("Long2") - engine::Vector2(-0.5f, -1.0f)).magnitude(), EPS);
}

TEST_F(GridPuzzleTest, EventsAboutObjectsThatAreNotPiecesAreIgnored) {
  auto* stray = Get<GridObject>("Stray");
  // Let go over the crate: a piece would be nested and counted, the stray is not.
  Drag(stray, {-0.5f, -2.0f});
  EXPECT_EQ(stray->transform().parent(), LevelManager::Instance->ActiveLevelInterface->LevelTransform());
  EXPECT_FALSE(stray->Placed());
  for (const Grid::Cell& cell : Get<GridPackingPuzzle>("Crate Puzzle")->grid->cells)
    EXPECT_FALSE(cell.Occupied());
  // Over the rack: nothing is swapped out of its way.
  Drag(stray, RackCell(1, 0));
  EXPECT_EQ(CellsHolding(Get<GridObject>("CupA")), (std::vector<int32_t>{1}));
}

// Levels that can never be solved, or authored wrong, say where and still load.
class GridPuzzleBadInput : public GridLevelTest {};

TEST_F(GridPuzzleBadInput, ErrorsNameTheLevelFileTheObjectAndTheField) {
  struct Case {
    int level;
    const char* file;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {4,
       "assets/Levels/GridLevels/TooMany.json: ",
       {"TooMany Puzzle: field 'gridObjects': 3 pieces on a fixed grid of 2 cells",
        "TooMany Puzzle: field 'gridContainer' is not set"}},
      {5,
       "assets/Levels/GridLevels/NoFit.json: ",
       {"NoFit Puzzle: field 'gridObjects': the layout has 2 rectangles for 1 pieces",
        "NoFit Puzzle: field 'gridObjects': the pieces cover 6 cells but the grid has 4",
        "Kinds Puzzle: field 'pieceKinds': 0 kinds for 1 pieces",
        "Index Puzzle: field 'layoutIndex': 4 is not a layout of the generator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::LogCapture logs;
    StartLevel(c.level);
    world.Frames(2);
    for (const std::string& m : c.messages)
      EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.file + m)) << m;
    EXPECT_NE(LevelManager::Instance->ActiveLevelInterface->LevelTransform(), nullptr);
    TearDown();
  }
}

}  // namespace
