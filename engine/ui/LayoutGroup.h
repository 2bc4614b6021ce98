#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FieldVisitor;
class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;

  void Reflect(FieldVisitor& v);
};

// Arranges the active children of its rectangle (those not ignoring layout), in sibling order.
class LayoutGroup : public LayoutController {
 public:
  // Space kept free inside the edges.
  RectOffset padding;
  // Where the block of children sits when it is smaller or larger than the space inside the padding.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Size the arrangement needs, padding included (fitters and parent groups read it).
  virtual float preferredWidth() = 0;
  virtual float preferredHeight() = 0;

  void Reflect(FieldVisitor& v) override;

 protected:
  // The children taking part, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Pins a child to the top-left corner and places it pos units in from that edge along axis (0 x,
  // 1 y, measured downwards), optionally with a size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  // The rectangle this group arranges.
  RectTransform& rect() const;
};

}  // namespace engine
