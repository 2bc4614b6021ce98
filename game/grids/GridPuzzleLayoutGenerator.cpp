/*
 * Cuts a grid of whole cells into rectangles at random, judges layouts against the authored limits
 * and turns them into puzzle data or text. Generate starts from one rectangle the size of the
 * grid, keeps cutting, and hands each finished attempt to CheckRules, which has the last word on
 * whether it is returned. The cutting steers towards the limits but does not guarantee them, hence
 * the repeated attempts. CheckRules refills the size tallies kept in the component, so after
 * Generate they describe its last candidate.
 */
#include "game/grids/GridPuzzleLayoutGenerator.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GridPuzzleLayoutGenerator)

namespace {

using Size = std::pair<int32_t, int32_t>;

// splitmix64: the same numbers on every platform and standard library, and its own state, so generating a
// layout never disturbs the game's shared random generator.
class LayoutRandom {
 public:
  // The detour through uint32_t keeps a negative seed from being sign-extended: seed -1 gives
  // state 4294967296, seed 0 gives 1.
  explicit LayoutRandom(int32_t seed) : m_state(static_cast<uint64_t>(static_cast<uint32_t>(seed)) + 1) {}
  // A number in [0, n) (0 for n ≤ 1).
  int32_t Below(int32_t n) {
    // Returns without drawing a number, so a choice with one option leaves the sequence where it
    // was; this also keeps the modulo away from zero.
    if (n <= 1) return 0;
    return static_cast<int32_t>(Next() % static_cast<uint64_t>(n));
  }

 private:
  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t m_state;
};

using IntRect = GridPuzzleLayoutGenerator::IntRect;

std::string SizeText(Size s) {
  return std::to_string(s.first) + "×" + std::to_string(s.second);
}

}  // namespace

// The tallies, the limit map and the developer seed are not listed, as they are run-time state
// rather than authored values.
void GridPuzzleLayoutGenerator::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("GridBorderSize", GridBorderSize);
  v("CellPixelSpacing", CellPixelSpacing);
  v("GridSize", GridSize);
  v("BlockCountRange", BlockCountRange);
  v("ValidConfigs", ValidConfigs);
  v("BlockSizeCountLimits", BlockSizeCountLimits);
  v("splitAxis", splitAxis);
}

// Converts two screen points and subtracts them, so the camera's own position cancels out and a
// size remains. Without a main camera the margin is zero.
engine::Vector2 GridPuzzleLayoutGenerator::GetWorldGridMargin() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return engine::Vector2::zero();
  const float b = static_cast<float>(GridBorderSize);
  const engine::Vector3 a = camera->ScreenToWorldPoint({b, b, 0.0f});
  const engine::Vector3 o = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
  return {a.x - o.x, a.y - o.y};
}

const char* GridPuzzleLayoutGenerator::ResultName(RulesCheckResult result) {
  switch (result) {
    case RulesCheckResult::TooFewRects:
      return "TooFewRects";
    case RulesCheckResult::Valid:
      return "Valid";
    case RulesCheckResult::Invalid:
      return "Invalid";
    case RulesCheckResult::TooManyRects:
      return "TooManyRects";
    case RulesCheckResult::TooManyOfSameSize:
      return "TooManyOfSameSize";
    case RulesCheckResult::UnsupportedRectSize:
      return "UnsupportedRectSize";
  }
  return "?";
}

