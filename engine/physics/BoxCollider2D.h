#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle around the offset, optionally with rounded corners that grow it by edgeRadius.
class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }
  // Authored fields: the collider's, then size and edgeRadius.
  void Reflect(FieldVisitor& v) override;

  // Width and height before scaling.
  Vector2 size() const { return m_size; }
  void SetSize(Vector2 value);
  // Rounding of the corners; the box grows by it on every side.
  float edgeRadius() const { return m_edgeRadius; }
  void SetEdgeRadius(float value);

 protected:
  void BuildLocalPieces(std::vector<ShapePiece>& out) const override;

 private:
  Vector2 m_size = Vector2::one();
  float m_edgeRadius = 0.0f;
};

}  // namespace engine
