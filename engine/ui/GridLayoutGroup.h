#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class FieldVisitor;

// Places the children in cells of one size, row by row or column by column.
class GridLayoutGroup : public LayoutGroup {
 public:
  const char* TypeName() const override { return "GridLayoutGroup"; }

  // The corner the first child goes into.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  // Whether cells fill along rows (Horizontal) or columns (Vertical) first.
  enum class Axis { Horizontal, Vertical };
  // How the number of columns or rows is chosen.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  // Size given to every child.
  Vector2 cellSize{100.0f, 100.0f};
  // Gaps between columns (x) and rows (y).
  Vector2 spacing;
  // Placement order and count rule; see the enums above.
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  // Columns (FixedColumnCount) or rows (FixedRowCount).
  int32_t constraintCount = 2;

  // Columns and rows the current children fill in the current rectangle.
  void CellCounts(int& columns, int& rows) const;

  void SetLayout() override;
  float preferredWidth() override;
  float preferredHeight() override;

  void Reflect(FieldVisitor& v) override;

 private:
  // Columns and rows before trimming to the child count.
  void RawCellCounts(int childCount, int& columns, int& rows) const;

  // Everything an arrangement reads and writes: the grid's own settings and rectangle, and each child's
  // rectangle as the arrangement left it. Equal snapshots mean the arrangement would change nothing.
  struct ChildState {
    RectTransform* child;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Vector3 localPosition;
    bool operator==(const ChildState& o) const;
  };
  struct Inputs {
    uint64_t hierarchy = 0;
    Vector2 size, pivot, cellSize, spacing;
    int32_t left = 0, right = 0, top = 0, bottom = 0, constraintCount = 0;
    int alignment = 0, corner = 0, axis = 0, constraint = 0;
    std::vector<ChildState> children;
    bool operator==(const Inputs& o) const;
  };
  Inputs Snapshot(const std::vector<RectTransform*>& children) const;
  Inputs m_arranged;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::GridLayoutGroup::Corner> {
  using C = engine::GridLayoutGroup::Corner;
  static constexpr EnumEntry<C> ENTRIES[] = {{C::UpperLeft, "UpperLeft"},
                                             {C::UpperRight, "UpperRight"},
                                             {C::LowerLeft, "LowerLeft"},
                                             {C::LowerRight, "LowerRight"}};
};
template <>
struct engine::EnumTraits<engine::GridLayoutGroup::Axis> {
  using A = engine::GridLayoutGroup::Axis;
  static constexpr EnumEntry<A> ENTRIES[] = {{A::Horizontal, "Horizontal"}, {A::Vertical, "Vertical"}};
};
template <>
struct engine::EnumTraits<engine::GridLayoutGroup::Constraint> {
  using C = engine::GridLayoutGroup::Constraint;
  static constexpr EnumEntry<C> ENTRIES[] = {{C::Flexible, "Flexible"},
                                             {C::FixedColumnCount, "FixedColumnCount"},
                                             {C::FixedRowCount, "FixedRowCount"}};
};
