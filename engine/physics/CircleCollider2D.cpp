/*
 * Supplies Collider2D with one piece, a single vertex at the offset with the radius around it, and
 * calls ShapeChanged when the radius is set or read in.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("radius", m_radius);
  if (v.IsReading()) ShapeChanged();
}

void CircleCollider2D::SetRadius(float value) {
  // A negative value becomes 0, leaving a bare point.
  m_radius = std::max(value, 0.0f);
  ShapeChanged();
}

void CircleCollider2D::BuildLocalPieces(std::vector<ShapePiece>& out) const {
  ShapePiece disc;
  disc.count = 1;
  disc.vertices[0] = {offset().x, offset().y};
  disc.radius = m_radius;
  out.push_back(disc);
}

}  // namespace engine
