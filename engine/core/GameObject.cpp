/*
 * Keeps a scene node's components in line with its activity and its place in the hierarchy.
 * Changing the active flag moves the shared hierarchy version, which outdates every cached
 * activity answer, and PropagateActivity then wakes, enables or disables components down the
 * subtree. While the scene is constructing, neither attaching nor activating wakes anything from
 * here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene) {
  m_name = std::move(name);
  m_transform = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return Scene::Current().CreateObject(name, parent);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject '" + m_name + "': layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  m_layer = layer;
  m_transform->hasChanged = true;
  if (m_transform->watcher) m_transform->watcher->OnTransformChanged();
}

bool GameObject::activeInHierarchy() const {
  // Every change of an active flag or a parent moves the hierarchy version; until then the walk up
  // the ancestors gives the same answer.
  if (m_activeCheckedAt == s_hierarchyVersion) return m_activeCached;
  bool active = true;
  for (const Transform* t = m_transform.get(); t && active; t = t->parent())
    if (!t->gameObject().m_activeSelf) active = false;
  m_activeCached = active;
  m_activeCheckedAt = s_hierarchyVersion;
  return active;
}

void GameObject::SetActive(bool value) {
  if (m_activeSelf == value) return;
  m_activeSelf = value;
  // Has to precede PropagateActivity, whose activeInHierarchy call would otherwise return the
  // answer cached before the flag changed.
  HierarchyChanged();
  if (!m_scene->IsConstructing() && !m_destroying) PropagateActivity();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->m_gameObject = this;
  raw->m_sequence = m_scene->m_nextSequence++;
  m_components.push_back(std::move(component));
  // A null remembered for this type would otherwise keep hiding the new component from
  // GetComponent.
  ForgetLookups();
  if (!m_scene->IsConstructing() && activeInHierarchy()) {
    m_scene->Awaken(raw);
    raw->RefreshEnabledState();
  }
  return raw;
}

void GameObject::AdoptTransform(std::unique_ptr<Transform> t) {
  Transform* old = m_transform.get();
  HierarchyChanged();
  t->m_localPosition = old->m_localPosition;
  t->m_localRotation = old->m_localRotation;
  t->m_localScale = old->m_localScale;
  t->watcher = old->watcher;
  Transform* parent = old->m_parent;
  // Read before detaching, so that the new transform takes the same place among its siblings: one
  // at index 2 goes back in at index 2.
  int index = parent ? old->GetSiblingIndex() : 0;
  // A copy, because the old transform is destroyed, along with its list, once m_transform is
  // reassigned below.
  std::vector<Transform*> children = old->m_children;
  old->DetachFromParent();
  m_transform = std::move(t);
  if (parent) {
    parent->m_children.insert(parent->m_children.begin() + index, m_transform.get());
    m_transform->m_parent = parent;
  }
  for (Transform* c : children) {
    c->m_parent = m_transform.get();
    m_transform->m_children.push_back(c);
  }
  m_transform->MarkWorldDirty();
}

void GameObject::PropagateActivity() {
  bool active = activeInHierarchy();
  // Components may add components or children while waking; walk by index and re-read sizes.
  for (size_t i = 0; i < m_components.size(); i++) {
    Component* c = m_components[i].get();
    if (active && !c->m_awoken && !c->m_destroying) m_scene->Awaken(c);
    c->RefreshEnabledState();
    // Routines of an inactive object are stopped, not paused; nothing here restarts them on
    // reactivation.
    if (!active) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) m_scene->StopAllCoroutines(b);
    }
  }
  // Walks a copy, since a component waking in one child may change this list.
  std::vector<Transform*> children = m_transform->children();
  for (Transform* child : children) child->gameObject().PropagateActivity();
}

}  // namespace engine
