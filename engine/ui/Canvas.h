#pragma once

#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;
class RectTransform;

// A screen-space overlay: its rectangle covers the screen (divided by the scale factor) and it draws
// above the world. Canvases draw in ascending sorting order; a nested canvas draws with its parent
// unless it overrides the sorting.
class Canvas : public Behaviour {
 public:
  const char* TypeName() const override { return "Canvas"; }

  // Draw order between canvases; higher draws later (on top) and is hit first.
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order);
  // A nested canvas that sorts on its own.
  bool overrideSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool value);
  // Screen pixels per canvas unit (a canvas scaler sets it each frame).
  float scaleFactor() const;
  void SetScaleFactor(float value) { m_scaleFactor = value > 0.0f ? value : 1.0f; }
  // Canvas units per sprite unit, for sprites' native sizes and slice borders.
  float referencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; }

  // A backdrop canvas: drawn before the world (the picture behind the levels) and never hit by presses,
  // which belong to the world drawn over it.
  bool behindWorld() const { return m_behindWorld; }
  void SetBehindWorld(bool value);

  // True when no canvas stands above this one.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself when it is a root).
  Canvas& rootCanvas() const;
  // True when this canvas is drawn and hit as its own layer (a root, or a nested canvas overriding).
  bool isSortingCanvas() const { return isRootCanvas() || m_overrideSorting; }
  // The canvas's rectangle.
  RectTransform& rectTransform() const;

  // Sizes a root canvas to the screen: scale, size and position so canvas corners meet screen corners.
  void FitToScreen(int screenWidth, int screenHeight);

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  // The UI system keeps the live canvases: it hears of each as soon as it is enabled or disabled.
  void LiveChanged(bool live) override;

 private:
  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  bool m_behindWorld = false;
  float m_scaleFactor = 1.0f;
  float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
