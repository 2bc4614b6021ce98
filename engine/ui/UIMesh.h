#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One quad of a user-interface element in its rectangle's local space (y up). Corners go top-left,
// top-right, bottom-right, bottom-left of the image; texture coordinates have their origin top-left.
// Two corners may coincide (a triangle, as radial fills need).
struct UIQuad {
  std::shared_ptr<Texture> texture;
  std::array<Vector2, 4> position;
  std::array<Vector2, 4> uv;
  Color color = Color::white();
};

// The quads one element draws this frame, plus what they need to know about their canvas.
class UIMesh {
 public:
  // Canvas pixels per canvas unit (text rasterises at this size to stay crisp).
  float scaleFactor = 1.0f;
  // Canvas units per sprite unit: sprites of this many pixels per unit show at native size.
  float referencePixelsPerUnit = 100.0f;

  // Adds a quad.
  void Add(UIQuad quad) { m_quads.push_back(std::move(quad)); }
  // Adds an axis-aligned quad covering a local rectangle with a texture region (uv origin top-left).
  void AddRect(const std::shared_ptr<Texture>& texture, const Rect& local, Vector2 uvTopLeft,
               Vector2 uvBottomRight, Color color = Color::white()) {
    m_quads.push_back({texture,
                       {Vector2{local.xMin(), local.yMax()}, Vector2{local.xMax(), local.yMax()},
                        Vector2{local.xMax(), local.yMin()}, Vector2{local.xMin(), local.yMin()}},
                       {uvTopLeft, Vector2{uvBottomRight.x, uvTopLeft.y}, uvBottomRight,
                        Vector2{uvTopLeft.x, uvBottomRight.y}},
                       color});
  }
  const std::vector<UIQuad>& quads() const { return m_quads; }
  // Drops the quads, keeping the canvas settings.
  void Clear() { m_quads.clear(); }

 private:
  std::vector<UIQuad> m_quads;
};

}  // namespace engine
