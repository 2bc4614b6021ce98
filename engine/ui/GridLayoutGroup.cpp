/*
 * Arranges children in equal cells and skips the work while nothing it depends on has moved.
 * SetLayout compares a snapshot of settings, own rectangle and child rectangles with the one
 * stored after the last placement; on a difference it gets the counts from CellCounts, aligns the
 * block and places each child. RawCellCounts applies the constraint and CellCounts trims its
 * result to the child count. The preferred sizes count cells their own way, so they can differ
 * from the arranged block.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(GridLayoutGroup)

namespace {
// Rounds up, so a part-filled line still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) {
  return b > 0 ? (a + b - 1) / b : a;
}
// How many cells of size cell with gaps of spacing fit into space (at least one).
int FitCount(float space, float cell, float spacing) {
  // Guards the division below against a zero or negative step, which a negative spacing can cause.
  if (cell + spacing <= 0.0f) return 1;
  // n cells need only n - 1 gaps, so one gap is added to the space: 320 wide with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being floored to one less by
  // rounding error.
  return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
// Bit-for-bit, not within the vectors' tolerance: a rectangle nudged by less than that must still be
// placed again.
bool Same(Vector2 a, Vector2 b) {
  return a.x == b.x && a.y == b.y;
}
bool Same(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

bool GridLayoutGroup::ChildState::operator==(const ChildState& o) const {
  return child == o.child && Same(anchorMin, o.anchorMin) && Same(anchorMax, o.anchorMax) &&
         Same(pivot, o.pivot) && Same(sizeDelta, o.sizeDelta) && Same(localPosition, o.localPosition);
}

bool GridLayoutGroup::Inputs::operator==(const Inputs& o) const {
  return hierarchy == o.hierarchy && Same(size, o.size) && Same(pivot, o.pivot) &&
         Same(cellSize, o.cellSize) && Same(spacing, o.spacing) && left == o.left && right == o.right &&
         top == o.top && bottom == o.bottom && constraintCount == o.constraintCount &&
         alignment == o.alignment && corner == o.corner && axis == o.axis && constraint == o.constraint &&
         children == o.children;
}

void GridLayoutGroup::RawCellCounts(int childCount, int& columns, int& rows) const {
  // At least one, since the count becomes a divisor below.
  int count = std::max(1, static_cast<int>(constraintCount));
  Vector2 size = rect().size();
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      rows = CeilDiv(childCount, columns);
      return;
    case Constraint::FixedRowCount:
      rows = count;
      columns = CeilDiv(childCount, rows);
      return;
    case Constraint::Flexible:
      break;
  }
  if (startAxis == Axis::Horizontal) {
    columns = FitCount(size.x - padding.left - padding.right, cellSize.x, spacing.x);
    rows = CeilDiv(childCount, columns);
  } else {
    rows = FitCount(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
    columns = CeilDiv(childCount, rows);
  }
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(LayoutChildren().size());
  RawCellCounts(n, columns, rows);
  // The block shrinks to what the children fill along the axis they run along.
  if (startAxis == Axis::Horizontal) {
    // The upper bound is raised to 1 for an empty grid, because std::clamp needs low <= high. The
    // other count is then worked out again, even when it was the fixed one: 4 children with 3
    // fixed rows get 2 columns, then 2 rows.
    columns = std::clamp(columns, 1, std::max(1, n));
    rows = std::max(1, CeilDiv(n, columns));
  } else {
    rows = std::clamp(rows, 1, std::max(1, n));
    columns = std::max(1, CeilDiv(n, rows));
  }
}

GridLayoutGroup::Inputs GridLayoutGroup::Snapshot(const std::vector<RectTransform*>& children) const {
  Inputs in;
  // Included beside the child list so that a hierarchy change forces a new placement even if the
  // same children come back.
  in.hierarchy = GameObject::hierarchyVersion();
  RectTransform& own = rect();
  in.size = own.size();
  in.pivot = own.pivot();
  in.cellSize = cellSize;
  in.spacing = spacing;
  in.left = padding.left;
  in.right = padding.right;
  in.top = padding.top;
  in.bottom = padding.bottom;
  in.constraintCount = constraintCount;
  in.alignment = static_cast<int>(childAlignment);
  in.corner = static_cast<int>(startCorner);
  in.axis = static_cast<int>(startAxis);
  in.constraint = static_cast<int>(constraint);
  in.children.reserve(children.size());
  for (RectTransform* c : children)
    in.children.push_back(
        {c, c->anchorMin(), c->anchorMax(), c->pivot(), c->sizeDelta(), c->localPosition()});
  return in;
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  // The level list lays out dozens of tiles twice a frame; while nothing it reads has moved, placing
  // them again would write the same numbers.
  if (Snapshot(children) == m_arranged) return;
  int columns = 1, rows = 1;
  CellCounts(columns, rows);
  Vector2 size = rect().size();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  Vector2 align = AnchorFractions(childAlignment);
  // Shares out the space left over: 100 spare units at fraction 0.5 move the block by 50. A block
  // larger than the inner area makes this negative and sticks out by the same fractions.
  float startX = padding.left + (innerW - blockW) * align.x;
  float startY = padding.top + (innerH - blockH) * align.y;
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (size_t i = 0; i < children.size(); i++) {
    int index = static_cast<int>(i);
    // With 3 columns filled along rows, index 3 lands in column 0, row 1; starting from the right
    // mirrors that to column 2.
    int col = startAxis == Axis::Horizontal ? index % columns : index / rows;
    int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x);
    SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
  }
  // Must be taken after the loop: the children's rectangles are part of the comparison, so an
  // earlier snapshot would hold their old places and the next call would arrange them again.
  m_arranged = Snapshot(children);
}

float GridLayoutGroup::preferredWidth() {
  int n = static_cast<int>(LayoutChildren().size());
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, static_cast<int>(constraintCount));
  } else if (constraint == Constraint::FixedRowCount) {
    columns = std::max(1, CeilDiv(n, std::max(1, static_cast<int>(constraintCount))));
  } else {
    // Aims for a roughly square block without reading the current width: 5 children give
    // ceil(2.24) = 3 columns.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  }
  return padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x;
}

float GridLayoutGroup::preferredHeight() {
  int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  // For a flexible horizontal grid this reads the current rectangle width, so the width has to be
  // settled before the height is asked for.
  RawCellCounts(n, columns, rows);
  rows = std::max(1, rows);
  return padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("startCorner", startCorner);
  v("startAxis", startAxis);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

}  // namespace engine
