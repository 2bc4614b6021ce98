#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace neatly {

// The room behind the levels: draws the selected background skin across the camera's view, behind every
// level, and nothing (the camera's own colour) while no background is selected.
class GameBackground : public engine::Behaviour {
 public:
  // The renderer it draws with (the one on its object when unset).
  engine::Ref<engine::SpriteRenderer> backgroundRenderer;

  const char* TypeName() const override { return "GameBackground"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the stored selection now.
  void Refresh();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  int32_t m_shownId = -2;
  // The world box the picture was last fitted to.
  engine::Bounds m_shownView;
};

}  // namespace neatly
