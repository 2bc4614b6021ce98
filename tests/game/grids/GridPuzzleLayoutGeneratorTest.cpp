/*
 * Checks the generator that cuts a grid of cells into rectangles, from its small accessors up to
 * whole seeded layouts. Rules are set as plain fields on a generator, and a layout holds a seed, a
 * grid size and a list of rectangles. Hand-written layouts pin down what the rule check accepts
 * and the reason it gives. That same check then judges the generated layouts, so the seeded test
 * leans on the rejection cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/grids/GridPuzzleLayoutGenerator.h"

using namespace neatly;

namespace {

using Generator = GridPuzzleLayoutGenerator;
using Result = Generator::RulesCheckResult;

Generator::IntRect R(int x, int y, int w, int h) {
  return {{x, y}, {w, h}};
}

// The shipped kind of rules: a 14 × 6 grid in 9–12 rectangles no larger than 4 × 3, three of each size.
void ShelfRules(Generator& g) {
  g.GridSize = {14, 6};
  g.BlockCountRange = {9, 12};
  // The loop below appends, so limits already in the list would otherwise stay in force beside the
  // twelve sizes.
  g.BlockSizeCountLimits.clear();
  for (int w = 1; w <= 4; w++)
    for (int h = 1; h <= 3; h++) g.BlockSizeCountLimits.push_back({3, {w, h}});
}

TEST(GridPuzzleLayoutGeneratorTest, AccessorsAndConversion) {
  Generator g;
  g.CellPixelSpacing = 51;
  EXPECT_EQ(g.CellBorderPixelSize(), 25);
  g.ValidConfigs.push_back({7, {3, 2}, {R(0, 0, 2, 1), R(2, 0, 1, 2), R(0, 1, 2, 1)}});
  EXPECT_EQ(&g.LayoutConfigs(), &g.ValidConfigs);

  const GridPuzzleData data = Generator::ToPuzzleData(g.ValidConfigs[0]);
  EXPECT_EQ(data.numCellsX, 3);
  EXPECT_EQ(data.numCellsY, 2);
  EXPECT_FLOAT_EQ(data.width, 3.0f);
  EXPECT_FLOAT_EQ(data.CellWidth(), 1.0f);
  ASSERT_EQ(data.rectangles.size(), 3u);
  EXPECT_FLOAT_EQ(data.rectangles[1].x, 2.0f);
  EXPECT_FLOAT_EQ(data.rectangles[1].height, 2.0f);
  // Letters follow list order and the highest row is printed first: rectangle 2 at y = 1 gives the
  // leading CC, and rectangle 1 puts a B in both rows.
  EXPECT_EQ(Generator::Describe(g.ValidConfigs[0]), "CCB\nAAB\n");
}

// Each rule in turn, with the reason the check gives.
TEST(GridPuzzleLayoutGeneratorTest, TheRuleCheckSaysWhyALayoutIsRejected) {
  struct Case {
    std::vector<Generator::IntRect> rects;
    Result result;
    const char* reason;
  };
  // Order matters when a layout breaks several rules: two rectangles that leave a gap give
  // Invalid, not TooFewRects, and two 3 × 1 rectangles give TooFewRects before their unlisted size
  // is mentioned.
  const Case cases[] = {
      {{R(0, 0, 2, 1), R(2, 0, 1, 2), R(0, 1, 2, 1)}, Result::Valid, ""},
      {{R(0, 0, 2, 1), R(2, 0, 1, 2)}, Result::Invalid, "cell (0, 1) is covered by no rectangle"},
      {{R(0, 0, 2, 2), R(1, 0, 2, 2)}, Result::Invalid, "rectangle 1 overlaps rectangle 0 at cell (1, 0)"},
      {{R(0, 0, 3, 1), R(1, 1, 3, 1)}, Result::Invalid, "rectangle 1 leaves the 3×2 grid"},
      {{R(0, 0, 3, 1), R(0, 1, 3, 0)}, Result::Invalid, "rectangle 1 has size 3×0"},
      {{R(0, 0, 3, 1), R(0, 1, 3, 1)}, Result::TooFewRects, "2 rectangles, fewer than 3"},
      {{R(0, 0, 1, 1), R(1, 0, 1, 1), R(2, 0, 1, 1), R(0, 1, 3, 1)},
       Result::TooManyRects,
       "4 rectangles, more than 3"},
      {{R(0, 0, 1, 2), R(1, 0, 1, 2), R(2, 0, 1, 2)},
       Result::TooManyOfSameSize,
       "3 rectangles of size 1×2, at most 2 allowed"},
      {{R(0, 0, 3, 1), R(0, 1, 1, 1), R(1, 1, 2, 1)},
       Result::UnsupportedRectSize,
       "size 3×1 is not among BlockSizeCountLimits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Generator g;
    g.BlockCountRange = {3, 3};
    g.BlockSizeCountLimits = {{2, {2, 1}}, {2, {1, 2}}, {2, {1, 1}}};
    // A valid layout must leave an empty reason, so the check has to overwrite this text even on
    // success.
    std::string reason = "unset";
    EXPECT_EQ(g.CheckRules({0, {3, 2}, c.rects}, &reason), c.result);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(GridPuzzleLayoutGeneratorTest, GeneratedLayoutsKeepTheRulesAndRepeatForASeed) {
  Generator g;
  ShelfRules(g);
  std::set<std::string> distinct;
  for (int seed = 0; seed < 40; seed++) {
    SCOPED_TRACE(seed);
    Generator::LayoutConfig a, b;
    std::string why;
    ASSERT_TRUE(g.Generate(seed, a, &why)) << why;
    EXPECT_EQ(g.CheckRules(a, &why), Result::Valid) << why << "\n" << Generator::Describe(a);
    EXPECT_EQ(a.seed, seed);
    // The second run passes no reason, which is optional, and must match the first rectangle by
    // rectangle, order included.
    ASSERT_TRUE(g.Generate(seed, b));
    EXPECT_EQ(a.rects, b.rects);
    distinct.insert(Generator::Describe(a));
  }
  // Seeds make different layouts, not one layout forty times.
  EXPECT_GT(distinct.size(), 30u);

  // Rules no layout can keep: the generator gives up and says why.
  g.BlockSizeCountLimits = {{20, {1, 1}}};
  Generator::LayoutConfig none;
  std::string why;
  // At most 12 blocks of one cell each can cover 12 of the 84 cells, so each attempt has to fail.
  EXPECT_FALSE(g.Generate(3, none, &why));
  EXPECT_NE(why.find("no layout after 500 attempts"), std::string::npos) << why;
}

TEST(GridPuzzleLayoutGeneratorTest, TheSplitAxisDecidesTheCuts) {
  Generator g;
  g.GridSize = {6, 4};
  g.BlockCountRange = {4, 4};
  g.splitAxis = Generator::SplitAxis::Vertical;
  Generator::LayoutConfig config;
  ASSERT_TRUE(g.Generate(11, config));
  // Vertical cuts only: every rectangle spans the full height.
  for (const Generator::IntRect& r : config.rects) EXPECT_EQ(r.size.y, 4);
  g.splitAxis = Generator::SplitAxis::Horizontal;
  ASSERT_TRUE(g.Generate(11, config));
  for (const Generator::IntRect& r : config.rects) EXPECT_EQ(r.size.x, 6);
}

}  // namespace
