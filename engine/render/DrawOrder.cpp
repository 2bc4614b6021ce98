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
    n.layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
    n.order = r->sortingOrder();
    n.distance = r->transform().position().z - m_cameraZ;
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

 private:
  // The node of a group (0, the root, for none), made with its own place under its enclosing group.
  int GroupNode(SortingGroup* g) {
    if (!g) return 0;
    auto it = m_groups.find(g);
    if (it != m_groups.end()) return it->second;
    Transform* above = g->transform().parent();
    int parent = GroupNode(above ? NearestGroup(above) : nullptr);
    Node n;
    n.layerValue = SortingLayer::GetLayerValueFromID(g->sortingLayerID());
    n.order = g->sortingOrder();
    n.distance = g->transform().position().z - m_cameraZ;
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
}  // namespace

std::vector<Renderer2D*> DrawOrder::Collect(const Scene& scene, const Camera* camera) {
  return Sort(Renderer2D::Live().In(scene), camera);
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
