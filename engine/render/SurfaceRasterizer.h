#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Draws quads straight into an ARGB8888 surface for the headless back end: point-sampled textures,
// colour modulation and straight-alpha blending (dst = src * a + dst * (1 - a)), the same every run.
// SDL's software renderer blends the same way but many times slower (about 9 ns a pixel for a scaled
// rectangle, over 20 for a triangle), which a full frame of sprites cannot afford.
class SurfaceRasterizer {
 public:
  explicit SurfaceRasterizer(SDL_Surface* surface) : m_surface(surface) {}

  // Starts a frame: drops scaled copies that went unused for a while.
  void BeginFrame();

  // Copies src (texels) of texture (nullptr: solid colour) onto dst (pixels), mirrored as flip says.
  void Rectangle(const Texture* texture, SDL_Rect src, SDL_Rect dst, SDL_RendererFlip flip, SDL_Color color,
                 const SDL_Rect* clip);
  // Draws a quad whose corners form a parallelogram (a sprite turned, scaled or skewed) with one colour;
  // false, drawing nothing, for any other quad.
  bool Parallelogram(const DrawCommand& command, SDL_Color color, const SDL_Rect* clip);

 private:
  // A texture region scaled to one on-screen size, in surface pixel order: sprites keep their size from
  // frame to frame, so each frame reads small packed copies instead of striding through big textures.
  struct ScaledKey {
    const Texture* texture;
    uint64_t version;
    int sx, sy, sw, sh, dw, dh;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    std::vector<uint32_t> pixels;
    uint64_t lastUsed = 0;
  };
  const Scaled& ScaledCopy(const Texture& texture, const SDL_Rect& src, int dw, int dh);

  SDL_Surface* m_surface;
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> m_scaled;
  size_t m_scaledBytes = 0;
  uint64_t m_frame = 0;
};

}  // namespace engine
