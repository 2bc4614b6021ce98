#pragma once

#include "engine/assets/EnumField.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class FieldVisitor;

// Resizes its rectangle to the preferred size of its content (a layout group or a text), per axis.
class ContentSizeFitter : public LayoutController {
 public:
  const char* TypeName() const override { return "ContentSizeFitter"; }

  // Whether an axis follows the content.
  enum class FitMode { Unconstrained, PreferredSize };
  // Per axis: follow the content or leave the size alone.
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  bool SizesSelf() const override { return true; }
  void SetLayout() override;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::ContentSizeFitter::FitMode> {
  using M = engine::ContentSizeFitter::FitMode;
  static constexpr EnumEntry<M> ENTRIES[] = {{M::Unconstrained, "Unconstrained"},
                                             {M::PreferredSize, "PreferredSize"}};
};
