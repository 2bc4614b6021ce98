#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// One 8-bit RGBA pixel, laid out in memory as the texture stores it (r, g, b, a bytes).
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Rounds each component of a [0, 1] colour to 0..255.
  static Color32 From(Color c);
  // The colour with components in [0, 1].
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // The pixel as the 32-bit word a texture's pixels() holds.
  uint32_t Pack() const {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  // The pixel of a 32-bit word from pixels().
  static Color32 Unpack(uint32_t word) {
    uint8_t bytes[4];
    std::memcpy(bytes, &word, sizeof word);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
  }
  bool operator==(const Color32& o) const = default;
};
static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");

// Pixels in memory (32-bit RGBA, SDL_PIXELFORMAT_RGBA32), mirrored to the screen back end on demand.
// CPU render targets (dirt masks) write the pixels and call MarkDirty so the back end re-uploads them.
// Row 0 is the top of the image.
class Texture {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG; nullptr with a message naming the file when it is missing or unreadable. A PNG's size
  // comes from its header at once and its pixels are decoded the first time they are needed, so pictures
  // that are never shown (hints, off-screen level tiles) cost no decoding at start.
  static std::shared_ptr<Texture> Load(const std::string& filePath, std::string& error);
  // A new texture of the given size, filled with transparent black.
  static std::shared_ptr<Texture> Create(int width, int height);
  // A new texture holding a copy of source's pixels (same size).
  static std::shared_ptr<Texture> CopyOf(const Texture& source);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Row-major RGBA pixels, width() * height() of them.
  uint32_t* pixels();
  const uint32_t* pixels() const;
  SDL_Surface* surface() const {
    EnsureDecoded();
    return m_surface;
  }
  // False while a loaded file's pixels wait for their first use.
  bool decoded() const { return m_decoded; }
  // Call after changing pixels; the back end re-uploads when the version moves.
  void MarkDirty() { m_version++; }
  uint64_t version() const { return m_version; }
  // Where the file came from ("" for created textures).
  const std::string& sourcePath() const { return m_sourcePath; }
  // A label for logs ("Cleanable buffer A"); the file path for loaded textures.
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // The pixel at (x, y), row 0 at the top; transparent black outside the texture.
  Color32 GetPixel(int x, int y) const;
  // Writes one pixel (ignored outside the texture); call MarkDirty when done.
  void SetPixel(int x, int y, Color32 c);
  // The nearest pixel to (u, v) in [0, 1], v = 0 at the top; clamped at the edges (point filtering).
  Color32 SampleNearest(float u, float v) const;
  // Copies source's pixels; false with the reason logged when the sizes differ.
  bool CopyPixelsFrom(const Texture& source);

  // Back-end cache slot (the SDL renderer keeps its GPU copy here).
  void* backendHandle = nullptr;
  uint64_t backendVersion = 0;
  void (*backendRelease)(void*) = nullptr;

 protected:
  // Takes ownership of an RGBA32 surface.
  Texture(SDL_Surface* surface, std::string sourcePath);
  // A file whose pixels are decoded on first use.
  Texture(int width, int height, std::string sourcePath);
  // A blank RGBA32 surface of that size (nullptr when SDL cannot allocate it).
  static SDL_Surface* NewSurface(int width, int height);

 private:
  // Decodes a deferred file; a file that turns out unreadable logs its name and reads as transparent.
  void EnsureDecoded() const {
    if (!m_decoded) Decode();
  }
  void Decode() const;
  // The file's pixels as packed RGBA32 rows, or null with the reason in error.
  static SDL_Surface* DecodeFile(const std::string& filePath, std::string& error);

  mutable SDL_Surface* m_surface;
  mutable bool m_decoded = true;
  int m_width;
  int m_height;
  uint64_t m_version = 1;
  std::string m_sourcePath;
  std::string m_name;
};

}  // namespace engine
