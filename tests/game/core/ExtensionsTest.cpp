/*
 * Checks the list and random helpers: rotation, shuffling, picking an element and drawing from
 * ranges. The random tests seed the shared generator first, so their draws repeat from run to run,
 * and they judge many draws together instead of expecting particular values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Extensions.h"

namespace neatly {
namespace {

TEST(ExtensionsTest, RotateMovesElementsAndWrapsTheCount) {
  using V = std::vector<int>;
  struct Case {
    V list;
    int count;
    V expected;
  };
  // A positive count moves elements towards the end, and counts wrap by the length. With four
  // elements 5 acts as 1, and -6 acts as -2, which is the same as 2. The empty list has no length
  // to wrap by and must come back empty.
  const Case cases[] = {
      {{1, 2, 3, 4}, 1, {4, 1, 2, 3}},
      {{1, 2, 3, 4}, -1, {2, 3, 4, 1}},
      {{1, 2, 3, 4}, 2, {3, 4, 1, 2}},
      {{1, 2, 3, 4}, 4, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, -8, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 5, {4, 1, 2, 3}},
      {{1, 2, 3, 4}, -6, {3, 4, 1, 2}},
      {{7}, 3, {7}},
      {{}, 3, {}},
  };
  for (const Case& c : cases) {
    V list = c.list;
    Extensions::Rotate(list, c.count);
    EXPECT_EQ(list, c.expected) << "count " << c.count;
  }
}

TEST(ExtensionsTest, ShuffledLeavesTheArgumentAndShuffleReordersInPlaceTheSameWay) {
  const std::vector<int> original{1, 2, 3, 4, 5};
  std::set<std::vector<int>> orders;
  for (int seed = 0; seed < 40; seed++) {
    engine::Random::InitState(seed);
    std::vector<int> copy = Extensions::Shuffled(original);
    std::vector<int> sorted = copy;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
    orders.insert(copy);

    // The same draws give the same order, in place.
    std::vector<int> list = original;
    // Shuffled has already used up draws, so the generator is set back to the same seed before the
    // in-place version runs.
    engine::Random::InitState(seed);
    Extensions::Shuffle(list);
    EXPECT_EQ(list, copy);
  }
  EXPECT_EQ(original, (std::vector<int>{1, 2, 3, 4, 5}));
  // Five elements have 120 orders, so 40 seeds may repeat a few; more than 30 different ones shows
  // that the seed matters.
  EXPECT_GT(orders.size(), 30u);
}

TEST(ExtensionsTest, RandomElementDrawsEveryIndexAndRejectsEmptyLists) {
  engine::Random::InitState(3);
  std::vector<char> list{'a', 'b', 'c'};
  std::array<int, 2> array{10, 20};
  std::set<char> fromList;
  std::set<int> fromArray;
  for (int i = 0; i < 100; i++) {
    fromList.insert(Extensions::RandomElement(list));
    fromArray.insert(Extensions::RandomElement(array));
  }
  EXPECT_EQ(fromList, (std::set<char>{'a', 'b', 'c'}));
  EXPECT_EQ(fromArray, (std::set<int>{10, 20}));
  std::vector<int> empty;
  EXPECT_THROW(Extensions::RandomElement(empty), std::out_of_range);
}

TEST(ExtensionsTest, RandomRangesIncludeBothEnds) {
  engine::Random::InitState(11);
  std::set<int> ints;
  // The upper end, 2, is a possible result, unlike in a half-open integer range.
  for (int i = 0; i < 300; i++) ints.insert(Extensions::RandomRange(std::pair<int32_t, int32_t>{-1, 2}));
  EXPECT_EQ(ints, (std::set<int>{-1, 0, 1, 2}));

  for (int i = 0; i < 100; i++) {
    // The range is given from high to low, and the result must still lie between the two ends.
    float f = Extensions::RandomRange(engine::Vector2{2.0f, -3.0f});
    EXPECT_GE(f, -3.0f);
    EXPECT_LE(f, 2.0f);
    // One t for both axes: the point lies on the segment from (0, 1) to (2, 5).
    engine::Vector2 p = Extensions::RandomBetweenRanges({0, 1}, {2, 5});
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 2.0f);
    // The segment rises 4 over a width of 2, so y = 1 + 2x; x = 0.5 must come with y = 2. Separate
    // draws for the two axes would leave this line.
    EXPECT_NEAR(p.y, 1.0f + 2.0f * p.x, 1e-4f);
  }
}

}  // namespace
}  // namespace neatly
