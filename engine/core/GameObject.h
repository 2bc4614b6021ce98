#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, tag, layer, active flag, a transform and an ordered list of components.
class GameObject : public Object {
 public:
  // Creates an object in the current scene, optionally under a parent; the scene owns it.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() const { return *m_transform; }
  Scene& scene() const { return *m_scene; }

  const std::string& tag() const { return m_tag; }
  void SetTag(std::string t) { m_tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return m_tag == t; }
  // Collision layer, 0..31.
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  // Its own active flag.
  bool activeSelf() const { return m_activeSelf; }
  // Active and every ancestor active.
  bool activeInHierarchy() const;
  // Changes the active flag; components below get Awake/OnEnable or OnDisable.
  void SetActive(bool value);

  // Kept alive when another scene is loaded (roots only).
  bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }
  void SetDontDestroyOnLoad(bool value) { m_dontDestroyOnLoad = value; }

  // Adds a component; on an active object it wakes and enables at once.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // Adds an already constructed component (the registry creates them by name).
  Component* AttachComponent(std::unique_ptr<Component> component);

  // Lookups are remembered per requested type until the component list changes: pointer and
  // sorting code asks the same objects for the same types many times a frame.
  template <typename T>
  T* GetComponent() const {
    const std::type_info* key = &typeid(T);
    for (const auto& [type, found] : m_lookups)
      if (type == key) return static_cast<T*>(found);
    T* result = nullptr;
    for (const auto& c : m_components)
      if (!c->m_destroying)
        if (auto* t = ComponentCast<T>(c.get())) {
          result = t;
          break;
        }
    m_lookups.emplace_back(key, result);
    return result;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (!c->m_destroying)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first over this object and its descendants; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_transform->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each ancestor.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    // An active object has only active ancestors; only below an inactive one is each step checked.
    bool allActive = includeInactive || activeInHierarchy();
    for (const GameObject* g = this; g;
         g = g->m_transform->parent() ? &g->m_transform->parent()->gameObject() : nullptr) {
      if (!allActive && !g->activeInHierarchy()) continue;
      if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g;
         g = g->m_transform->parent() ? &g->m_transform->parent()->gameObject() : nullptr) {
      if (!includeInactive && !g->activeInHierarchy()) continue;
      for (T* t : g->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // True once destruction is queued.
  bool IsDestroying() const { return m_destroying; }

  // Counts changes to what any scene holds and in what shape: objects created, moved in the hierarchy,
  // activated or destroyed; components added, enabled or destroyed. Lists built from the hierarchy
  // (the UI's draw and raycast order, layouts) are rebuilt only when it moved.
  static uint64_t hierarchyVersion() { return s_hierarchyVersion; }
  static void HierarchyChanged() { s_hierarchyVersion++; }

  // Swaps in a transform of a derived type (user interface objects use rectangle transforms).
  template <typename T>
  T* ReplaceTransform() {
    auto t = std::make_unique<T>(*this);
    T* raw = t.get();
    AdoptTransform(std::move(t));
    return raw;
  }

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : m_transform->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void AdoptTransform(std::unique_ptr<Transform> t);
  // Forgets remembered lookups; called whenever a component is added, marked for destruction or removed.
  void ForgetLookups() const {
    m_lookups.clear();
    HierarchyChanged();
  }
  // Brings components of this subtree in line with its activity.
  void PropagateActivity();

  Scene* m_scene;
  std::unique_ptr<Transform> m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
  // Requested type -> first live component of that type (or null), see GetComponent.
  mutable std::vector<std::pair<const std::type_info*, void*>> m_lookups;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_dontDestroyOnLoad = false;
  bool m_destroying = false;
  static inline uint64_t s_hierarchyVersion = 1;
  // activeInHierarchy as last worked out, and at which hierarchy version.
  mutable uint64_t m_activeCheckedAt = 0;
  mutable bool m_activeCached = false;
};

}  // namespace engine
