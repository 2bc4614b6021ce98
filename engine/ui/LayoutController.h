#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that sizes or arranges rectangles once a frame, after the canvases fit the screen:
// size fitters run deepest first, then arranging groups from the top down.
class LayoutController : public Behaviour {
 public:
  // True for components that size their own rectangle (fitters) rather than arrange children.
  virtual bool SizesSelf() const { return false; }
  // Applies the layout now.
  virtual void SetLayout() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
