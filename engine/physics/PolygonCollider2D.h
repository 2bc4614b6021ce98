#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more outlines (paths), each a simple polygon of any winding, convex or not; every path is cut
// into convex pieces for the physics engine.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const char* TypeName() const override { return "PolygonCollider2D"; }
  // Authored fields: the collider's, then paths (a list of lists of [x, y]).
  void Reflect(FieldVisitor& v) override;

  // Number of outlines.
  int pathCount() const { return static_cast<int>(m_paths.size()); }
  // The points of one outline (empty for an index out of range).
  std::vector<Vector2> GetPath(int index) const;
  // Replaces one outline, growing the list when index is past its end.
  void SetPath(int index, std::vector<Vector2> points);
  // Sets the number of outlines (new ones start empty).
  void SetPathCount(int count);
  // The first outline.
  std::vector<Vector2> points() const { return GetPath(0); }
  // Makes points the only outline.
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildLocalPieces(std::vector<ShapePiece>& out) const override;

 private:
  std::vector<std::vector<Vector2>> m_paths;
};

}  // namespace engine
