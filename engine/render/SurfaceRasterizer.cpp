/*
 * Fills rectangles and parallelograms in a 32-bit surface on the CPU. Both drawing methods clip to
 * the surface, pick point-sampled texels, tint them with Modulate and write them through Blend.
 * Texels usually come from ScaledCopy, which keeps resized regions in a map shared by all draws.
 * BeginFrame advances the counter that ages those copies, so it has to run once per frame for old
 * ones to be dropped.
 */
#include "engine/render/SurfaceRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

// ToArgb takes red from the lowest byte of the word, which holds only in this byte order.
static_assert(std::endian::native == std::endian::little,
              "the headless rasterizer reads RGBA32 texels as little-endian words");

namespace {
// A texel word (bytes r, g, b, a) as the surface's ARGB8888 word.
inline uint32_t ToArgb(uint32_t rgba) {
  // Alpha and green stay put while red and blue trade places: 0x80332211 becomes 0x80112233.
  return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

// x / 255 rounded, exact for 0 <= x <= 255 * 255; works on two 16-bit lanes at once.
inline uint32_t Div255Lanes(uint32_t x) {
  // The 128 added to each lane does the rounding, and adding x / 256 corrects the shift from 256
  // to 255: 25600 gives 100. A lane peaks at 65025 + 128 + 254 = 65407, so nothing carries into
  // the lane above.
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Blends one ARGB8888 source pixel (already modulated) over *out.
inline void Blend(uint32_t* out, uint32_t src) {
  uint32_t a = src >> 24;
  if (a == 0) return;
  if (a == 255) {
    *out = src;
    return;
  }
  uint32_t d = *out, inv = 255 - a;
  // The weights a and inv add up to 255, so each lane stays within 255 * 255, the limit for
  // Div255Lanes. Red and blue share one word with a free byte above each.
  uint32_t rb = Div255Lanes((src & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * inv);
  uint32_t g = Div255Lanes(((src >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * inv);
  // Coverage builds up: alpha 128 over alpha 128 gives 128 + 64 = 192.
  uint32_t da = a + Div255Lanes((d >> 24) * inv);
  *out = (da << 24) | rb | (g << 8);
}

// Multiplies an ARGB8888 pixel by a colour.
inline uint32_t Modulate(uint32_t argb, const SDL_Color& c) {
  // Channels go through one at a time, leaving the upper lane zero. A value of 200 under a tint of
  // 128 becomes 100.
  uint32_t a = Div255Lanes((argb >> 24) * c.a), r = Div255Lanes(((argb >> 16) & 0xFFu) * c.r);
  uint32_t g = Div255Lanes(((argb >> 8) & 0xFFu) * c.g), b = Div255Lanes((argb & 0xFFu) * c.b);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t* Row(SDL_Surface* s, int y) {
  // Steps by pitch, which is in bytes, because surface rows may be padded beyond w * 4.
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// Sets area to the part of the surface that may be drawn; false means the clip leaves nothing.
bool ClipArea(SDL_Surface* s, const SDL_Rect* clip, SDL_Rect& area) {
  area = {0, 0, s->w, s->h};
  return !clip || SDL_IntersectRect(&area, clip, &area);
}
}  // namespace

// Mixes in the same fields that operator== compares. A field added to the key belongs here too, or
// keys differing only in it will collide.
size_t SurfaceRasterizer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<const void*>()(k.texture) ^ (k.version * 0x9E3779B97F4A7C15ull);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = (h ^ static_cast<size_t>(v)) * 1099511628211ull;
  return h;
}

void SurfaceRasterizer::BeginFrame() {
  m_frame++;
  // Copies of sizes no longer drawn (a finished scale tween, a redrawn texture) leave after a second.
  constexpr uint64_t KEEP_FRAMES = 60;
  constexpr size_t BUDGET_BYTES = 64u << 20;
  for (auto it = m_scaled.begin(); it != m_scaled.end();) {
    // At frame 100, a copy last used in frame 39 goes on age alone. One from frame 98 goes only
    // while the total is over budget, and one from frame 99 stays even then, since it is probably
    // about to be drawn again.
    bool stale = m_frame - it->second.lastUsed > KEEP_FRAMES ||
                 (m_scaledBytes > BUDGET_BYTES && it->second.lastUsed + 1 < m_frame);
    if (stale) {
      // Must mirror the amount ScaledCopy added, or the running total drifts and the budget test
      // misfires.
      m_scaledBytes -= it->second.pixels.size() * 4;
      it = m_scaled.erase(it);
    } else {
      ++it;
    }
  }
}

// The region must lie inside the texture, as nothing is clamped here. The returned reference
// survives later insertions, because unordered_map does not move its elements, but not the copy's
// removal in BeginFrame.
const SurfaceRasterizer::Scaled& SurfaceRasterizer::ScaledCopy(const Texture& texture, const SDL_Rect& src,
                                                               int dw, int dh) {
  ScaledKey key{&texture, texture.version(), src.x, src.y, src.w, src.h, dw, dh};
  auto [it, fresh] = m_scaled.try_emplace(key);
  Scaled& scaled = it->second;
  // Stamped before the early return, so a hit also renews the copy's age.
  scaled.lastUsed = m_frame;
  if (!fresh) return scaled;
  // Each destination pixel takes the texel under its centre.
  scaled.pixels.resize(static_cast<size_t>(dw) * dh);
  m_scaledBytes += scaled.pixels.size() * 4;
  std::vector<int> columns(static_cast<size_t>(dw));
  // Four texels onto two pixels pick offsets 1 and 3; two texels onto four pick 0, 0, 1, 1. The
  // 64-bit products keep large sizes from overflowing.
  for (int x = 0; x < dw; x++) columns[x] = src.x + static_cast<int>((2LL * x + 1) * src.w / (2LL * dw));
  const uint32_t* pixels = texture.pixels();
  for (int y = 0; y < dh; y++) {
    const uint32_t* row =
        pixels + static_cast<size_t>(src.y + (2LL * y + 1) * src.h / (2LL * dh)) * texture.width();
    uint32_t* out = scaled.pixels.data() + static_cast<size_t>(y) * dw;
    for (int x = 0; x < dw; x++) out[x] = ToArgb(row[columns[x]]);
  }
  return scaled;
}

void SurfaceRasterizer::Rectangle(const Texture* texture, SDL_Rect src, SDL_Rect dst, SDL_RendererFlip flip,
                                  SDL_Color color, const SDL_Rect* clip) {
  SDL_Rect area, visible;
  if (!ClipArea(m_surface, clip, area) || !SDL_IntersectRect(&area, &dst, &visible)) return;
  // The AND of the channels is 255 only when all four are, so opaque white skips the
  // multiplication.
  const bool tinted = (color.r & color.g & color.b & color.a) != 255;
  if (!texture || !texture->pixels()) {
    uint32_t solid =
        (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    for (int y = 0; y < visible.h; y++) {
      uint32_t* out = Row(m_surface, visible.y + y) + visible.x;
      for (int x = 0; x < visible.w; x++) Blend(out + x, solid);
    }
    return;
  }
  // The copy covers all of dst, including clipped parts, so a sprite sliding off the edge keeps
  // using one entry.
  const Scaled& scaled = ScaledCopy(*texture, src, dst.w, dst.h);
  const bool mirrorX = flip & SDL_FLIP_HORIZONTAL;
  for (int y = 0; y < visible.h; y++) {
    // Row and column are counted from dst's own corner and mirrored there, so clipping still shows
    // the right part: with height 10, row 0 reads row 9.
    int j = visible.y + y - dst.y;
    if (flip & SDL_FLIP_VERTICAL) j = dst.h - 1 - j;
    const uint32_t* row = scaled.pixels.data() + static_cast<size_t>(j) * dst.w;
    uint32_t* out = Row(m_surface, visible.y + y) + visible.x;
    int i0 = visible.x - dst.x;
    if (!mirrorX && !tinted) {
      const uint32_t* in = row + i0;
      for (int x = 0; x < visible.w; x++) Blend(out + x, in[x]);
      continue;
    }
    for (int x = 0; x < visible.w; x++) {
      int i = mirrorX ? dst.w - 1 - (i0 + x) : i0 + x;
      Blend(out + x, tinted ? Modulate(row[i], color) : row[i]);
    }
  }
}

bool SurfaceRasterizer::Parallelogram(const DrawCommand& command, SDL_Color color, const SDL_Rect* clip) {
  const auto& q = command.quad;
  // The tolerance is 0.001 for small values and grows with size: sums near 2000 may differ by 2.
  auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a)); };
  // Opposite corners sum alike in a parallelogram, in position and in texture coordinates.
  if (!near(q[0].position.x + q[2].position.x, q[1].position.x + q[3].position.x) ||
      !near(q[0].position.y + q[2].position.y, q[1].position.y + q[3].position.y) ||
      !near(q[0].uv.x + q[2].uv.x, q[1].uv.x + q[3].uv.x) ||
      !near(q[0].uv.y + q[2].uv.y, q[1].uv.y + q[3].uv.y))
    return false;
  SDL_Rect area;
  // True means the quad is dealt with, even when no pixel of it is visible.
  if (!ClipArea(m_surface, clip, area)) return true;
  // Pixel p maps to (s, t) in [0, 1)^2 through the inverse of p = q0 + s * e1 + t * e2.
  double e1x = q[1].position.x - q[0].position.x, e1y = q[1].position.y - q[0].position.y;
  double e2x = q[3].position.x - q[0].position.x, e2y = q[3].position.y - q[0].position.y;
  double det = e1x * e2y - e1y * e2x;
  // A quad squashed to a line has no inverse and no area to fill.
  if (std::fabs(det) < 1e-9) return true;
  // For edges (10, 0) and (0, 20) det is 200, so sx is 0.1 and ty is 0.05: ten pixels across or
  // twenty down run from 0 to 1.
  double sx = e2y / det, sy = -e2x / det, tx = -e1y / det, ty = e1x / det;
  float x0 = std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float x1 = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  float y0 = std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  float y1 = std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  int px0 = std::max(area.x, static_cast<int>(std::floor(x0))),
      px1 = std::min(area.x + area.w, static_cast<int>(std::ceil(x1)));
  int py0 = std::max(area.y, static_cast<int>(std::floor(y0))),
      py1 = std::min(area.y + area.h, static_cast<int>(std::ceil(y1)));
  if (px0 >= px1 || py0 >= py1) return true;

  const Texture* texture = command.texture.get();
  const uint32_t* pixels = texture ? texture->pixels() : nullptr;
  int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
  // Texels travelled in u and v along each edge; a negative value means the texture runs backwards
  // there.
  double du1 = (q[1].uv.x - q[0].uv.x) * tw, dv1 = (q[1].uv.y - q[0].uv.y) * th;
  double du2 = (q[3].uv.x - q[0].uv.x) * tw, dv2 = (q[3].uv.y - q[0].uv.y) * th;
  double u0 = q[0].uv.x * tw, v0 = q[0].uv.y * th;
  // Texels stay inside the region the quad shows, so neighbours on a sheet never bleed in.
  float umin = std::min({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x}) * tw;
  float umax = std::max({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x}) * tw;
  float vmin = std::min({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y}) * th;
  float vmax = std::max({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y}) * th;
  // Both ends are inclusive. On 64 texels, u from 0.25 to 0.5 spans 16 to 32 and allows texels 16
  // to 31.
  int tx0 = std::max(0, static_cast<int>(std::floor(umin))),
      tx1 = std::min(tw - 1, static_cast<int>(std::ceil(umax)) - 1);
  int ty0 = std::max(0, static_cast<int>(std::floor(vmin))),
      ty1 = std::min(th - 1, static_cast<int>(std::ceil(vmax)) - 1);
  const bool tinted = (color.r & color.g & color.b & color.a) != 255;
  uint32_t solid = (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
  // A sprite's texture axes run along the quad's edges: sample a copy scaled to the edge lengths, which
  // keeps reads close together. Other mappings sample the texture itself.
  const bool alongEdges = pixels && std::fabs(du2) < 1e-6 && std::fabs(dv1) < 1e-6;
  const Scaled* scaled = nullptr;
  int cw = 0, ch = 0;
  if (alongEdges) {
    // Edge lengths barely change as a sprite turns, unlike its bounding box, so a spinning sprite
    // can keep reusing one copy.
    cw = std::max(1, static_cast<int>(std::lround(std::sqrt(e1x * e1x + e1y * e1y))));
    ch = std::max(1, static_cast<int>(std::lround(std::sqrt(e2x * e2x + e2y * e2y))));
    SDL_Rect region{tx0, ty0, tx1 - tx0 + 1, ty1 - ty0 + 1};
    if (region.w > 0 && region.h > 0) scaled = &ScaledCopy(*texture, region, cw, ch);
  }
  // The copy is stored unmirrored, so a backwards texture is handled by reversing the column or
  // row at lookup.
  const bool mirrorU = du1 < 0, mirrorV = dv2 < 0;

  for (int y = py0; y < py1; y++) {
    double ry = y + 0.5 - q[0].position.y;
    // s and t along the row are linear in x: s = s0 + sx * (x + 0.5 - q0.x); solve for the span where
    // both lie in [0, 1), widened by a pixel and checked exactly per pixel.
    double s0 = sy * ry, t0 = ty * ry;
    double lo = px0, hi = px1;
    for (auto [c0, k] : {std::pair{s0, sx}, std::pair{t0, tx}}) {
      // With almost no slope the value is constant along the row: it either rules out the whole
      // row or sets no limit, and dividing by it would blow up.
      if (std::fabs(k) < 1e-12) {
        if (c0 < 0 || c0 >= 1) lo = hi;
        continue;
      }
      // With c0 = 0, k = 0.1 and q0.x = 5, the span is 4.5 to 14.5, widened to 3.5 and 15.5. A
      // negative slope yields the ends in reverse, hence the swap.
      double a = (0 - c0) / k + q[0].position.x - 0.5, b = (1 - c0) / k + q[0].position.x - 0.5;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a - 1);
      hi = std::min(hi, b + 1);
    }
    if (lo >= hi) continue;
    uint32_t* out = Row(m_surface, y);
    int xa = std::max(px0, static_cast<int>(std::floor(lo))),
        xb = std::min(px1, static_cast<int>(std::ceil(hi)));
    double rx = xa + 0.5 - q[0].position.x;
    double s = s0 + sx * rx, t = t0 + tx * rx;
    for (int x = xa; x < xb; x++, s += sx, t += tx) {
      // A centre exactly on the far edge is left out, so a neighbour starting there does not blend
      // over the same pixel. The loop header still advances s and t on a skip.
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      uint32_t argb = solid;
      if (scaled) {
        // With cw = 8, an s of 0.3 reads column 2, or column 5 when mirrored.
        int c = std::min(cw - 1, static_cast<int>(s * cw)), r = std::min(ch - 1, static_cast<int>(t * ch));
        if (mirrorU) c = cw - 1 - c;
        if (mirrorV) r = ch - 1 - r;
        argb = scaled->pixels[static_cast<size_t>(r) * cw + c];
        if (tinted) argb = Modulate(argb, color);
      } else if (pixels) {
        int u = std::clamp(static_cast<int>(std::floor(u0 + s * du1 + t * du2)), tx0, tx1);
        int v = std::clamp(static_cast<int>(std::floor(v0 + s * dv1 + t * dv2)), ty0, ty1);
        argb = ToArgb(pixels[static_cast<size_t>(v) * tw + u]);
        if (tinted) argb = Modulate(argb, color);
      }
      Blend(out + x, argb);
    }
  }
  return true;
}

}  // namespace engine
