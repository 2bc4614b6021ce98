/*
 * Answers what size an object would like to be and whether layouts may place it. PreferredSize
 * asks the object's components in turn and ends at the present size.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(LayoutElement)

void LayoutElement::Reflect(FieldVisitor& v) {
  v("ignoreLayout", ignoreLayout);
  v("preferredWidth", preferredWidth);
  v("preferredHeight", preferredHeight);
}

namespace LayoutUtility {

float PreferredSize(RectTransform& rect, int axis) {
  GameObject& go = rect.gameObject();
  if (auto* e = go.GetComponent<LayoutElement>(); e && e->enabled()) {
    float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // Zero is a real preference; only a negative value falls through to the content, separately
    // for each axis.
    if (p >= 0.0f) return p;
  }
  // An enabled group's answer is final whatever its sign, so a graphic beside it is not asked.
  if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled())
    return axis == 0 ? g->preferredWidth() : g->preferredHeight();
  if (auto* g = go.GetComponent<Graphic>(); g && g->enabled()) {
    float p = axis == 0 ? g->preferredWidth() : g->preferredHeight();
    if (p >= 0.0f) return p;
  }
  Vector2 s = rect.size();
  return axis == 0 ? s.x : s.y;
}

// A disabled element cannot opt its object out.
bool TakesPartInLayout(RectTransform& rect) {
  auto* e = rect.gameObject().GetComponent<LayoutElement>();
  return !(e && e->enabled() && e->ignoreLayout);
}

}  // namespace LayoutUtility

}  // namespace engine
