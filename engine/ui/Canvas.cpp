/*
 * Holds the sorting and scale settings of a canvas, tells the UI system when they change and fits
 * the canvas rectangle to the screen. The sorting setters mark the system dirty only on a real
 * change. Scale factor and pixels per unit are read from the root canvas, so a nested canvas
 * reports its root's values and not its own. LiveChanged adds the canvas to the UI system and
 * removes it again.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Canvas)

void Canvas::SetSortingOrder(int order) {
  if (order == m_sortingOrder) return;
  m_sortingOrder = order;
  UISystem::Instance().MarkDirty();
}

void Canvas::SetOverrideSorting(bool value) {
  if (value == m_overrideSorting) return;
  m_overrideSorting = value;
  UISystem::Instance().MarkDirty();
}

void Canvas::SetBehindWorld(bool value) {
  if (value == m_behindWorld) return;
  m_behindWorld = value;
  UISystem::Instance().MarkDirty();
}

float Canvas::scaleFactor() const {
  return rootCanvas().m_scaleFactor;
}

float Canvas::referencePixelsPerUnit() const {
  return rootCanvas().m_referencePixelsPerUnit;
}

bool Canvas::isRootCanvas() const {
  // The search begins at the parent, as starting on this object would find this canvas itself.
  Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() const {
  Canvas* root = nullptr;
  // The walk goes on to the top and keeps the last match, giving the outermost active canvas, or
  // this one if there is none above.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>())
      if (c->gameObject().activeInHierarchy()) root = c;
  return root ? *root : *const_cast<Canvas*>(this);
}

RectTransform& Canvas::rectTransform() const {
  return RectTransform::Ensure(gameObject());
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  RectTransform& rt = rectTransform();
  float s = m_scaleFactor;
  // At scale 2 a 1920 by 1080 screen gives a size of 960 by 540, which the local scale set below
  // brings back to full pixels.
  Vector2 size{static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
  // Writing only what changed keeps the children's cached matrices valid from frame to frame.
  if (!(rt.anchorMin() == Vector2::zero()) || !(rt.anchorMax() == Vector2::zero()))
    rt.SetAnchors(Vector2::zero(), Vector2::zero());
  if (!(rt.pivot() == Vector2{0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  Vector3 scale{s, s, 1.0f};
  if (!(rt.localScale() == scale)) rt.SetLocalScale(scale);
  if (!(rt.localRotation() == Quaternion::identity())) rt.SetLocalRotation(Quaternion::identity());
  // With the pivot in the middle, this position makes the rectangle span from 0 to the screen
  // size.
  Vector3 centre{screenWidth * 0.5f, screenHeight * 0.5f, 0.0f};
  if (!(rt.position() == centre)) rt.SetPosition(centre);
}

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
}

void Canvas::LiveChanged(bool live) {
  if (live)
    UISystem::Instance().Register(*this);
  else
    UISystem::Instance().Unregister(*this);
}

void Canvas::Reflect(FieldVisitor& v) {
  // Read into copies, because the setters compare against the old members and would skip MarkDirty
  // if those had already been overwritten.
  int order = m_sortingOrder;
  bool overriding = m_overrideSorting;
  v("sortingOrder", order);
  v("overrideSorting", overriding);
  v("behindWorld", m_behindWorld);
  v("scaleFactor", m_scaleFactor);
  v("referencePixelsPerUnit", m_referencePixelsPerUnit);
  if (v.IsReading()) {
    SetSortingOrder(order);
    SetOverrideSorting(overriding);
    SetScaleFactor(m_scaleFactor);
  }
}

}  // namespace engine
