/*
 * Combines the colour factors into one draw colour, answers pointer hits and bumps a mesh version
 * whenever something the quads depend on changes. The setters return early on an equal value, so
 * writing the same colour each frame leaves the version, and the draw commands kept against it,
 * alone. Enabling or disabling marks the UI system dirty instead.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::SetColor(Color c) {
  if (c == m_color) return;
  m_color = c;
  MeshChanged();
}

void Graphic::SetAlpha(float a) {
  if (a == m_color.a) return;
  m_color.a = a;
  MeshChanged();
}

void Graphic::SetTint(Color c) {
  if (c == m_tint) return;
  m_tint = c;
  MeshChanged();
}

void Graphic::SetCrossFadeAlpha(float a) {
  if (a == m_crossFadeAlpha) return;
  m_crossFadeAlpha = a;
  MeshChanged();
}

Color Graphic::drawColor() const {
  return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
          m_color.a * m_tint.a * m_crossFadeAlpha};
}

RectTransform& Graphic::rectTransform() const {
  // Compares addresses on each call, so a replaced transform is noticed without any notification.
  if (!m_rect || static_cast<Transform*>(m_rect) != &gameObject().transform())
    m_rect = &RectTransform::Ensure(gameObject());
  return *m_rect;
}

Canvas* Graphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::PopulateMesh(UIMesh& mesh) {
  mesh.AddRect(nullptr, rectTransform().rect(), {0, 0}, {1, 1}, drawColor());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!rectTransform().ContainsScreenPoint(screenPoint)) return false;
  return !m_raycastFilter || m_raycastFilter(screenPoint);
}

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
}

void Graphic::OnEnable() {
  UISystem::Instance().MarkDirty();
}

void Graphic::OnDisable() {
  UISystem::Instance().MarkDirty();
}

void Graphic::Reflect(FieldVisitor& v) {
  v("color", m_color);
  // Reading writes m_color directly, past SetColor, so the version must move here; raycastTarget
  // shapes no quads.
  if (v.IsReading()) MeshChanged();
  v("raycastTarget", m_raycastTarget);
}

}  // namespace engine
