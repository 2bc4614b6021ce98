#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/grids/Grid.h"
#include "game/grids/GridObject.h"

using namespace neatly;

namespace {

std::vector<int32_t> Indices(const Grid::CellGroup& group) {
  std::vector<int32_t> indices;
  for (const Grid::Cell* cell : group) indices.push_back(cell->index);
  return indices;
}

// A 4 × 3 grid of unit cells centred on the origin with pieces to put in its cells by hand.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; i++)
      pieces.push_back(engine::GameObject::Create("Piece")->AddComponent<GridObject>());
  }
  void Occupy(int32_t cellIndex, int piece = 0) {
    grid.cells[static_cast<size_t>(cellIndex)].containedObjects->push_back(
        engine::Ref<GridObject>(pieces[piece]));
  }

  engine::Scene scene;
  Grid grid{4.0f, 3.0f, 4, 3, nullptr};
  std::vector<GridObject*> pieces;
};

TEST_F(GridTest, CellsAreNumberedRowByRowFromTheBottom) {
  ASSERT_EQ(grid.cells.size(), 12u);
  EXPECT_EQ(grid.cells[6].xPos, 2);
  EXPECT_EQ(grid.cells[6].yPos, 1);
  EXPECT_EQ(grid.GetCellIndex(3, 2), 11);
  EXPECT_EQ(grid.GetCellIndex(4, 0), -1);
  EXPECT_EQ(grid.GetCellIndex(0, -1), -1);
  EXPECT_EQ(grid.GetCellAtIndex(12), nullptr);
  EXPECT_EQ(grid.GetCellAtIndex(-1), nullptr);
  EXPECT_TRUE(grid.IsTopRowCell(grid.cells[8]));
  EXPECT_FALSE(grid.IsTopRowCell(grid.cells[7]));
  EXPECT_EQ(grid.GetRowIndex(7), 1);
}

TEST_F(GridTest, BlocksRunColumnByColumnAndAreEmptyWhenTheyLeaveTheGrid) {
  struct Case {
    int32_t bottomLeft, cellsX, cellsY;
    std::vector<int32_t> cells;
    int32_t topRight;
  };
  const Case cases[] = {
      {0, 1, 1, {0}, 0},
      {1, 2, 2, {1, 5, 2, 6}, 6},
      {3, 2, 1, {}, -1},  // a 2 × 1 block starting in the last column
      {8, 1, 2, {}, -1},  // off the top
      {5, 3, 2, {5, 9, 6, 10, 7, 11}, 11},
      {-1, 1, 1, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottomLeft);
    EXPECT_EQ(Indices(grid.GetCellGroup(c.bottomLeft, c.cellsX, c.cellsY)), c.cells);
    EXPECT_EQ(grid.GetTopRightCellIndex(c.bottomLeft, c.cellsX, c.cellsY), c.topRight);
  }
}

TEST_F(GridTest, EmptyAndStackableBlocks) {
  Occupy(1);
  Occupy(5, 1);
  // Nothing in an empty list counts as free; an empty row counts as full.
  EXPECT_FALSE(grid.CellGroupIsEmpty(Grid::CellGroup{}));
  EXPECT_TRUE(Grid::RowIsFull(Grid::CellGroup{}));
  struct Case {
    int32_t bottomLeft, cellsX, cellsY;
    bool empty, stackable;
  };
  const Case cases[] = {
      {0, 1, 1, true, true},                            // row 0 is always stackable
      {0, 2, 1, false, true},  {4, 1, 1, true, false},  // nothing below
      {9, 1, 1, true, true},                            // on cell 5
      {8, 2, 1, true, false},                           // cell 4 below 8 is empty
      {2, 1, 2, true, true},                            // a tall block on the bottom row
      {6, 1, 2, true, false},                           // cell 2 below is empty
      {3, 2, 1, false, false},                          // off the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottomLeft);
    EXPECT_EQ(grid.CellGroupIsEmpty(grid.GetCellAtIndex(c.bottomLeft), c.cellsX, c.cellsY), c.empty);
    EXPECT_EQ(grid.CellGroupIsStackable(grid.GetCellAtIndex(c.bottomLeft), c.cellsX, c.cellsY), c.stackable);
  }
  // A wide block on row 2 needs every cell under it taken.
  EXPECT_FALSE(grid.CellGroupIsStackable(grid.GetCellAtIndex(9), 2, 1));
  Occupy(6);
  EXPECT_TRUE(grid.CellGroupIsStackable(grid.GetCellAtIndex(9), 2, 1));
  Occupy(4);
  EXPECT_TRUE(grid.CellGroupIsStackable(grid.GetCellAtIndex(8), 2, 1));
}

