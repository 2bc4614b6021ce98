/*
 * Three pixel passes run on the CPU, and Register hands them to Material under their shader names.
 * The wipe writes a mask whose alpha is the dirt left, the masked pass multiplies that alpha into
 * a sprite, and the shrink pass keeps the highest alpha of each block. Parameters come from the
 * material by property name. With a null source a pass leaves the target untouched; otherwise it
 * writes every target pixel and then marks the target dirty.
 */
#include "game/cleaning/CleaningShaders.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace neatly {

namespace {

using engine::Color32;
using engine::Material;
using engine::RenderTexture;
using engine::Texture;
using engine::Vector4;

// Squared distance from (px, py) to the segment a..b.
float SegmentDistanceSquared(float px, float py, float ax, float ay, float bx, float by) {
  // t is the nearest point's place along the segment, held to 0..1 so that the ends are round. For
  // a (0,0), b (10,0) and the point (13,4), t is 1 and the result is 9 + 16 = 25. A segment of no
  // length uses t = 0, which makes a click without movement a round dab.
  float dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float cx = ax + dx * t - px, cy = ay + dy * t - py;
  return cx * cx + cy * cy;
}

void WipePass(const Material& m, const Texture* src, RenderTexture& dst) {
  const int w = dst.width(), h = dst.height();
  if (!src) return;
  // Texels are copied as dirt (alpha into every channel) and only those under the stroke are thinned.
  const bool sameSize = src->width() == w && src->height() == h;
  uint32_t* out = dst.pixels();
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      Color32 c = sameSize ? Color32::Unpack(src->pixels()[y * w + x])
                           : src->SampleNearest((x + 0.5f) / w, (y + 0.5f) / h);
      out[y * w + x] = Color32(c.a, c.a, c.a, c.a).Pack();
    }

  const float strength = std::clamp(m.GetFloat("_WipeStrength", 1.0f), 0.0f, 1.0f);
  // The copy above has already rewritten the target, so this exit and the empty-rectangle one
  // below still mark it dirty.
  if (strength <= 0.0f) {
    dst.MarkDirty();
    return;
  }
  const float radius = std::max(m.GetFloat("_WipeSize", 1.0f), 0.0f) * 0.5f;
  const Vector4 a = m.GetVector("_WipeStart"), b = m.GetVector("_WipeEnd"), rect = m.GetVector("_TexRect");
  const float rw = rect.z - rect.x, rh = rect.w - rect.y;
  if (rw <= 0.0f || rh <= 0.0f) {
    dst.MarkDirty();
    return;
  }
  // Only texels inside the stroke's box can change; row 0 is the top of the texture, screen y grows up.
  auto col = [&](float sx) { return (sx - rect.x) / rw * w - 0.5f; };
  auto row = [&](float sy) { return (rect.w - sy) / rh * h - 0.5f; };
  // The cast drops the fraction, so one extra texel on each side keeps edge texels in the box; the
  // distance test decides exactly. With a rect 100 wide and w = 50, screen x 20 gives column 9.5.
  // A stroke beyond the texture leaves an empty range.
  int x0 = std::max(0, static_cast<int>(col(std::min(a.x, b.x) - radius)) - 1);
  int x1 = std::min(w - 1, static_cast<int>(col(std::max(a.x, b.x) + radius)) + 1);
  // The rows run against screen y, so the stroke's highest y gives the first row.
  int y0 = std::max(0, static_cast<int>(row(std::max(a.y, b.y) + radius)) - 1);
  int y1 = std::min(h - 1, static_cast<int>(row(std::min(a.y, b.y) - radius)) + 1);
  const float r2 = radius * radius;
  for (int y = y0; y <= y1; y++) {
    float sy = rect.w - (y + 0.5f) / h * rh;
    for (int x = x0; x <= x1; x++) {
      float sx = rect.x + (x + 0.5f) / w * rw;
      if (SegmentDistanceSquared(sx, sy, a.x, a.y, b.x, b.y) > r2) continue;
      Color32 c = Color32::Unpack(out[y * w + x]);
      // The fraction is dropped, so at strength 0.25 dirt of 200 becomes 150 and dirt of 1 becomes
      // 0, which lets repeated partial strokes reach zero.
      auto d = static_cast<uint8_t>(static_cast<float>(c.a) * (1.0f - strength));
      out[y * w + x] = Color32(d, d, d, d).Pack();
    }
  }
  dst.MarkDirty();
}

void SpriteMaskedPass(const Material& m, const Texture* src, RenderTexture& dst) {
  if (!src) return;
  std::shared_ptr<Texture> mask = m.GetTexture("_MaskTex");
  const int w = dst.width(), h = dst.height();
  if (src->width() == w && src->height() == h && (!mask || (mask->width() == w && mask->height() == h))) {
    // The usual case (mask made at the sprite's size) runs on the raw pixels: it redraws every frame a
    // wiper moves.
    const uint32_t* in = src->pixels();
    const uint32_t* m = mask ? mask->pixels() : nullptr;
    uint32_t* out = dst.pixels();
    for (int i = 0; i < w * h; i++) {
      Color32 c = Color32::Unpack(in[i]);
      // Integer scaling keeps the alpha unchanged under a mask of 255; 200 under 128 gives 100.
      if (m) c.a = static_cast<uint8_t>(c.a * Color32::Unpack(m[i]).a / 255);
      out[i] = c.Pack();
    }
    dst.MarkDirty();
    return;
  }
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      Color32 c = src->SampleNearest(u, v);
      if (mask) c.a = static_cast<uint8_t>(c.a * mask->SampleNearest(u, v).a / 255);
      dst.SetPixel(x, y, c);
    }
  dst.MarkDirty();
}

void DownSamplePass(const Material&, const Texture* src, RenderTexture& dst) {
  if (!src) return;
  const int w = dst.width(), h = dst.height(), sw = src->width(), sh = src->height();
  const uint32_t* in = src->pixels();
  for (int y = 0; y < h; y++) {
    // Block edges come from integer division, so neighbouring blocks meet without gaps: 10 source
    // rows into 4 give edges 0, 2, 5, 7, 10. The max makes a block at least one row high when the
    // target is larger than the source.
    int sy0 = y * sh / h, sy1 = std::max(sy0 + 1, (y + 1) * sh / h);
    for (int x = 0; x < w; x++) {
      int sx0 = x * sw / w, sx1 = std::max(sx0 + 1, (x + 1) * sw / w);
      // A maximum, unlike an average, cannot round a single faintly dirty texel down to zero.
      uint8_t most = 0;
      for (int sy = sy0; sy < sy1 && sy < sh; sy++)
        for (int sx = sx0; sx < sx1 && sx < sw; sx++)
          most = std::max(most, Color32::Unpack(in[sy * sw + sx]).a);
      dst.SetPixel(x, y, {most, 0, 0, 255});
    }
  }
  dst.MarkDirty();
}

}  // namespace

void CleaningShaders::Register() {
  // The static's initialiser runs on the first call only, and each pass is tried only after the
  // one before it returned true.
  static const bool registered = Material::RegisterPass(WIPE, 0, WipePass) &&
                                 Material::RegisterPass(SPRITE_MASKED, 0, SpriteMaskedPass) &&
                                 Material::RegisterPass(WIPE_DOWNSAMPLE, 0, DownSamplePass);
  (void)registered;
}

}  // namespace neatly
