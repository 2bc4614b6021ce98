#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grids/Grid.h"
#include "game/grids/GridObject.h"
#include "tests/game/grids/GridLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

class GridObjectTest : public GridLevelTest {
 protected:
  void SetUp() override { StartLevel(); }
  // Puts the pieces on the board after the settings a test makes.
  void Ready() { BuildGrid(); }
};

TEST_F(GridObjectTest, PiecesStartInTheirStartCellOrWhereTheyWereAuthored) {
  Ready();
  auto* pencil = Get<GridObject>("Pencil");
  auto* cup = Get<GridObject>("Cup");
  EXPECT_LT((Pos(pencil) - CellCentre(0, 0)).magnitude(), EPS);
  EXPECT_EQ(pencil->occupiedCellIndex, 0);
  EXPECT_EQ(CellsHolding(pencil), (std::vector<int32_t>{0}));
  EXPECT_TRUE(pencil->isInitialized());
  EXPECT_EQ(Pos(cup), engine::Vector2(-2.0f, -2.5f));
  EXPECT_FALSE(cup->InsideCell());
  EXPECT_TRUE(cup->isInitialized());
  EXPECT_EQ(Get<GridObject>("Book")->cellUnits, (Int2{2, 1}));
  EXPECT_EQ(Get<GridObject>("Book")->Size(), engine::Vector2(2.0f, 1.0f));
}

// A drop that ends in cells: where the finger lets go, which cells hold the piece, where it settles.
TEST_F(GridObjectTest, DropsIntoFreeCells) {
  struct Case {
    const char* piece;
    engine::Vector2 to;
    std::vector<int32_t> cells;
    engine::Vector2 settles;
  };
  const Case cases[] = {
      {"Cup", CellCentre(1, 1) + engine::Vector2(0.15f, -0.1f), {5}, CellCentre(1, 1)},   // hover
      {"Book", {0.1f, 2.1f}, {9, 10}, {0.0f, 2.0f}},                                      // 2 × 1
      {"Crate", CellCentre(3, 0) + engine::Vector2(-0.2f, 0.1f), {3}, CellCentre(3, 0)},  // stackable row 0
      {"Crate", CellCentre(0, 1), {4}, CellCentre(0, 1)},  // stackable on the pencil
      {"Spoon", CellCentre(0, 0) + engine::Vector2(0.1f, 0.1f), {0}, CellCentre(0, 0)},  // shares
      {"Plate",
       CellCentre(2, 2) + engine::Vector2(0.1f, 0.1f),
       {10},
       CellCentre(2, 2) + engine::Vector2(0.1f, 0.1f)},
      {"Sock", {-2.5f, 3.2f}, {8}, CellCentre(0, 2)},  // nearest free block when dropped off the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    SetUp();
    Ready();
    auto* piece = Get<GridObject>(c.piece);
    Drag(piece, c.to);
    EXPECT_EQ(piece->cellsOccupied, c.cells);
    EXPECT_EQ(CellsHolding(piece), c.cells);
    EXPECT_EQ(piece->occupiedCellIndex, c.cells.front());
    EXPECT_LT((Pos(piece) - c.settles).magnitude(), EPS) << Pos(piece).x << ", " << Pos(piece).y;
    EXPECT_NEAR(piece->transform().eulerAngles().z, 0.0f, 0.01f);
    // Only pieces that snap say so, once.
    EXPECT_EQ(log.Count("Snapped", c.piece), std::string(c.piece) == "Plate" ? 0 : 1);
    TearDown();
  }
}

// Drops that find no free block: the piece keeps no cell and stays where it was let go.
TEST_F(GridObjectTest, DropsThatFindNoFreeBlock) {
  struct Case {
    const char* piece;
    engine::Vector2 to;
  };
  const Case cases[] = {
      {"Book", {2.0f, 1.0f}},                                   // 2 × 1 from the last column
      {"Crate", CellCentre(1, 1)},                              // stackable with nothing below
      {"Cup", CellCentre(0, 0) + engine::Vector2(0.1f, 0.0f)},  // the pencil's cell
      {"Cup", CellCentre(1, 1) + engine::Vector2(0.3f, 0.0f)},  // just past the detection distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " " + std::to_string(c.to.x));
    SetUp();
    Ready();
    auto* piece = Get<GridObject>(c.piece);
    Drag(piece, c.to);
    EXPECT_FALSE(piece->InsideCell());
    EXPECT_TRUE(piece->cellsOccupied.empty());
    EXPECT_TRUE(CellsHolding(piece).empty());
    EXPECT_LT((Pos(piece) - c.to).magnitude(), EPS);
    EXPECT_EQ(CellsHolding(Get<GridObject>("Pencil")), (std::vector<int32_t>{0}));
    TearDown();
  }
}

