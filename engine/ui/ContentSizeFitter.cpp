/*
 * Sets the rectangle's width, height or both to the preferred size that LayoutUtility reports,
 * leaving unconstrained axes untouched.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::SetLayout() {
  RectTransform& rt = RectTransform::Ensure(gameObject());
  if (horizontalFit == FitMode::PreferredSize)
    rt.SetSizeWithCurrentAnchors(0, LayoutUtility::PreferredSize(rt, 0));
  // Height comes second so that a preferred height depending on the width is measured against the
  // new width.
  if (verticalFit == FitMode::PreferredSize)
    rt.SetSizeWithCurrentAnchors(1, LayoutUtility::PreferredSize(rt, 1));
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

}  // namespace engine
