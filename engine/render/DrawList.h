#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One corner of a drawn quad: position in screen pixels (origin top-left, y down), texture coordinate in
// [0, 1] (origin top-left), and the colour that multiplies the texture.
struct DrawVertex {
  Vector2 position;
  Vector2 uv;
  Color color = Color::white();
};

// A textured (or, without texture, solid) quad, corners in the order top-left, top-right, bottom-right,
// bottom-left of the source image; an optional clip rectangle in screen pixels (origin top-left).
struct DrawCommand {
  std::shared_ptr<Texture> texture;
  std::array<DrawVertex, 4> quad;
  bool clip = false;
  Rect clipRect;
};

// Everything one frame draws, in order: the world's sprites sorted, then the canvases above them.
class DrawList {
 public:
  void Clear() { m_commands.clear(); }
  void Add(DrawCommand command) { m_commands.push_back(std::move(command)); }
  const std::vector<DrawCommand>& commands() const { return m_commands; }
  size_t size() const { return m_commands.size(); }
  // Moves every quad and clip rectangle by d pixels (a frame laid out in a column placed in its window).
  void Offset(Vector2 d) {
    for (DrawCommand& c : m_commands) {
      for (DrawVertex& v : c.quad) v.position = {v.position.x + d.x, v.position.y + d.y};
      if (c.clip) c.clipRect = {c.clipRect.x + d.x, c.clipRect.y + d.y, c.clipRect.width, c.clipRect.height};
    }
  }

 private:
  std::vector<DrawCommand> m_commands;
};

}  // namespace engine
