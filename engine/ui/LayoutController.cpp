/*
 * Keeps a layout component registered with the UI system for as long as it is enabled.
 */
#include "engine/ui/LayoutController.h"

#include "engine/ui/UISystem.h"

namespace engine {

void LayoutController::OnEnable() {
  UISystem::Instance().Register(*this);
}

void LayoutController::OnDisable() {
  UISystem::Instance().Unregister(*this);
}

}  // namespace engine
