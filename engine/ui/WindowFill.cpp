/*
 * Stretches the object's rectangle beyond its parent every frame to cover the window margins
 * around the screen area. The offsets are relative to the parent, so the parent must span the root
 * canvas for the edges to reach the window's.
 */
#include "engine/ui/WindowFill.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(WindowFill)

void WindowFill::LateUpdate() {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  Canvas& root = canvas->rootCanvas();
  // This frame's factor, not the last drawn one, so a resize is covered on its first frame.
  float s = root.scaleFactor();
  if (auto* scaler = root.gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    s = scaler->ComputeScaleFactor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  if (s <= 0.0f) return;
  // Margins are pixels divided by the scale into canvas units: drawableWidth 1000, columnX 300,
  // width 600 and scale 2 give left 150 and right 50.
  float left = static_cast<float>(Screen::columnX) / s;
  float right = static_cast<float>(Screen::drawableWidth - Screen::columnX - Screen::width) / s;
  float top = static_cast<float>(Screen::columnY) / s;
  float bottom = static_cast<float>(Screen::drawableHeight - Screen::columnY - Screen::height) / s;
  RectTransform& rt = RectTransform::Ensure(gameObject());
  Vector2 lo{-left, -bottom}, hi{right, top};
  if (!(rt.anchorMin() == Vector2::zero()) || !(rt.anchorMax() == Vector2::one()))
    rt.SetAnchors(Vector2::zero(), Vector2::one());
  // Offsets are written only when they differ, so a steady window causes no setter calls.
  if (!(rt.offsetMin() == lo)) rt.SetOffsetMin(lo);
  if (!(rt.offsetMax() == hi)) rt.SetOffsetMax(hi);
}

}  // namespace engine
