/*
 * Passes a pointer click on to the onClick listeners, unless the button is inactive, disabled or
 * not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
