#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/grids/GridPuzzleData.h"
#include "game/grids/Int2.h"

namespace neatly {

// Layouts of a grid made of rectangles that together cover it: the precomputed layouts a level carries,
// the rules a layout must keep, and a generator that splits a grid into rectangles by those rules.
class GridPuzzleLayoutGenerator : public engine::Behaviour {
 public:
  // A rectangle of whole cells: lower-left cell and size in cells.
  struct IntRect {
    Int2 pos;
    Int2 size;

    void Reflect(engine::FieldVisitor& v) {
      v("pos", pos);
      v("size", size);
    }
    bool operator==(const IntRect&) const = default;
  };
  // One layout: the seed it was made from, the grid size in cells and its rectangles.
  struct LayoutConfig {
    int32_t seed = 0;
    Int2 gridSize;
    std::vector<IntRect> rects;

    void Reflect(engine::FieldVisitor& v) {
      v("seed", seed);
      v("gridSize", gridSize);
      v("rects", rects);
    }
  };
  // At most maxCount rectangles of this size (columns, rows) in a layout.
  struct SizeCountLimit {
    int32_t maxCount = 0;
    Int2 size;

    void Reflect(engine::FieldVisitor& v) {
      v("maxCount", maxCount);
      v("size", size);
    }
  };
  // Which way a rectangle may be cut: Horizontal cuts across the rows (a horizontal line), Vertical across
  // the columns.
  enum class SplitAxis : int32_t { Horizontal = 1, Vertical = 2, Both = 3, Count = 4 };
  // Verdict of the rule check.
  enum class RulesCheckResult : int32_t {
    TooFewRects = 0,
    Valid = 1,
    Invalid = 2,
    TooManyRects = 3,
    TooManyOfSameSize = 4,
    UnsupportedRectSize = 5
  };
  // Attempts the generator makes for one seed before it gives up.
  static constexpr int MAX_ATTEMPTS = 500;

  // ---- Authored ----
  // Grid margin in screen pixels.
  int32_t GridBorderSize = 50;
  // Spacing between cells in screen pixels.
  int32_t CellPixelSpacing = 50;
  // Grid size in cells for generated layouts.
  Int2 GridSize{14, 6};
  // Allowed number of rectangles (minimum in x, maximum in y).
  Int2 BlockCountRange{9, 12};
  // The layouts available to the game.
  std::vector<LayoutConfig> ValidConfigs;
  // Sizes a layout may use and how many of each; empty allows any size.
  std::vector<SizeCountLimit> BlockSizeCountLimits;
  // How generated rectangles may be cut.
  SplitAxis splitAxis = SplitAxis::Both;

  // ---- Run-time state ----
  // Rectangles per size in the last checked layout, and the limits per size.
  std::map<std::pair<int32_t, int32_t>, int32_t> m_sizeCounts;
  std::map<std::pair<int32_t, int32_t>, int32_t> m_sizeCountLimits;
  // Seed of the next layout the developer key prints.
  int32_t m_devSeed = 0;

  const char* TypeName() const override { return "GridPuzzleLayoutGenerator"; }
  void Reflect(engine::FieldVisitor& v) override;

  // ValidConfigs.
  const std::vector<LayoutConfig>& LayoutConfigs() const { return ValidConfigs; }
  // Half the cell spacing, in whole pixels.
  int32_t CellBorderPixelSize() const { return CellPixelSpacing / 2; }
  // World size of GridBorderSize screen pixels.
  engine::Vector2 GetWorldGridMargin() const;

  // Checks a layout against the rules; reason (when given) says why a layout is rejected.
  RulesCheckResult CheckRules(const LayoutConfig& config, std::string* reason = nullptr);
  // A layout of GridSize that keeps the rules, the same for the same seed; false (with the reason) when
  // no attempt succeeded.
  bool Generate(int32_t seed, LayoutConfig& out, std::string* reason = nullptr);
  // The layout as a grid record: one unit per cell, one rectangle per layout rectangle.
  static GridPuzzleData ToPuzzleData(const LayoutConfig& config);
  // The layout drawn in text, one letter per rectangle, top row first.
  static std::string Describe(const LayoutConfig& config);
  // The name of a verdict ("Valid", "TooManyRects", …).
  static const char* ResultName(RulesCheckResult result);

 protected:
  // With --dev, the key L prints a generated layout and its verdict.
  void Update() override;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::GridPuzzleLayoutGenerator::SplitAxis> {
  using A = neatly::GridPuzzleLayoutGenerator::SplitAxis;
  static constexpr EnumEntry<A> ENTRIES[] = {
      {A::Horizontal, "Horizontal"}, {A::Vertical, "Vertical"}, {A::Both, "Both"}, {A::Count, "Count"}};
};
