#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class FieldVisitor;

// Stacks the children from the top down with spacing between them.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  const char* TypeName() const override { return "VerticalLayoutGroup"; }

  // Gap between children.
  float spacing = 0.0f;
  // When set, the group sizes the children (preferred sizes) instead of keeping theirs.
  bool childControlWidth = true;
  bool childControlHeight = false;
  // With control, children stretch to fill the space (width: the full inner width; height: spare
  // height shared equally).
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = false;
  // Bottom child first.
  bool reverseArrangement = false;

  void SetLayout() override;
  float preferredWidth() override;
  float preferredHeight() override;

  void Reflect(FieldVisitor& v) override;

 private:
  // Height the group gives a child before spare height is shared out.
  float ChildHeight(RectTransform& child) const;
};

}  // namespace engine
