#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Rasterised text lines by font, size, colour and string, so a label is rendered once and counters that
// change every frame do not pile up: the least recently used lines go first past the capacity.
class TextTextureCache {
 public:
  static constexpr size_t CAPACITY = 512;

  // The one cache.
  static TextTextureCache& Instance();

  // The cached texture for key, or nullptr.
  std::shared_ptr<Texture> Find(const std::string& key);
  // Stores a texture under key.
  void Store(const std::string& key, std::shared_ptr<Texture> texture);
  // Number of cached lines.
  size_t size() const { return m_map.size(); }
  // Forgets every line.
  void Clear();

 private:
  TextTextureCache() = default;
  using Entry = std::pair<std::string, std::shared_ptr<Texture>>;
  std::list<Entry> m_order;
  std::unordered_map<std::string, std::list<Entry>::iterator> m_map;
};

}  // namespace engine
