// Helpers: the scene graph, tags, layers and components.
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Helpers.h"

namespace neatly {

namespace {

// Walks depth first and lists a child before its own descendants. The parent itself is not tested.
void CollectTagged(const engine::Transform* parent, const std::string& tag,
                   std::vector<engine::Transform*>& out) {
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject().CompareTag(tag)) out.push_back(child);
    CollectTagged(child, tag, out);
  }
}

// Visits the tree in the same order as CollectTagged and stops at the first match, so it finds
// what would be the first entry of that list.
engine::GameObject* FirstTagged(const engine::Transform* parent, const std::string& tag) {
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    if (engine::GameObject* found = FirstTagged(child, tag)) return found;
  }
  return nullptr;
}

void SetLayerOnTree(engine::Transform& t, int layer) {
  t.gameObject().SetLayer(layer);
  for (engine::Transform* child : t.children()) SetLayerOnTree(*child, layer);
}

}  // namespace

bool Helpers::IsAncestor(const engine::Transform* descendant, const engine::Transform* ancestor) {
  return descendant && ancestor && descendant->IsChildOf(ancestor);
}

// The search begins at the parent, so the object's own tag never matches. Null is returned when
// the root is passed without a match.
engine::GameObject* Helpers::FindParentWithTag(const engine::GameObject* child, const std::string& tag) {
  if (!child) return nullptr;
  for (engine::Transform* t = child->transform().parent(); t; t = t->parent())
    if (t->gameObject().CompareTag(tag)) return &t->gameObject();
  return nullptr;
}

engine::GameObject* Helpers::FindChildWithTag(const engine::GameObject* parent, const std::string& tag) {
  return parent ? FirstTagged(&parent->transform(), tag) : nullptr;
}

std::vector<engine::Transform*> Helpers::FindChildrenWithTag(const engine::Transform* parent,
                                                             const std::string& tag) {
  std::vector<engine::Transform*> out;
  if (parent) CollectTagged(parent, tag, out);
  return out;
}

// The second flip undoes the first, so the component ends in the state it began in. Anything that
// is not a Behaviour, null included, is left alone.
void Helpers::ToggleEnabled(engine::Component* component) {
  auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
  if (!behaviour) return;
  // Passing through the opposite state fires OnDisable/OnEnable (or the reverse) on the way.
  behaviour->SetEnabled(!behaviour->enabled());
  behaviour->SetEnabled(!behaviour->enabled());
}

// The name is resolved once, before the walk, so an unknown layer logs an error and leaves the
// whole tree unchanged.
void Helpers::SetLayerRecursively(engine::GameObject* obj, const std::string& newLayerName) {
  if (!obj) return;
  int layer = engine::Layers::NameToLayer(newLayerName);
  if (layer < 0) {
    engine::Log::Error("Helpers.SetLayerRecursively: no layer named '" + newLayerName + "' for '" +
                       obj->GetName() + "'");
    return;
  }
  SetLayerOnTree(obj->transform(), layer);
}

void Helpers::DestroyContextual(engine::Object* obj) {
  if (!obj) return;
  // The engine has no edit mode: the game always runs, so destruction is always the deferred kind.
  engine::GameObject* go = dynamic_cast<engine::GameObject*>(obj);
  // A transform stands for its whole scene object here. Without this step it would reach the
  // component branch and be destroyed as a mere component.
  if (auto* t = dynamic_cast<engine::Transform*>(obj)) go = &t->gameObject();
  if (go) {
    // Destruction is deferred, so the object is detached first. Otherwise it would still turn up
    // among its old parent's children, for example in a tag search, until the engine removes it.
    go->transform().SetParent(nullptr, false);
    engine::Destroy(go);
  } else if (auto* component = dynamic_cast<engine::Component*>(obj)) {
    engine::Destroy(component);
  }
}

}  // namespace neatly
