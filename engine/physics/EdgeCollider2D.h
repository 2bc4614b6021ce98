#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through its points (both sides solid), optionally thickened by edgeRadius.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const char* TypeName() const override { return "EdgeCollider2D"; }
  // Authored fields: the collider's, then points and edgeRadius.
  void Reflect(FieldVisitor& v) override;

  // The line's points before scaling (at least two for a shape).
  const std::vector<Vector2>& points() const { return m_points; }
  void SetPoints(std::vector<Vector2> points);
  // Number of segments.
  int edgeCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }
  // Thickness on each side of the line.
  float edgeRadius() const { return m_edgeRadius; }
  void SetEdgeRadius(float value);

 protected:
  void BuildLocalPieces(std::vector<ShapePiece>& out) const override;

 private:
  std::vector<Vector2> m_points;
  float m_edgeRadius = 0.0f;
};

}  // namespace engine
