/*
 * Measures the children's heights, shares out any spare height, then places the children one after
 * another from the top. SetLayout and preferredHeight both measure through ChildHeight, so the
 * reported height matches the stack before stretching.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(VerticalLayoutGroup)

float VerticalLayoutGroup::ChildHeight(RectTransform& child) const {
  return childControlHeight ? LayoutUtility::PreferredSize(child, 1) : child.size().y;
}

void VerticalLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LayoutChildren();
  // Reversed before measuring, so heights[i] belongs to children[i].
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  Vector2 size = rect().size();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;

  std::vector<float> heights;
  float total = 0.0f;
  for (RectTransform* c : children) {
    heights.push_back(ChildHeight(*c));
    total += heights.back();
  }
  // There is one gap fewer than children; with none, the unsigned subtraction would wrap to a huge
  // count.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  // Stretching only adds height. With innerH 100, two children of 20 and spacing 10, total is 50,
  // so each child gains 25 and becomes 45.
  if (childControlHeight && childForceExpandHeight && total < innerH && !children.empty()) {
    float extra = (innerH - total) / static_cast<float>(children.size());
    for (float& h : heights) h += extra;
    total = innerH;
  }

  Vector2 align = AnchorFractions(childAlignment);
  // The unused height is split by the alignment fraction: 40 left over at 0.5 starts the stack 20
  // below the top padding. After stretching nothing is left over, so the fraction has no effect.
  float y = padding.top + (innerH - total) * align.y;
  for (size_t i = 0; i < children.size(); i++) {
    RectTransform& c = *children[i];
    float w = c.size().x;
    if (childControlWidth) w = childForceExpandWidth ? innerW : LayoutUtility::PreferredSize(c, 0);
    float x = padding.left + (innerW - w) * align.x;
    if (childControlWidth)
      SetChildAlongAxis(c, 0, x, w);
    else
      SetChildAlongAxis(c, 0, x);
    // Without control only the position is passed, and heights[i] is the child's own height, used
    // to advance y.
    if (childControlHeight)
      SetChildAlongAxis(c, 1, y, heights[i]);
    else
      SetChildAlongAxis(c, 1, y);
    y += heights[i] + spacing;
  }
}

float VerticalLayoutGroup::preferredWidth() {
  float widest = 0.0f;
  for (RectTransform* c : LayoutChildren()) widest = std::max(widest, LayoutUtility::PreferredSize(*c, 0));
  return padding.left + padding.right + widest;
}

float VerticalLayoutGroup::preferredHeight() {
  std::vector<RectTransform*> children = LayoutChildren();
  float total = padding.top + padding.bottom;
  for (RectTransform* c : children) total += ChildHeight(*c);
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total;
}

void VerticalLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
  v("reverseArrangement", reverseArrangement);
}

}  // namespace engine
