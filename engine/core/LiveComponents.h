#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene;

// The components of one kind that are enabled on active objects, kept as they are enabled and disabled
// (from Component::LiveChanged) so that a frame visits only what is live instead of scanning every
// object. They stay in the order a walk over the scene's objects finds them: object creation order, then
// the order on the object; code that used to scan sees the same order.
template <typename T>
class LiveComponents {
 public:
  void Add(T* c) {
    auto at = std::lower_bound(m_items.begin(), m_items.end(), c, ScanOrder);
    if (at != m_items.end() && *at == c) return;
    m_items.insert(at, c);
  }
  void Remove(T* c) {
    auto at = std::lower_bound(m_items.begin(), m_items.end(), c, ScanOrder);
    if (at != m_items.end() && *at == c)
      m_items.erase(at);
    else
      std::erase(m_items, c);
  }
  // Every live one, of every scene.
  const std::vector<T*>& all() const { return m_items; }
  size_t size() const { return m_items.size(); }
  // The live ones of one scene whose objects are still there (not queued for destruction).
  std::vector<T*> In(const Scene& scene) const {
    std::vector<T*> out;
    out.reserve(m_items.size());
    for (T* c : m_items)
      if (&c->gameObject().scene() == &scene && !c->IsDestroying() && c->isActiveAndEnabled())
        out.push_back(c);
    return out;
  }

 private:
  static bool ScanOrder(const T* a, const T* b) {
    uint64_t ga = a->gameObject().GetInstanceID(), gb = b->gameObject().GetInstanceID();
    return ga != gb ? ga < gb : a->attachSequence() < b->attachSequence();
  }
  std::vector<T*> m_items;
};

}  // namespace engine