TEST_F(GridObjectTest, AHoveredPieceSnapsWhileHeldAndClaimsItsCellsOnlyWhenLetGo) {
  Ready();
  auto* cup = Get<GridObject>("Cup");
  Press(Pos(cup));
  MoveTo(CellCentre(1, 1));
  EXPECT_TRUE(cup->snapped);
  EXPECT_EQ(cup->occupiedCellIndex, 5);
  EXPECT_TRUE(CellsHolding(cup).empty());
  // Every physics step over the free block says so again.
  const int before = log.Count("Entered", "Cup");
  world.Frames(6);
  EXPECT_EQ(log.Count("Entered", "Cup") - before, 6);
  Seconds(0.5f);
  EXPECT_LT((Pos(cup) - CellCentre(1, 1)).magnitude(), EPS);
  EXPECT_EQ(log.Count("Snapped", "Cup"), 1);

  // Sliding off the block puts it back in the finger.
  const int pickups = log.Count("PickedUp", "Cup");
  MoveTo({1.0f, -2.0f});
  EXPECT_FALSE(cup->snapped);
  EXPECT_FALSE(cup->InsideCell());
  EXPECT_EQ(log.Count("PickedUp", "Cup"), pickups + 1);
  EXPECT_LT((Pos(cup) - engine::Vector2(1.0f, -2.0f)).magnitude(), EPS);
  Release();
  EXPECT_TRUE(CellsHolding(cup).empty());
}

TEST_F(GridObjectTest, SlidingStraightFromOneFreeBlockToAnotherSnapsIntoTheNewOne) {
  Ready();
  auto* cup = Get<GridObject>("Cup");
  Press(Pos(cup));
  MoveTo(CellCentre(1, 1));
  Seconds(0.5f);
  MoveTo(CellCentre(2, 1), 1);
  Release();
  Seconds(0.5f);
  EXPECT_EQ(CellsHolding(cup), (std::vector<int32_t>{6}));
  EXPECT_LT((Pos(cup) - CellCentre(2, 1)).magnitude(), EPS);
}

TEST_F(GridObjectTest, PickingAPieceUpFreesItsCellsAndAlwaysSaysItLeft) {
  Ready();
  auto* pencil = Get<GridObject>("Pencil");
  auto* cup = Get<GridObject>("Cup");
  Drag(pencil, CellCentre(3, 0));
  EXPECT_EQ(CellsHolding(pencil), (std::vector<int32_t>{3}));
  EXPECT_FALSE(grid->cells[0].Occupied());
  // The cup was on no cell; its pickup still reports leaving.
  Press(Pos(cup));
  EXPECT_EQ(log.Count("Left", "Cup"), 1);
  Release();
}

TEST_F(GridObjectTest, WithZeroDetectDistanceTheCentreMustBeStrictlyInsideAndNothingSnaps) {
  struct Case {
    engine::Vector2 to;
    std::vector<int32_t> cells;
  };
  const Case cases[] = {
      {CellCentre(1, 1) + engine::Vector2(0.3f, 0.2f), {5}},
      {{-1.5f, -1.3f}, {}},  // below the grid: the nearest block does not hold the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    SetUp();
    auto* cup = Get<GridObject>("Cup");
    cup->cellDetectDistance = 0.0f;
    Ready();
    Drag(cup, c.to);
    EXPECT_EQ(CellsHolding(cup), c.cells);
    EXPECT_LT((Pos(cup) - c.to).magnitude(), EPS);
    EXPECT_EQ(log.Count("Snapped", "Cup"), 0);
    TearDown();
  }
  // On a border the centre is outside: between cells 5 and 6 the tie goes to 5, whose edge the centre is on.
  SetUp();
  auto* cup = Get<GridObject>("Cup");
  cup->cellDetectDistance = 0.0f;
  Ready();
  for (engine::Vector2 border : {engine::Vector2(0.0f, 1.0f), engine::Vector2(-0.5f, 1.5f)}) {
    cup->objectPos = {border.x, border.y, 0.0f};
    EXPECT_EQ(cup->NearestCell()->index, 5);
    EXPECT_EQ(cup->InAvailableCell(), nullptr) << border.x;
  }
  cup->objectPos = {-0.4f, 1.1f, 0.0f};
  EXPECT_EQ(cup->InAvailableCell(), &grid->cells[5]);
}

TEST_F(GridObjectTest, APieceThatDoesNotSnapRunsItsOwnDropOffTheGrid) {
  Ready();
  auto* plate = Get<GridObject>("Plate");
  Drag(plate, {2.0f, -1.5f});
  Seconds(1.0f);
  EXPECT_LT(Pos(plate).y, -6.0f);  // fell out of view
  EXPECT_FALSE(plate->InsideCell());
}

