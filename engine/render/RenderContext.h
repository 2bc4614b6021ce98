#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

class Camera;

// What a renderer needs to draw itself: the frame's draw list, the camera's world-to-pixel mapping and
// the screen rectangles of this frame's sprite masks.
class RenderContext {
 public:
  // A context drawing through camera into list; masks are screen rectangles (pixels, origin top-left).
  RenderContext(DrawList& list, const Camera& camera, std::vector<Rect> masks);

  // The camera drawing this frame.
  const Camera& camera() const { return m_camera; }
  // The frame's draw list.
  DrawList& list() { return m_list; }
  // Screen rectangles (pixels, origin top-left) of the active sprite masks.
  const std::vector<Rect>& masks() const { return m_masks; }
  // A world point in draw-list pixels (origin top-left, y down).
  Vector2 ToPixels(Vector3 world) const {
    return {m_ax * world.x + m_bx * world.y + m_cx, m_ay * world.x + m_by * world.y + m_cy};
  }
  // Appends a quad, clipped as interaction asks: inside the masks, outside them, or as it is.
  void AddQuad(DrawCommand command, SpriteMaskInteraction interaction);

 private:
  DrawList& m_list;
  const Camera& m_camera;
  std::vector<Rect> m_masks;
  // Disjoint pieces of the union of masks, for inside-mask clipping.
  std::vector<Rect> m_maskPieces;
  float m_ax, m_bx, m_cx, m_ay, m_by, m_cy;
};

// Pieces of a minus b: up to four disjoint rectangles (pixels, origin top-left).
std::vector<Rect> SubtractRect(const Rect& a, const Rect& b);
// The overlap of two rectangles; false when they do not overlap.
bool IntersectRect(const Rect& a, const Rect& b, Rect& out);

}  // namespace engine
