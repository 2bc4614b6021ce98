// Helpers: placing UI rectangles by their edges.
#include "engine/ui/RectTransform.h"
#include "game/core/Helpers.h"

namespace neatly {

// offsetMax is measured from the upper right anchor with y pointing up, so an inset from the top
// is stored negated: 10 becomes y = -10. SetRight negates for the same reason.
void Helpers::SetTop(engine::RectTransform& rect, float top) {
  engine::Vector2 m = rect.offsetMax();
  rect.SetOffsetMax({m.x, -top});
}

void Helpers::SetRight(engine::RectTransform& rect, float right) {
  engine::Vector2 m = rect.offsetMax();
  rect.SetOffsetMax({-right, m.y});
}

void Helpers::SetBottom(engine::RectTransform& rect, float bottom) {
  engine::Vector2 m = rect.offsetMin();
  rect.SetOffsetMin({m.x, bottom});
}

void Helpers::SetLeft(engine::RectTransform& rect, float left) {
  engine::Vector2 m = rect.offsetMin();
  rect.SetOffsetMin({left, m.y});
}

// Each setter rereads the offset and replaces one component, so the four calls do not overwrite
// each other.
void Helpers::SetRect(engine::RectTransform& rect, float top, float right, float bottom, float left) {
  SetTop(rect, top);
  SetRight(rect, right);
  SetBottom(rect, bottom);
  SetLeft(rect, left);
}

}  // namespace neatly
