/*
 * Applies BasePanel's aspect factor to two lists of transforms when the component starts.
 */
#include "game/ui/UIElementAdapta.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BasePanel.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(UIElementAdapta)

void UIElementAdapta::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("scaleTrans", scaleTrans);
  v("PosTrans", PosTrans);
}

void UIElementAdapta::UIAdaptation() {
  float k = BasePanel::AdaptationFactor();
  for (auto& t : scaleTrans)
    if (t) t->SetLocalScale({k, k, 1.0f});
  // Positions are multiplied in place, so a second run compounds: at 0.8, 100 becomes 80, then 64.
  // Scales are set outright.
  for (auto& t : PosTrans)
    if (t) t->SetAnchoredPosition(t->anchoredPosition() * k);
}

}  // namespace neatly
