#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
// What a renderer or group sorts by among its siblings, apart from its creation.
struct SortKey {
  int layerValue = 0;
  int order = 0;
  float distance = 0.0f;
  bool operator==(const SortKey&) const = default;
};

template <typename T>
SortKey KeyOf(const T& item, float cameraZ) {
  return {SortingLayer::GetLayerValueFromID(item.sortingLayerID()), item.sortingOrder(),
          item.transform().position().z - cameraZ};
}

struct Node {
  int layerValue = 0;
  int order = 0;
  float distance = 0.0f;
  uint64_t creation = 0;
  Renderer2D* renderer = nullptr;
  std::vector<int> children;
};

bool DrawsBefore(const Node& a, const Node& b) {
  if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
  if (a.order != b.order) return a.order < b.order;
  if (a.distance != b.distance) return a.distance > b.distance;
  return a.creation < b.creation;
}

SortingGroup* NearestGroup(const Transform* from) {
  for (const Transform* t = from; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* g = ComponentCast<SortingGroup>(c.get()))
        if (!g->IsDestroying() && g->isActiveAndEnabled()) return g;
  return nullptr;
}

class Builder {
 public:
  explicit Builder(float cameraZ) : m_cameraZ(cameraZ) { m_nodes.emplace_back(); }

  void AddRenderer(Renderer2D* r) {
    Node n;
    SortKey key = KeyOf(*r, m_cameraZ);
    n.layerValue = key.layerValue;
    n.order = key.order;
    n.distance = key.distance;
    n.creation = r->GetInstanceID();
    n.renderer = r;
    int parent = GroupNode(NearestGroup(&r->transform()));
    m_nodes.push_back(n);
    m_nodes[parent].children.push_back(static_cast<int>(m_nodes.size() - 1));
  }

  std::vector<Renderer2D*> Flatten() {
    std::vector<Renderer2D*> out;
    Walk(0, out);
    return out;
  }

  // The groups that took part, with the keys they sorted by.
  std::vector<std::pair<const SortingGroup*, SortKey>> GroupKeys() const {
    std::vector<std::pair<const SortingGroup*, SortKey>> out;
    for (const auto& [g, index] : m_groups) {
      const Node& n = m_nodes[index];
      out.push_back({g, {n.layerValue, n.order, n.distance}});
    }
    return out;
  }

 private:
  // The node of a group (0, the root, for none), made with its own place under its enclosing group.
  int GroupNode(SortingGroup* g) {
    if (!g) return 0;
    auto it = m_groups.find(g);
    if (it != m_groups.end()) return it->second;
    Transform* above = g->transform().parent();
    int parent = GroupNode(above ? NearestGroup(above) : nullptr);
    Node n;
    SortKey key = KeyOf(*g, m_cameraZ);
    n.layerValue = key.layerValue;
    n.order = key.order;
    n.distance = key.distance;
    n.creation = g->GetInstanceID();
    m_nodes.push_back(n);
    int index = static_cast<int>(m_nodes.size() - 1);
    m_nodes[parent].children.push_back(index);
    m_groups.emplace(g, index);
    return index;
  }

  void Walk(int index, std::vector<Renderer2D*>& out) {
    if (m_nodes[index].renderer) out.push_back(m_nodes[index].renderer);
    std::vector<int> children = m_nodes[index].children;
    std::stable_sort(children.begin(), children.end(),
                     [this](int a, int b) { return DrawsBefore(m_nodes[a], m_nodes[b]); });
    for (int c : children) Walk(c, out);
  }

  float m_cameraZ;
  std::vector<Node> m_nodes;
  std::unordered_map<const SortingGroup*, int> m_groups;
};

// The last frame's order with everything it came from. A resting world keeps its renderers, hierarchy,
// layers, orders and depths from frame to frame; it is then drawn in the same order without sorting again.
struct Retained {
  const Scene* scene = nullptr;
  uint64_t cameraId = 0;
  float cameraZ = 0.0f;
  uint64_t hierarchy = 0;
  std::vector<Renderer2D*> live;
  std::vector<SortKey> keys;
  // Groups are looked at only while the hierarchy is unchanged: destroying or disabling one moves it.
  std::vector<std::pair<const SortingGroup*, SortKey>> groups;
  std::vector<Renderer2D*> order;
  bool valid = false;
};

Retained& Last() {
  static Retained retained;
  return retained;
}

bool StillHolds(const Retained& r, const Scene& scene, uint64_t cameraId, float cameraZ,
                const std::vector<Renderer2D*>& live) {
  // Live renderers of the same objects (a new one at a freed one's address also moves the hierarchy).
  if (!r.valid || r.scene != &scene || r.cameraId != cameraId || r.cameraZ != cameraZ ||
      r.hierarchy != GameObject::hierarchyVersion() || r.live != live)
    return false;
  for (size_t i = 0; i < live.size(); i++)
    if (!(KeyOf(*live[i], cameraZ) == r.keys[i])) return false;
  for (const auto& [g, key] : r.groups)
    if (!(KeyOf(*g, cameraZ) == key)) return false;
  return true;
}
}  // namespace

std::vector<Renderer2D*> DrawOrder::Collect(const Scene& scene, const Camera* camera) {
  std::vector<Renderer2D*> live = Renderer2D::Live().In(scene);
  float cameraZ = camera ? camera->transform().position().z : 0.0f;
  uint64_t cameraId = camera ? camera->GetInstanceID() : 0;
  Retained& r = Last();
  if (StillHolds(r, scene, cameraId, cameraZ, live)) return r.order;
  Builder builder(cameraZ);
  for (Renderer2D* renderer : live) builder.AddRenderer(renderer);
  r.order = builder.Flatten();
  r.groups = builder.GroupKeys();
  r.keys.clear();
  for (Renderer2D* renderer : live) r.keys.push_back(KeyOf(*renderer, cameraZ));
  r.live = std::move(live);
  r.scene = &scene;
  r.cameraId = cameraId;
  r.cameraZ = cameraZ;
  r.hierarchy = GameObject::hierarchyVersion();
  r.valid = true;
  return r.order;
}

std::vector<Renderer2D*> DrawOrder::Sort(const std::vector<Renderer2D*>& renderers, const Camera* camera) {
  Builder builder(camera ? camera->transform().position().z : 0.0f);
  for (Renderer2D* r : renderers) builder.AddRenderer(r);
  return builder.Flatten();
}

SortingGroup* DrawOrder::GroupOf(const Renderer2D& renderer) {
  return NearestGroup(&renderer.transform());
}

}  // namespace engine