TEST_F(GridTest, RowsColumnsAndTheirContents) {
  Occupy(4);
  Occupy(5);  // the same piece over two cells of row 1
  Occupy(9, 1);
  EXPECT_EQ(Indices(grid.GetCellsInRow(1)), (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(Indices(grid.GetCellsInColumn(grid.cells[5])), (std::vector<int32_t>{1, 5, 9}));
  EXPECT_EQ(Indices(grid.GetAvailableRowCells(grid.cells[6])), (std::vector<int32_t>{6, 7}));
  EXPECT_EQ(Indices(grid.GetOccupiedRowCells(grid.cells[6])), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(grid.GetObjectsInRow(1).size(), 2u);  // once per cell covered
  EXPECT_EQ(grid.GetObjectsInColumn(1).size(), 2u);
  EXPECT_TRUE(grid.HasObjectInRow(2));
  EXPECT_FALSE(grid.HasObjectInColumn(3));
  EXPECT_TRUE(grid.HasTopRowObject());
  EXPECT_FALSE(grid.RowIsFull(grid.cells[4]));
  EXPECT_EQ(grid.GetCellBelow(grid.cells[1]), nullptr);
  EXPECT_EQ(grid.GetCellAbove(grid.cells[9]), nullptr);
  EXPECT_EQ(grid.GetCellAbove(grid.cells[1]), &grid.cells[5]);
  EXPECT_EQ(grid.GetEmptyCells().size(), 9u);
  EXPECT_TRUE(grid.CellGroupContainsObject(grid.GetCellGroup(8, 2, 1), {engine::Ref<GridObject>(pieces[1])}));
  EXPECT_FALSE(
      grid.CellGroupContainsObject(grid.GetCellGroup(8, 2, 1), {engine::Ref<GridObject>(pieces[0])}));

  // Removal stops at the first index that is not a cell.
  grid.RemoveObjectFromCell({4, 99, 5}, pieces[0]);
  EXPECT_FALSE(grid.cells[4].Occupied());
  EXPECT_TRUE(grid.cells[5].Occupied());
  grid.ClearCells({5, 9});
  EXPECT_EQ(grid.GetEmptyCells().size(), 12u);
}

TEST_F(GridTest, ACopySharesTheListsOfOccupiedCellsOnly) {
  Occupy(2);
  Grid copy(grid);
  EXPECT_EQ(copy.cells.size(), 12u);
  Occupy(2, 1);
  Occupy(3, 1);
  EXPECT_EQ(copy.cells[2].containedObjects->size(), 2u);
  EXPECT_FALSE(copy.cells[3].Occupied());
  // Clearing gives a new list: the copy keeps what it saw.
  grid.ClearCell(2);
  EXPECT_EQ(copy.cells[2].containedObjects->size(), 2u);
}

TEST_F(GridTest, GeometryFollowsATurnedAndScaledFrame) {
  engine::GameObject* frame = engine::GameObject::Create("Frame");
  frame->transform().SetPosition({1.0f, 2.0f, 0.0f});
  frame->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  frame->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Grid turned(4.0f, 2.0f, 4, 2, &frame->transform());
  auto near = [](engine::Vector3 a, engine::Vector2 b) {
    return (engine::Vector2(a) - b).magnitude() < 1e-4f;
  };
  // Half the grid (2, 1) scaled by 0.5 and turned a quarter: (-0.5, 1) from the centre.
  EXPECT_TRUE(near(turned.GridBottomLeftCorner(), {1.5f, 1.0f}));
  EXPECT_TRUE(near(turned.BottomLeftCornerOfCell(turned.cells[1]), {1.5f, 1.5f}));
  EXPECT_TRUE(near(turned.CellPosition(turned.cells[0]), {1.25f, 1.25f}));
  EXPECT_TRUE(near(turned.TopRightCornerOfCell(turned.cells[7]), {0.5f, 3.0f}));
  EXPECT_EQ(turned.Origin(), engine::Vector2(1.0f, 2.0f));
  EXPECT_EQ(turned.GetRowPosition(1, true), engine::Vector2(1.0f, 3.0f));
  EXPECT_TRUE(turned.PointIsInsideCellGroup(turned.GetCellGroup(0, 1, 1), {1.25f, 1.25f}));
  EXPECT_FALSE(turned.PointIsInsideCellGroup(turned.GetCellGroup(0, 1, 1), {1.25f, 1.6f}));
}

TEST_F(GridTest, NearestCellAndInsideTests) {
  // Corners at x = -2, -1, 0, 1 and y = -1.5, -0.5, 0.5.
  struct Case {
    engine::Vector2 point;
    int32_t nearest;
  };
  const Case cases[] = {
      {{-2.0f, -1.5f}, 0}, {{0.9f, 0.4f}, 11}, {{-0.5f, -1.5f}, 1},  // tie between 1 and 2
      {{-1.5f, -1.0f}, 0},                                           // tie among 0, 1, 4, 5
      {{9.0f, 9.0f}, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.GetNearestCell(c.point)->index, c.nearest) << c.point.x;

  const Grid::CellGroup block = grid.GetCellGroup(5, 2, 1);  // x -1..1, y -0.5..0.5
  EXPECT_TRUE(grid.PointIsInsideCellGroup(block, {0.0f, 0.0f}));
  EXPECT_FALSE(grid.PointIsInsideCellGroup(block, {1.0f, 0.0f}));   // on the border
  EXPECT_FALSE(grid.PointIsInsideCellGroup(block, {0.0f, -0.5f}));  // on the border
  EXPECT_FALSE(grid.PointIsInsideCellGroup({}, {0.0f, 0.0f}));
  EXPECT_EQ(Grid().GetNearestCell({0.0f, 0.0f}), nullptr);
}

}  // namespace