// Tests geometry first, then the number of rectangles, then the sizes, and returns at the first
// failure, so a layout with several faults reports just one. After an early rejection m_sizeCounts
// holds only the rectangles accepted up to that point.
GridPuzzleLayoutGenerator::RulesCheckResult GridPuzzleLayoutGenerator::CheckRules(const LayoutConfig& config,
                                                                                  std::string* reason) {
  auto verdict = [reason](RulesCheckResult r, const std::string& why) {
    if (reason) *reason = why;
    return r;
  };
  m_sizeCounts.clear();
  m_sizeCountLimits.clear();
  // When a size is listed twice, the later entry replaces the earlier one.
  for (const SizeCountLimit& limit : BlockSizeCountLimits)
    m_sizeCountLimits[{limit.size.x, limit.size.y}] = limit.maxCount;

  const int32_t w = config.gridSize.x, h = config.gridSize.y;
  if (w < 1 || h < 1)
    return verdict(RulesCheckResult::Invalid, "the grid size " + SizeText({w, h}) + " has no cells");
  // Each cell must be covered exactly once: no gaps, no overlaps, nothing outside.
  std::vector<int32_t> cover(static_cast<size_t>(w * h), -1);
  for (size_t i = 0; i < config.rects.size(); i++) {
    const IntRect& r = config.rects[i];
    const std::string name = "rectangle " + std::to_string(i);
    if (r.size.x < 1 || r.size.y < 1)
      return verdict(RulesCheckResult::Invalid, name + " has size " + SizeText({r.size.x, r.size.y}));
    if (r.pos.x < 0 || r.pos.y < 0 || r.pos.x + r.size.x > w || r.pos.y + r.size.y > h)
      return verdict(RulesCheckResult::Invalid, name + " leaves the " + SizeText({w, h}) + " grid");
    for (int32_t y = r.pos.y; y < r.pos.y + r.size.y; y++)
      for (int32_t x = r.pos.x; x < r.pos.x + r.size.x; x++) {
        // Cells are numbered row by row from the bottom: in a grid 14 wide, cell (3, 2) has index
        // 31, and the gap check below turns 31 back into (3, 2) with % and /. The bounds test
        // above must come first to keep this index inside the vector.
        int32_t& c = cover[static_cast<size_t>(x + y * w)];
        if (c >= 0)
          return verdict(RulesCheckResult::Invalid, name + " overlaps rectangle " + std::to_string(c) +
                                                        " at cell (" + std::to_string(x) + ", " +
                                                        std::to_string(y) + ")");
        // Storing the rectangle's number instead of a flag lets a later overlap name both
        // rectangles.
        c = static_cast<int32_t>(i);
      }
    m_sizeCounts[{r.size.x, r.size.y}]++;
  }
  for (int32_t i = 0; i < w * h; i++)
    if (cover[static_cast<size_t>(i)] < 0)
      return verdict(RulesCheckResult::Invalid, "cell (" + std::to_string(i % w) + ", " +
                                                    std::to_string(i / w) + ") is covered by no rectangle");

  const int32_t count = static_cast<int32_t>(config.rects.size());
  if (count < BlockCountRange.x)
    return verdict(RulesCheckResult::TooFewRects,
                   std::to_string(count) + " rectangles, fewer than " + std::to_string(BlockCountRange.x));
  if (count > BlockCountRange.y)
    return verdict(RulesCheckResult::TooManyRects,
                   std::to_string(count) + " rectangles, more than " + std::to_string(BlockCountRange.y));
  if (!m_sizeCountLimits.empty())
    for (const auto& [size, n] : m_sizeCounts) {
      // Once there are limits, they are also the list of permitted sizes; a size listed with
      // maxCount 0 passes this lookup but fails the count below.
      auto limit = m_sizeCountLimits.find(size);
      if (limit == m_sizeCountLimits.end())
        return verdict(RulesCheckResult::UnsupportedRectSize,
                       "size " + SizeText(size) + " is not among BlockSizeCountLimits");
      if (n > limit->second)
        return verdict(RulesCheckResult::TooManyOfSameSize, std::to_string(n) + " rectangles of size " +
                                                                SizeText(size) + ", at most " +
                                                                std::to_string(limit->second) + " allowed");
    }
  return verdict(RulesCheckResult::Valid, "");
}

