/*
 * Keeps one process-wide map from file path to shared texture; a hit skips loading, and a miss
 * stores the result only when it is non-null.
 */
#include "engine/render/TextureCache.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Texture>>& Cache() {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<Texture> TextureCache::Get(const std::string& filePath, std::string& error) {
  auto& cache = Cache();
  // Matches the exact string, so two spellings of one path load two textures.
  auto it = cache.find(filePath);
  if (it != cache.end()) return it->second;
  auto texture = Texture::Load(filePath, error);
  if (texture) cache.emplace(filePath, texture);
  return texture;
}

void TextureCache::Clear() {
  Cache().clear();
}

size_t TextureCache::Count() {
  return Cache().size();
}

}  // namespace engine
