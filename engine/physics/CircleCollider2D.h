#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc around the offset; under a non-uniform scale the larger axis scale sets its radius.
class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }
  // Authored fields: the collider's, then radius.
  void Reflect(FieldVisitor& v) override;

  // Radius before scaling.
  float radius() const { return m_radius; }
  void SetRadius(float value);

 protected:
  void BuildLocalPieces(std::vector<ShapePiece>& out) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