// On failure out is left untouched and reason carries the verdict on the last attempt.
bool GridPuzzleLayoutGenerator::Generate(int32_t seed, LayoutConfig& out, std::string* reason) {
  // Created once, outside the attempt loop: each attempt continues the same sequence and so can
  // differ from the one before, while the seed still fixes the whole run.
  LayoutRandom random(seed);
  std::map<Size, int32_t> limits;
  for (const SizeCountLimit& limit : BlockSizeCountLimits)
    limits[{limit.size.x, limit.size.y}] = limit.maxCount;
  auto supported = [&limits](Size s) { return limits.empty() || limits.count(s) > 0; };
  const bool cutRows = splitAxis == SplitAxis::Horizontal || splitAxis == SplitAxis::Both;
  const bool cutColumns = splitAxis == SplitAxis::Vertical || splitAxis == SplitAxis::Both;
  const int32_t minCount = std::max(BlockCountRange.x, 1);
  // Keeps maxCount at or above minCount, so the draw of the target has at least one value to
  // choose from.
  const int32_t maxCount = std::max(BlockCountRange.y, minCount);

  std::string lastReason = "no attempt was made";
  for (int attempt = 0; attempt < MAX_ATTEMPTS; attempt++) {
    // With the range 9 to 12 this is 9 + Below(4), a target from 9 to 12.
    const int32_t target = minCount + random.Below(maxCount - minCount + 1);
    std::vector<IntRect> rects = {IntRect{{0, 0}, GridSize}};
    // The bound lets the list reach maxCount + 1: if a rule-breaking rectangle is still cut at 12
    // of 12, the loop ends with 13 and CheckRules rejects the attempt.
    while (static_cast<int32_t>(rects.size()) <= maxCount) {
      // Counted afresh on each pass, since a cut removes one size and adds two.
      std::map<Size, int32_t> tally;
      for (const IntRect& r : rects) tally[{r.size.x, r.size.y}]++;
      // Rectangles that break a rule are cut first, the largest of them; then, while there are too few,
      // a random one, larger ones more likely.
      int32_t pick = -1;
      for (size_t i = 0; i < rects.size(); i++) {
        const Size s{rects[i].size.x, rects[i].size.y};
        // The order of the tests matters: limits[s] would insert a missing size, and an entry
        // added to an empty map would turn "any size" into a restriction. Here it is read only for
        // sizes already present.
        const bool bad = !supported(s) || (!limits.empty() && tally[s] > limits[s]);
        // A rectangle one cell long in each permitted direction cannot be cut; if it breaks a rule
        // it stays, and CheckRules rejects the attempt.
        const bool cuttable = (cutRows && s.second > 1) || (cutColumns && s.first > 1);
        if (bad && cuttable &&
            (pick < 0 || s.first * s.second > rects[static_cast<size_t>(pick)].size.x *
                                                  rects[static_cast<size_t>(pick)].size.y))
          pick = static_cast<int32_t>(i);
      }
      if (pick < 0 && static_cast<int32_t>(rects.size()) < target) {
        int32_t total = 0;
        for (const IntRect& r : rects)
          if ((cutRows && r.size.y > 1) || (cutColumns && r.size.x > 1)) total += r.size.x * r.size.y;
        // Draws a cell among all cuttable rectangles, so the chance is proportional to area. With
        // areas 6, 2 and 4 the total is 12; ticket 7 drops to 1 after the first and to -1 after
        // the second, which is picked. If nothing can be cut, total is 0 and pick stays -1.
        int32_t ticket = random.Below(total);
        for (size_t i = 0; i < rects.size() && pick < 0; i++) {
          const IntRect& r = rects[i];
          if (!((cutRows && r.size.y > 1) || (cutColumns && r.size.x > 1))) continue;
          ticket -= r.size.x * r.size.y;
          if (ticket < 0) pick = static_cast<int32_t>(i);
        }
      }
      // Reached when no cuttable rectangle breaks a rule and either the target is met or nothing
      // can be cut further.
      if (pick < 0) break;

      // A copy, because its slot is overwritten below and push_back may move the vector's storage.
      const IntRect r = rects[static_cast<size_t>(pick)];
      // Every possible cut; those that leave a supported piece on at least one side are preferred.
      struct Cut {
        bool rows;
        int32_t at;
      };
      // A picked rectangle is cuttable, so cuts has at least one entry: a 3×2 one with both axes
      // allowed gives one row cut and two column cuts.
      std::vector<Cut> cuts, good;
      if (cutRows)
        for (int32_t at = 1; at < r.size.y; at++) cuts.push_back({true, at});
      if (cutColumns)
        for (int32_t at = 1; at < r.size.x; at++) cuts.push_back({false, at});
      for (const Cut& c : cuts) {
        const Size a = c.rows ? Size{r.size.x, c.at} : Size{c.at, r.size.y};
        const Size b = c.rows ? Size{r.size.x, r.size.y - c.at} : Size{r.size.x - c.at, r.size.y};
        if (supported(a) || supported(b)) good.push_back(c);
      }
      const std::vector<Cut>& from = good.empty() ? cuts : good;
      const Cut c = from[static_cast<size_t>(random.Below(static_cast<int32_t>(from.size())))];
      // The first part keeps the lower-left corner and the second starts at the cut: 14×6 at (0,
      // 0) cut across rows at 2 becomes 14×2 at (0, 0) and 14×4 at (0, 2).
      IntRect first = r, second = r;
      if (c.rows) {
        first.size.y = c.at;
        second.pos.y += c.at;
        second.size.y -= c.at;
      } else {
        first.size.x = c.at;
        second.pos.x += c.at;
        second.size.x -= c.at;
      }
      rects[static_cast<size_t>(pick)] = first;
      rects.push_back(second);
    }
    // Reading order (bottom row first, left to right) makes the layout independent of the cutting order.
    std::sort(rects.begin(), rects.end(), [](const IntRect& a, const IntRect& b) {
      // Rectangles that do not overlap have different corners, so no two compare equal and the
      // order is fully determined.
      return a.pos.y != b.pos.y ? a.pos.y < b.pos.y : a.pos.x < b.pos.x;
    });
    LayoutConfig candidate{seed, GridSize, rects};
    if (CheckRules(candidate, &lastReason) == RulesCheckResult::Valid) {
      out = std::move(candidate);
      return true;
    }
  }
  if (reason)
    *reason =
        "no layout after " + std::to_string(MAX_ATTEMPTS) + " attempts; the last was rejected: " + lastReason;
  return false;
}

