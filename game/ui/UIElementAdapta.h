#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace neatly {

// Fits pieces of a layout authored for 9:16 to the screen's aspect: scales some, moves others.
class UIElementAdapta : public engine::Behaviour {
 public:
  // Scaled by the aspect factor.
  std::vector<engine::Ref<engine::Transform>> scaleTrans;
  // Their anchored positions are multiplied by the aspect factor.
  std::vector<engine::Ref<engine::RectTransform>> PosTrans;

  const char* TypeName() const override { return "UIElementAdapta"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Scales scaleTrans and moves PosTrans by the aspect factor.
  void UIAdaptation();

 protected:
  void Start() override { UIAdaptation(); }
};

}  // namespace neatly
