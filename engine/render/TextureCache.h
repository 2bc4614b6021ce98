#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Loaded image files by path, so every sprite of one PNG shares one texture (and one GPU copy).
class TextureCache {
 public:
  // The texture of a PNG file, loaded on first use; nullptr with a message naming the file on failure
  // (failures are not cached, so a file added later loads).
  static std::shared_ptr<Texture> Get(const std::string& filePath, std::string& error);
  // Forgets every cached texture (textures still in use stay alive with their users).
  static void Clear();
  // Number of cached textures.
  static size_t Count();
};

}  // namespace engine
