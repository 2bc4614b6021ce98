/*
 * Turns the screen size into a scale factor by comparing it with the reference resolution, and
 * Apply hands the result to the canvas on the same object, doing nothing without one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  // Sizes of zero or less would divide by zero or break the logarithm below, so they fall back to
  // the fixed factor, or 1.
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // A 2160x1920 screen against 1080x1920 gives wr 2 and hr 1: Expand takes 1, so the whole
  // reference fits, and Shrink takes 2.
  float wr = screenWidth / referenceResolution.x;
  float hr = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
      return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space makes halfway between "twice as wide" and "half as tall" come out at 1.
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With wr 2, hr 0.5 and match 0.5 the logs 1 and -1 blend to 0, giving 1; a plain average would
  // give 1.25.
  float logScale = std::log2(wr) + (std::log2(hr) - std::log2(wr)) * match;
  return std::exp2(logScale);
}

void CanvasScaler::Apply(float screenWidth, float screenHeight) {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas) return;
  canvas->SetScaleFactor(ComputeScaleFactor(screenWidth, screenHeight));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::Reflect(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode);
  v("referenceResolution", referenceResolution);
  v("screenMatchMode", screenMatchMode);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
  v("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
