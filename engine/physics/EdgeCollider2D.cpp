/*
 * Turns a list of points into two-vertex pieces for Collider2D, one per pair of neighbours, and
 * calls ShapeChanged when points or radius are set or read in.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(EdgeCollider2D)

EdgeCollider2D::EdgeCollider2D() : m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("points", m_points);
  v("edgeRadius", m_edgeRadius);
  if (v.IsReading()) ShapeChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  m_points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float value) {
  m_edgeRadius = std::max(value, 0.0f);
  ShapeChanged();
}

void EdgeCollider2D::BuildLocalPieces(std::vector<ShapePiece>& out) const {
  // Without a segment nothing is appended and the shape stays empty. LocalPieces caches that
  // result too, so the error is logged again only after the shape changes.
  if (m_points.size() < 2) {
    Log::Error("EdgeCollider2D on '" + gameObject().GetName() + "': needs at least 2 points, has " +
               std::to_string(m_points.size()));
    return;
  }
  Vector2 o = offset();
  // Four points give three segments; the last is not joined to the first.
  for (size_t i = 0; i + 1 < m_points.size(); i++) {
    ShapePiece segment;
    segment.count = 2;
    segment.vertices[0] = {m_points[i].x + o.x, m_points[i].y + o.y};
    segment.vertices[1] = {m_points[i + 1].x + o.x, m_points[i + 1].y + o.y};
    segment.radius = m_edgeRadius;
    out.push_back(segment);
  }
}

}  // namespace engine
