/*
 * Holds RGBA pixels in an SDL surface and loads, reads, writes, samples and copies them. For a
 * PNG, Load normally takes just the size from the header, and the pixels are decoded when an
 * accessor first calls EnsureDecoded; other images are decoded at once. The accessors index texels
 * as y * width + x, so NewSurface and DecodeFile only hand out surfaces without row padding.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color32::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Takes ownership of the surface, which the destructor frees; a null surface gives a 0x0 texture.
Texture::Texture(SDL_Surface* surface, std::string sourcePath)
    : m_surface(surface),
      m_width(surface ? surface->w : 0),
      m_height(surface ? surface->h : 0),
      m_sourcePath(std::move(sourcePath)),
      m_name(m_sourcePath) {}

// Knows its size but has no pixels yet, so the file must still be readable when Decode runs.
Texture::Texture(int width, int height, std::string sourcePath)
    : m_surface(nullptr),
      m_decoded(false),
      m_width(width),
      m_height(height),
      m_sourcePath(std::move(sourcePath)),
      m_name(m_sourcePath) {}

Texture::~Texture() {
  if (backendRelease && backendHandle) backendRelease(backendHandle);
  if (m_surface) SDL_FreeSurface(m_surface);
}

// The caller owns the result, which starts as transparent black. Sizes below 1 are raised to 1,
// and nullptr is returned after the cause is logged.
SDL_Surface* Texture::NewSurface(int width, int height) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Could not allocate a " + std::to_string(width) + "x" + std::to_string(height) +
               " texture: " + SDL_GetError());
    return nullptr;
  }
  // The pixel accessors assume tightly packed rows.
  if (s->pitch != s->w * 4) {
    Log::Error("Texture rows are padded; CPU access needs packed RGBA rows");
    SDL_FreeSurface(s);
    return nullptr;
  }
  SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
  return s;
}

namespace {
// The size a PNG file declares in its header, read without decoding; false for anything else.
bool PngSize(const std::string& filePath, int& width, int& height) {
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Holds the 8-byte signature, a 4-byte chunk length, the IHDR tag, then width and height at
  // offsets 16 and 20.
  unsigned char head[24];
  FILE* f = std::fopen(filePath.c_str(), "rb");
  if (!f) return false;
  size_t got = std::fread(head, 1, sizeof head, f);
  // A file cut short after its header still fails here rather than at its first draw.
  bool longEnough = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) > 57;
  std::fclose(f);
  if (got != sizeof head || !longEnough || std::memcmp(head, SIGNATURE, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores numbers with the high byte first: 00 00 01 00 is 256.
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  uint32_t w = be32(16), h = be32(20);
  // A size outside these limits does not reject the file; it makes Load decode it straight away
  // and report what the decoder says.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& filePath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) {
    error = filePath + ": missing image file";
    return nullptr;
  }
  int width = 0, height = 0;
  // Only the header has been checked here, so damage further on shows up later as a log entry from
  // Decode, not through error.
  if (PngSize(filePath, width, height)) return std::shared_ptr<Texture>(new Texture(width, height, filePath));
  SDL_Surface* decoded = DecodeFile(filePath, error);
  if (!decoded) return nullptr;
  return std::shared_ptr<Texture>(new Texture(decoded, filePath));
}

void Texture::Decode() const {
  // Set before the work starts, so a file that fails is not decoded again on each access.
  m_decoded = true;
  std::string error;
  SDL_Surface* s = DecodeFile(m_sourcePath, error);
  // Callers may already have used the header's size, and the accessors check their ranges against
  // it, so a surface of another size would be indexed wrongly.
  if (s && (s->w != m_width || s->h != m_height)) {
    error = m_sourcePath + ": decoded size differs from the size in its header";
    SDL_FreeSurface(s);
    s = nullptr;
  }
  if (!s) {
    Log::Error(error);
    // A blank surface of the promised size keeps pixel access working after a failure; the pointer
    // stays null only if this allocation fails too.
    s = NewSurface(m_width, m_height);
  }
  m_surface = s;
}

SDL_Surface* Texture::DecodeFile(const std::string& filePath, std::string& error) {
  SDL_Surface* loaded = IMG_Load(filePath.c_str());
  if (!loaded) {
    error = filePath + ": unreadable image: " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = filePath + ": could not convert to RGBA: " + SDL_GetError();
    return nullptr;
  }
  if (converted->pitch != converted->w * 4) {
    SDL_Surface* packed = NewSurface(converted->w, converted->h);
    if (packed) {
      // With blending on, the blit would mix texels into the cleared surface and darken
      // translucent ones; this copies colour and alpha unchanged.
      SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(converted, nullptr, packed, nullptr);
    }
    SDL_FreeSurface(converted);
    if (!packed) {
      error = filePath + ": out of memory";
      return nullptr;
    }
    converted = packed;
  }
  return converted;
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
  SDL_Surface* s = NewSurface(width, height);
  if (!s) return nullptr;
  return std::shared_ptr<Texture>(new Texture(s, ""));
}

std::shared_ptr<Texture> Texture::CopyOf(const Texture& source) {
  auto copy = Create(source.width(), source.height());
  if (copy) copy->CopyPixelsFrom(source);
  return copy;
}

uint32_t* Texture::pixels() {
  EnsureDecoded();
  return m_surface ? static_cast<uint32_t*>(m_surface->pixels) : nullptr;
}

const uint32_t* Texture::pixels() const {
  EnsureDecoded();
  return m_surface ? static_cast<const uint32_t*>(m_surface->pixels) : nullptr;
}

Color32 Texture::GetPixel(int x, int y) const {
  EnsureDecoded();
  // Outside the image the result is a default Color32, and SetPixel ignores such writes.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_surface) return {};
  return Color32::Unpack(pixels()[static_cast<size_t>(y) * m_width + x]);
}

void Texture::SetPixel(int x, int y, Color32 c) {
  EnsureDecoded();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_surface) return;
  // Does not call MarkDirty, unlike CopyPixelsFrom, so a caller making many writes can mark the
  // texture once at the end.
  pixels()[static_cast<size_t>(y) * m_width + x] = c.Pack();
}

Color32 Texture::SampleNearest(float u, float v) const {
  EnsureDecoded();
  if (m_width == 0 || m_height == 0 || !m_surface) return {};
  // On a width of 4, u = 1.0 floors to 4 and is clamped to 3; negative values land on 0.
  int x = std::clamp(static_cast<int>(std::floor(u * m_width)), 0, m_width - 1);
  int y = std::clamp(static_cast<int>(std::floor(v * m_height)), 0, m_height - 1);
  return Color32::Unpack(pixels()[static_cast<size_t>(y) * m_width + x]);
}

bool Texture::CopyPixelsFrom(const Texture& source) {
  if (source.width() != m_width || source.height() != m_height) {
    Log::Error("Texture copy from '" + source.name() + "' (" + std::to_string(source.width()) + "x" +
               std::to_string(source.height()) + ") into '" + m_name + "' (" + std::to_string(m_width) + "x" +
               std::to_string(m_height) + "): sizes differ");
    return false;
  }
  // Both sides are decoded before the surfaces are tested, or a texture still waiting for its
  // first access would look as if it had no pixels.
  EnsureDecoded();
  source.EnsureDecoded();
  if (&source == this || !m_surface || !source.m_surface) return true;
  // One block copy is enough because equal sizes and unpadded rows give both textures the same
  // layout, at 4 bytes a texel.
  std::memcpy(pixels(), source.pixels(), static_cast<size_t>(m_width) * m_height * 4);
  MarkDirty();
  return true;
}

}  // namespace engine
