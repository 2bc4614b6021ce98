/*
 * Turns a renderer's quads into clipped draw commands for one camera and one frame. The
 * constructor reduces the camera to six affine coefficients, which ToPixels uses, and splits the
 * masks into pieces that don't overlap. AddQuad then copies a quad once for each visible
 * rectangle, changing only its clip.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

bool IntersectRect(const Rect& a, const Rect& b, Rect& out) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that only share an edge count as apart, and out is left untouched in that case.
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// With a = {0,0,10,10} and b = {4,4,2,2} this gives {0,0,10,4}, {0,6,10,4}, {0,4,4,2} and
// {6,4,4,2}. An a fully inside b gives an empty list.
std::vector<Rect> SubtractRect(const Rect& a, const Rect& b) {
  Rect cut;
  if (!IntersectRect(a, b, cut)) return {a};
  std::vector<Rect> out;
  // Full-width bands above and below the cut, then the parts left and right of it.
  if (cut.yMin() > a.yMin()) out.push_back({a.x, a.y, a.width, cut.yMin() - a.yMin()});
  if (cut.yMax() < a.yMax()) out.push_back({a.x, cut.yMax(), a.width, a.yMax() - cut.yMax()});
  if (cut.xMin() > a.xMin()) out.push_back({a.x, cut.y, cut.xMin() - a.xMin(), cut.height});
  if (cut.xMax() < a.xMax()) out.push_back({cut.xMax(), cut.y, a.xMax() - cut.xMax(), cut.height});
  return out;
}

RenderContext::RenderContext(DrawList& list, const Camera& camera, std::vector<Rect> masks)
    : m_list(list), m_camera(camera), m_masks(std::move(masks)) {
  // The camera is orthographic, so world x, y map to pixels affinely: sample the map at three points.
  Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
  Vector3 ex = camera.WorldToScreenPoint({1, 0, 0});
  Vector3 ey = camera.WorldToScreenPoint({0, 1, 0});
  float h = static_cast<float>(camera.pixelHeight());
  m_ax = ex.x - o.x;
  m_bx = ey.x - o.x;
  m_cx = o.x;
  // The camera's y grows upward and the draw list's grows downward, so the y terms are negated and
  // the origin is measured from the top.
  m_ay = -(ex.y - o.y);
  m_by = -(ey.y - o.y);
  m_cy = h - o.y;
  for (const Rect& m : m_masks) {
    // Each mask adds only what earlier masks don't cover. Otherwise a translucent quad would blend
    // twice where two masks overlap.
    std::vector<Rect> fresh{m};
    for (const Rect& piece : m_maskPieces) {
      std::vector<Rect> next;
      for (const Rect& f : fresh)
        for (const Rect& r : SubtractRect(f, piece)) next.push_back(r);
      fresh.swap(next);
    }
    m_maskPieces.insert(m_maskPieces.end(), fresh.begin(), fresh.end());
  }
}

void RenderContext::AddQuad(DrawCommand command, SpriteMaskInteraction interaction) {
  if (interaction == SpriteMaskInteraction::None) {
    m_list.Add(std::move(command));
    return;
  }
  float x0 = command.quad[0].position.x, x1 = x0, y0 = command.quad[0].position.y, y1 = y0;
  for (const DrawVertex& v : command.quad) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  Rect box{x0, y0, x1 - x0, y1 - y0};
  // The command's own clip still holds: the mask pieces are cut from what is left of it, and an
  // empty overlap drops the quad.
  if (command.clip) {
    Rect inside;
    if (!IntersectRect(box, command.clipRect, inside)) return;
    box = inside;
  }
  std::vector<Rect> pieces;
  if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
    for (const Rect& m : m_maskPieces) {
      Rect r;
      if (IntersectRect(box, m, r)) pieces.push_back(r);
    }
  } else {
    pieces.push_back(box);
    for (const Rect& m : m_masks) {
      std::vector<Rect> next;
      for (const Rect& p : pieces)
        for (const Rect& r : SubtractRect(p, m)) next.push_back(r);
      pieces.swap(next);
    }
  }
  for (const Rect& p : pieces) {
    DrawCommand piece = command;
    piece.clip = true;
    piece.clipRect = p;
    m_list.Add(std::move(piece));
  }
}

}  // namespace engine
