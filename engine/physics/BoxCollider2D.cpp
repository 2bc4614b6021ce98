/*
 * Supplies a rectangle as a single four-vertex shape piece centred on the collider's offset.
 * Reading fields or calling a setter ends in ShapeChanged, and BuildLocalPieces works out the
 * corners from the current size.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("size", m_size);
  v("edgeRadius", m_edgeRadius);
  if (v.IsReading()) ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 value) {
  m_size = value;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float value) {
  m_edgeRadius = std::max(value, 0.0f);
  ShapeChanged();
}

void BoxCollider2D::BuildLocalPieces(std::vector<ShapePiece>& out) const {
  // Absolute values keep the corners counter-clockwise for negative sizes: (2, -4) at offset zero
  // starts at (-1, -2).
  float hx = std::fabs(m_size.x) * 0.5f, hy = std::fabs(m_size.y) * 0.5f;
  Vector2 o = offset();
  ShapePiece box;
  box.count = 4;
  box.vertices[0] = {o.x - hx, o.y - hy};
  box.vertices[1] = {o.x + hx, o.y - hy};
  box.vertices[2] = {o.x + hx, o.y + hy};
  box.vertices[3] = {o.x - hx, o.y + hy};
  box.radius = m_edgeRadius;
  out.push_back(box);
}

}  // namespace engine