// Width and height equal the cell counts, so CellWidth and CellHeight come out as 1 and rectangles
// need no scaling.
GridPuzzleData GridPuzzleLayoutGenerator::ToPuzzleData(const LayoutConfig& config) {
  GridPuzzleData data;
  data.numCellsX = config.gridSize.x;
  data.numCellsY = config.gridSize.y;
  data.width = static_cast<float>(config.gridSize.x);
  data.height = static_cast<float>(config.gridSize.y);
  for (const IntRect& r : config.rects)
    data.rectangles.emplace_back(static_cast<float>(r.pos.x), static_cast<float>(r.pos.y),
                                 static_cast<float>(r.size.x), static_cast<float>(r.size.y));
  return data;
}

// Clips rectangles to the grid, so a layout CheckRules would reject can be drawn too: uncovered
// cells show as dots, and where rectangles overlap the later one wins.
std::string GridPuzzleLayoutGenerator::Describe(const LayoutConfig& config) {
  const int32_t w = std::max(config.gridSize.x, 0), h = std::max(config.gridSize.y, 0);
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
  for (size_t i = 0; i < config.rects.size(); i++) {
    const IntRect& r = config.rects[i];
    // The - 1 leaves out the string's terminating zero; after 52 rectangles the letters start
    // again at A.
    const char letter = LETTERS[i % (sizeof(LETTERS) - 1)];
    for (int32_t y = std::max(r.pos.y, 0); y < std::min(r.pos.y + r.size.y, h); y++)
      for (int32_t x = std::max(r.pos.x, 0); x < std::min(r.pos.x + r.size.x, w); x++)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = letter;
  }
  std::string text;
  for (int32_t y = h - 1; y >= 0; y--) text += rows[static_cast<size_t>(y)] + "\n";
  return text;
}

void GridPuzzleLayoutGenerator::Update() {
  if (!engine::App::Options().dev || !engine::Input::GetKeyDown(engine::Key::L)) return;
  LayoutConfig config;
  std::string why;
  // Advances even when generation fails, so the next key press tries a different seed.
  const int32_t seed = m_devSeed++;
  if (Generate(seed, config, &why))
    engine::Log::Info("Layout seed " + std::to_string(seed) + ", " + std::to_string(config.rects.size()) +
                      " rectangles, " + ResultName(CheckRules(config)) + ":\n" + Describe(config));
  else
    engine::Log::Warning("Layout seed " + std::to_string(seed) + ": " + why);
}

}  // namespace neatly