TEST_F(GridObjectTest, ASnapToTheNearestFreeBlockSlidesThePictureAfterTheJump) {
  Ready();
  auto* sock = Get<GridObject>("Sock");
  auto* picture = Get<engine::SpriteRenderer>("Sock/Picture");
  Press(Pos(sock));
  MoveTo({2.6f, -0.9f});
  Release();
  // The piece is in its cell at once; its picture starts where the finger let go.
  EXPECT_LT((Pos(sock) - CellCentre(3, 0)).magnitude(), EPS);
  EXPECT_GT((Pos(picture) - CellCentre(3, 0)).magnitude(), 0.3f);
  EXPECT_EQ(CellsHolding(sock), (std::vector<int32_t>{3}));
  Seconds(0.5f);
  EXPECT_LT((Pos(picture) - CellCentre(3, 0)).magnitude(), EPS);
  EXPECT_EQ(log.Count("Snapped", "Sock"), 1);
}

TEST_F(GridObjectTest, AnInactiveGridTakesNothing) {
  Ready();
  grid->SetActive(false);
  auto* cup = Get<GridObject>("Cup");
  Drag(cup, CellCentre(1, 1));
  EXPECT_FALSE(cup->InsideCell());
  EXPECT_TRUE(CellsHolding(cup).empty());
  EXPECT_EQ(log.Count("Snapped", "Cup"), 0);
}

TEST_F(GridObjectTest, ADestroyedPieceGivesUpItsCells) {
  Ready();
  engine::Destroy(Find("Pencil"));
  world.Frames(1);
  EXPECT_FALSE(grid->cells[0].Occupied());
}

}  // namespace

namespace {

TEST_F(GridObjectTest, APieceThatDrawsItselfSlidesIntoTheNearestFreeBlock) {
  auto* cup = Get<GridObject>("Cup");
  cup->snapToEmptyOnDrop = true;
  Ready();
  Press(Pos(cup));
  MoveTo({-2.6f, -0.9f});
  Release();
  EXPECT_EQ(CellsHolding(cup), (std::vector<int32_t>{4}));  // cell 0 holds the pencil
  Seconds(0.5f);
  EXPECT_LT((Pos(cup) - CellCentre(0, 1)).magnitude(), EPS);
  EXPECT_EQ(log.Count("Snapped", "Cup"), 1);
}

}  // namespace

namespace {

TEST_F(GridObjectTest, OnAHalfSizeBoardAPieceFindsTheCellItWasPutIn) {
  // Cells of 0.5 with the grid's lower-left corner at (-1, 0.25): cell 5's centre is (-0.25, 1).
  Find("Board")->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  Ready();
  auto* cup = Get<GridObject>("Cup");
  Drag(cup, {-0.2f, 1.05f});
  EXPECT_EQ(CellsHolding(cup), (std::vector<int32_t>{5}));
  EXPECT_LT((Pos(cup) - engine::Vector2(-0.25f, 1.0f)).magnitude(), EPS);
  // Standing in its cell, it still finds that cell.
  EXPECT_EQ(cup->InAvailableCell(), nullptr);  // taken by itself
  EXPECT_EQ(cup->NearestCell()->index, 5);
  EXPECT_LT(cup->DistanceToNearestCell(), EPS);
}

}  // namespace

namespace {

TEST_F(GridObjectTest, BadBlocksAndStartCellsAreReportedAndThePieceStillWorks) {
  engine::LogCapture logged;
  auto* cup = Get<GridObject>("Cup");
  auto* book = Get<GridObject>("Book");
  cup->startCell = 12;  // one past the last cell
  book->cellUnits = {0, 1};
  Ready();
  EXPECT_TRUE(logged.Contains(engine::LogLevel::Error, "GridObject 'Cup': startCell 12"));
  EXPECT_TRUE(logged.Contains(engine::LogLevel::Error, "GridObject 'Book': cellUnits (0, 1)"));
  EXPECT_TRUE(cup->isInitialized());
  EXPECT_EQ(Pos(cup), engine::Vector2(-2.0f, -2.5f));
  EXPECT_EQ(book->cellUnits, (Int2{1, 1}));
  Drag(cup, CellCentre(2, 2));
  EXPECT_EQ(CellsHolding(cup), (std::vector<int32_t>{10}));
  // Its layer came back after the drag, as for any initialised piece.
  EXPECT_EQ(engine::Layers::LayerToName(cup->gameObject().layer()), "Object");
}

}  // namespace
