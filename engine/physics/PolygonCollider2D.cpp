/*
 * Holds polygon outlines and turns them into the convex pieces that become physics fixtures. Edits
 * to the paths end in ShapeChanged, and BuildLocalPieces cuts each path on its own and shifts the
 * result by the collider's offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(PolygonCollider2D)

PolygonCollider2D::PolygonCollider2D() {
  // A unit-wide pentagon until the outline is authored.
  std::vector<Vector2> pentagon;
  for (int i = 0; i < 5; i++) {
    // Corners lie 0.5 from the centre, counter-clockwise from the top: i = 0 gives (0, 0.5), and
    // each next one is 72 degrees further.
    float a = Mathf::PI * 0.5f + i * 2.0f * Mathf::PI / 5.0f;
    pentagon.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  m_paths.push_back(pentagon);
}

void PolygonCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("paths", m_paths);
  if (v.IsReading()) ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return m_paths[index];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) return;
  // Paths skipped over stay empty; they give no pieces, but BuildLocalPieces logs an error for
  // each.
  if (index >= pathCount()) m_paths.resize(index + 1);
  m_paths[index] = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
  m_paths.resize(count < 0 ? 0 : count);
  ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  m_paths.assign(1, std::move(points));
  ShapeChanged();
}

void PolygonCollider2D::BuildLocalPieces(std::vector<ShapePiece>& out) const {
  Vector2 o = offset();
  for (size_t i = 0; i < m_paths.size(); i++) {
    std::string problem;
    // Each piece ends up as one b2PolygonShape, hence its vertex limit. A reported problem does
    // not stop the loop, so the hull of a crossing path is still used.
    auto pieces = DecomposeConvex(m_paths[i], b2_maxPolygonVertices, problem);
    if (!problem.empty())
      Log::Error("PolygonCollider2D on '" + gameObject().GetName() + "': path " + std::to_string(i) + " " +
                 problem);
    for (const auto& poly : pieces) {
      ShapePiece piece;
      piece.count = static_cast<int>(poly.size());
      for (int k = 0; k < piece.count; k++) piece.vertices[k] = {poly[k].x + o.x, poly[k].y + o.y};
      out.push_back(piece);
    }
  }
}

}  // namespace engine
