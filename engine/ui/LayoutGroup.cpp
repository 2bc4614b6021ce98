/*
 * Gives arranging groups a filtered child list and a way to turn a distance from the top-left
 * corner into an anchored position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Reflect(FieldVisitor& v) {
  v("left", left);
  v("right", right);
  v("top", top);
  v("bottom", bottom);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
}

RectTransform& LayoutGroup::rect() const {
  return RectTransform::Ensure(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    auto* rt = child->AsRectTransform();
    if (rt && rt->gameObject().activeSelf() && LayoutUtility::TakesPartInLayout(*rt)) out.push_back(rt);
  }
  return out;
}

// Once both anchors meet, the size delta is the plain size. The other axis keeps its delta, so a
// child that was stretched there takes that delta as its size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 d = child.sizeDelta();
  if (axis == 0)
    d.x = size;
  else
    d.y = size;
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(d);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 size = child.size();
  Vector2 p = child.anchoredPosition();
  // The pivot is what gets placed: pos 10 with height 40 and pivot y 0.5 gives y = -10 - 20 = -30.
  if (axis == 0)
    p.x = pos + size.x * child.pivot().x;
  else
    p.y = -pos - size.y * (1.0f - child.pivot().y);
  child.SetAnchoredPosition(p);
}

}  // namespace engine
