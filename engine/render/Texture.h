#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// Pixels in memory (32-bit RGBA, SDL_PIXELFORMAT_RGBA32), mirrored to the screen back end on demand.
// CPU render targets (dirt masks) write the pixels and call MarkDirty so the back end re-uploads them.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG; nullptr with a message naming the file when it is missing or unreadable.
  static std::shared_ptr<Texture> Load(const std::string& filePath, std::string& error);
  // A new texture of the given size, filled with transparent black.
  static std::shared_ptr<Texture> Create(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Row-major RGBA pixels, width() * height() of them.
  uint32_t* pixels();
  const uint32_t* pixels() const;
  SDL_Surface* surface() const { return m_surface; }
  // Call after changing pixels; the back end re-uploads when the version moves.
  void MarkDirty() { m_version++; }
  uint64_t version() const { return m_version; }
  // Where the file came from ("" for created textures).
  const std::string& sourcePath() const { return m_sourcePath; }

  // Back-end cache slot (the SDL renderer keeps its GPU copy here).
  void* backendHandle = nullptr;
  uint64_t backendVersion = 0;
  void (*backendRelease)(void*) = nullptr;

 private:
  Texture(SDL_Surface* surface, std::string sourcePath);
  SDL_Surface* m_surface;
  int m_width;
  int m_height;
  uint64_t m_version = 1;
  std::string m_sourcePath;
};

}  // namespace engine
