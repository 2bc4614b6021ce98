/*
 * Textures sit in a list ordered by last use, and a map holds iterators into that list, so a
 * lookup, promotion or eviction needs no scan.
 */
#include "engine/ui/TextTextureCache.h"

namespace engine {

TextTextureCache& TextTextureCache::Instance() {
  static TextTextureCache instance;
  return instance;
}

std::shared_ptr<Texture> TextTextureCache::Find(const std::string& key) {
  auto it = m_map.find(key);
  if (it == m_map.end()) return nullptr;
  // Splicing relinks the node without moving it, so the iterator kept in the map stays valid.
  m_order.splice(m_order.begin(), m_order, it->second);
  return it->second->second;
}

void TextTextureCache::Store(const std::string& key, std::shared_ptr<Texture> texture) {
  if (auto it = m_map.find(key); it != m_map.end()) {
    it->second->second = std::move(texture);
    m_order.splice(m_order.begin(), m_order, it->second);
    return;
  }
  m_order.emplace_front(key, std::move(texture));
  m_map[key] = m_order.begin();
  while (m_map.size() > CAPACITY) {
    m_map.erase(m_order.back().first);
    m_order.pop_back();
  }
}

void TextTextureCache::Clear() {
  m_map.clear();
  m_order.clear();
}

}  // namespace engine
