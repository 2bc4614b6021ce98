/*
 * Fills, scales and reads back a texture's pixels on the CPU. Each drawing method writes the
 * 32-bit pixel words and then marks the texture dirty, which moves the version the back end
 * compares before it uploads again.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(SDL_Surface* surface, std::string name) : Texture(surface, "") {
  SetName(std::move(name));
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  // Empty sizes are refused here, so the scaling in Blit never divides by zero.
  if (width <= 0 || height <= 0) {
    Log::Error("Render texture '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
               " is empty");
    return nullptr;
  }
  SDL_Surface* s = NewSurface(width, height);
  if (!s) return nullptr;
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<RenderTexture>(new RenderTexture(s, std::move(name)));
}

void RenderTexture::Clear(Color color) {
  uint32_t word = Color32::From(color).Pack();
  uint32_t* p = pixels();
  if (p) std::fill(p, p + static_cast<size_t>(width()) * height(), word);
  MarkDirty();
}

void RenderTexture::Blit(const Texture& source) {
  // Equal sizes need no scaling, so the pixels are copied straight across.
  if (source.width() == width() && source.height() == height()) {
    CopyPixelsFrom(source);
    return;
  }
  uint32_t* out = pixels();
  const uint32_t* in = source.pixels();
  if (!out || !in) return;
  // Texel centres map to the nearest source texel: the same answer SampleNearest gives.
  for (int y = 0; y < height(); y++) {
    // Scaling 2 rows up to 4 gives 0.25, 0.75, 1.25 and 1.75, so the source rows are 0, 0, 1, 1.
    // The min keeps float rounding from stepping past the last row.
    int sy = std::min(source.height() - 1, static_cast<int>((y + 0.5f) * source.height() / height()));
    for (int x = 0; x < width(); x++) {
      int sx = std::min(source.width() - 1, static_cast<int>((x + 0.5f) * source.width() / width()));
      out[static_cast<size_t>(y) * width() + x] = in[static_cast<size_t>(sy) * source.width() + sx];
    }
  }
  MarkDirty();
}

bool RenderTexture::Blit(const Texture* source, const Material& material, int pass) {
  const Material::Pass* fn = Material::FindPass(material.shader(), pass);
  if (!fn) {
    Log::Error("Blit into '" + name() + "' with material '" + material.name() + "': shader '" +
               material.shader() + "' has no pass " + std::to_string(pass));
    return false;
  }
  (*fn)(material, source, *this);
  // The pass may have written pixels directly, so the version moves here whatever the pass did
  // itself.
  MarkDirty();
  return true;
}

// The result holds width times height entries even when there are no pixels to read.
std::vector<Color32> RenderTexture::ReadPixels() const {
  std::vector<Color32> out(static_cast<size_t>(width()) * height());
  const uint32_t* p = pixels();
  if (p)
    for (size_t i = 0; i < out.size(); i++) out[i] = Color32::Unpack(p[i]);
  return out;
}

}  // namespace engine
