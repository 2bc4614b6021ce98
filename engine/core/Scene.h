#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;

// Owns every scene object and runs the frame: input, start pass, fixed steps, Update, routines and tweens,
// LateUpdate, render, post-render, deferred destruction.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene new objects go into: the most recently constructed one still alive.
  static Scene& Current();
  static bool HasCurrent();

  // Runs one frame of realSeconds (already clamped or fixed by the caller's clock).
  void Tick(float realSeconds);

  // Queues an object (with its subtree) for destruction at the end of the frame.
  void Destroy(GameObject* object);
  // Queues one component for destruction at the end of the frame.
  void Destroy(Component* component);
  // Destroys at the end of the first frame at least delaySeconds of game time later.
  void Destroy(GameObject* object, float delaySeconds);
  // Runs the deferred destruction now (between frames only).
  void FlushDestroyed();
  // Destroys every root not marked to survive scene loads (before another scene is loaded).
  void DestroyNonPersistent();

  // Root objects in creation order (children are reached through transforms).
  std::vector<GameObject*> Roots() const;
  // Every live object, in creation order.
  const std::vector<GameObject*>& Objects() const { return m_objectOrder; }
  // First active object with that name, or with a path "Parent/Child" from a root.
  GameObject* Find(const std::string& nameOrPath) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* g : m_objectOrder)
      if (includeInactive || g->activeInHierarchy())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* g : m_objectOrder)
      if (includeInactive || g->activeInHierarchy())
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // While alive, new objects and components are built without Awake/OnEnable; the loader activates the
  // finished tree at once so references between its objects are in place before any Awake runs.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene) : m_scene(scene) { m_scene.m_constructionDepth++; }
    ~ConstructionScope() { m_scene.m_constructionDepth--; }

   private:
    Scene& m_scene;
  };
  bool IsConstructing() const { return m_constructionDepth > 0; }
  // Wakes and enables a finished tree as if it had just been added.
  void Activate(GameObject& root);

  // Starts a routine for a behaviour; it runs to its first wait inside this call.
  CoroutineHandle StartCoroutine(Behaviour* owner, Coroutine routine);
  // Stops one routine.
  void StopCoroutine(CoroutineHandle handle);
  // Stops every routine of a behaviour.
  void StopAllCoroutines(const Behaviour* owner);
  // Number of routines still running (for tests).
  size_t RunningCoroutineCount() const;

  // Runs the start pass now (the frame does this itself; tests use it to step by hand).
  void RunStartPass();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Routine {
    uint64_t id;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    detail::RoutineRef frame;
    bool stopped = false;
  };

  GameObject* CreateObject(const std::string& name, Transform* parent);
  void Awaken(Component* c);
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void TickRoutines();
  void CleanRoutines();
  void MarkDestroying(GameObject* object);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  template <typename F>
  void ForEachLive(F&& f);

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_objectOrder;
  std::vector<Component*> m_live;
  std::vector<Component*> m_pendingStart;
  // Components ever added to m_pendingStart, and the state in which the start pass last found none
  // ready (hierarchy version, that count).
  uint64_t m_pendingAdded = 0;
  uint64_t m_startIdleHierarchy = 0;
  uint64_t m_startIdleAdded = 0;
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  std::vector<std::pair<Ref<GameObject>, float>> m_timedDestroys;
  std::vector<Routine> m_routines;
  uint64_t m_nextRoutineId = 1;
  uint64_t m_nextSequence = 1;
  int m_constructionDepth = 0;
  bool m_tickingRoutines = false;
  double m_fixedAccumulator = 0.0;
  Scene* m_previous = nullptr;
};

// Queues an object for destruction at the end of the frame.
inline void Destroy(GameObject* object) {
  if (object) object->scene().Destroy(object);
}
// Queues a component for destruction at the end of the frame.
inline void Destroy(Component* component) {
  if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace engine
