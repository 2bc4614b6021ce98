#pragma once

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

// How a canvas scaler picks the scale factor.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// With ScaleWithScreenSize: how the reference resolution meets a screen of another aspect.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor each frame so a layout authored for the reference resolution fits the
// screen, and its reference pixels per unit.
class CanvasScaler : public Behaviour {
 public:
  const char* TypeName() const override { return "CanvasScaler"; }

  // Constant pixel size, or scaled from the reference resolution.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // The screen size the layout was authored for.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // How the reference meets another aspect.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, between blends them (in log space).
  float matchWidthOrHeight = 0.0f;
  // The factor used with ConstantPixelSize.
  float scaleFactor = 1.0f;
  // Sprites of this many pixels per unit show one sprite pixel per canvas unit.
  float referencePixelsPerUnit = 100.0f;

  // The scale factor for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Writes the factor and reference pixels per unit into the canvas on this object.
  void Apply(float screenWidth, float screenHeight);

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::ScaleMode> {
  static constexpr EnumEntry<engine::ScaleMode> ENTRIES[] = {
      {engine::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {engine::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
template <>
struct engine::EnumTraits<engine::ScreenMatchMode> {
  static constexpr EnumEntry<engine::ScreenMatchMode> ENTRIES[] = {
      {engine::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {engine::ScreenMatchMode::Expand, "Expand"},
      {engine::ScreenMatchMode::Shrink, "Shrink"}};
};
