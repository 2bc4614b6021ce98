#pragma once

#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;
class RectTransform;

// Overrides the size layout groups and fitters see for its object, or takes it out of layouts.
class LayoutElement : public Behaviour {
 public:
  const char* TypeName() const override { return "LayoutElement"; }

  // Left where it is by layout groups.
  bool ignoreLayout = false;
  // Preferred size in canvas units; negative means "ask the content".
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;

  void Reflect(FieldVisitor& v) override;
};

// Sizes that layouts read from a rectangle's components.
namespace LayoutUtility {
// Preferred size along an axis (0 x, 1 y): a layout element's, else a layout group's, else the
// graphic's, else the current size.
float PreferredSize(RectTransform& rect, int axis);
// True when a layout group should place this child.
bool TakesPartInLayout(RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
