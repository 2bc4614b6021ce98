#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that fires onClick when the pointer is pressed and released on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }

  // Listeners called on every click.
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
