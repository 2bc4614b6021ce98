/*
 * Owns the game objects and drives them frame by frame: input hooks, pending Start calls, fixed
 * steps, updates, routines, late updates, rendering hooks, and then the destruction queued along
 * the way. Components enter through Awaken, which puts them in a list sorted by run order and in a
 * list waiting for Start. Destroying is split in two: Destroy only marks and queues, and
 * FlushDestroyed later runs the callbacks and frees memory. Routines follow the same pattern,
 * being marked as stopped first and cleaned up once no tick is walking their list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene* g_current = nullptr;

// Ties fall back to the instance id, so equal orders run in creation order. No two components
// compare equal, which lets a binary search land on one exact component.
bool RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

// Scenes nest like a stack: the new one becomes current and remembers the one before by raw
// pointer. Destroy them in reverse order of creation so that m_previous still points at a living
// scene.
Scene::Scene() : m_previous(g_current) {
  g_current = this;
}

Scene::~Scene() {
  FrameHooks::Run(FramePhase::SceneClosed, *this);
  // Live components still get OnDisable and then OnDestroy, as if their objects were destroyed, so
  // whatever they registered outside the scene (event listeners, static instances) goes with them.
  // Every callback runs before anything is freed, so they may still look at each other.
  std::vector<Ref<Component>> live;
  // Weak handles are collected instead of raw pointers, so a component freed by another's callback
  // is skipped in the passes below.
  for (GameObject* g : m_objectOrder)
    for (auto& c : g->m_components) live.emplace_back(c.get());
  for (Ref<Component>& c : live)
    if (c && c->m_enabledApplied) c->ApplyEnabledState(false);
  for (Ref<Component>& c : live)
    if (c && c->m_awoken) {
      // Cleared before the call, so OnDestroy is not issued a second time for this component.
      c->m_awoken = false;
      c->OnDestroy();
    }
  // Routine frames go while the objects still exist, since locals inside a frame may refer to
  // them.
  for (Routine& r : m_routines)
    if (r.frame) r.frame.handle.destroy();
  m_routines.clear();
  // Child lists are emptied first so that no transform still lists a child that m_objects has
  // already freed.
  for (GameObject* g : m_objectOrder) g->m_transform->m_children.clear();
  m_objectOrder.clear();
  m_objects.clear();
  if (g_current == this) g_current = m_previous;
}

Scene& Scene::Current() {
  if (!g_current) {
    Log::Error("No scene exists; create an engine::Scene before creating objects");
    std::abort();
  }
  return *g_current;
}

bool Scene::HasCurrent() {
  return g_current != nullptr;
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, name));
  GameObject* raw = owned.get();
  // The map owns the object and answers whether a pointer is still alive; m_objectOrder keeps
  // creation order, which the searches below follow.
  m_objects.emplace(raw, std::move(owned));
  m_objectOrder.push_back(raw);
  GameObject::HierarchyChanged();
  if (parent) {
    raw->m_transform->m_parent = parent;
    parent->m_children.push_back(raw->m_transform.get());
    raw->m_transform->MarkWorldDirty();
  }
  return raw;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (GameObject* g : m_objectOrder)
    if (!g->transform().parent()) roots.push_back(g);
  return roots;
}

GameObject* Scene::Find(const std::string& nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  // For "UI/Panel/Title" the root must be named "UI" and its transform looks up "Panel/Title".
  // Roots sharing a name are tried in turn until one yields an active match. A name without a
  // slash matches an object at any depth.
  if (slash != std::string::npos) {
    std::string rootName = nameOrPath.substr(0, slash);
    for (GameObject* g : m_objectOrder)
      if (!g->transform().parent() && g->GetName() == rootName && g->activeInHierarchy())
        if (Transform* t = g->transform().Find(nameOrPath.substr(slash + 1)))
          if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
  }
  for (GameObject* g : m_objectOrder)
    if (g->GetName() == nameOrPath && g->activeInHierarchy()) return g;
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (GameObject* g : m_objectOrder)
    if (g->tag() == tag && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : m_objectOrder)
    if (g->tag() == tag && g->activeInHierarchy()) out.push_back(g);
  return out;
}

void Scene::Awaken(Component* c) {
  if (c->m_awoken) return;
  c->m_awoken = true;
  // Inserting at the sorted position keeps m_live ordered by RunsBefore, which DestroyComponentNow
  // relies on for its search.
  auto pos = std::upper_bound(m_live.begin(), m_live.end(), c, RunsBefore);
  m_live.insert(pos, c);
  c->m_inLiveList = true;
  m_pendingStart.push_back(c);
  // The changed count tells RunStartPass that its idle shortcut no longer holds.
  m_pendingAdded++;
  c->Awake();
}

void Scene::Activate(GameObject& root) {
  if (!root.m_destroying) root.PropagateActivity();
}

void Scene::RunStartPass() {
  // Components waiting in inactive objects stay waiting until the hierarchy or an enabled flag changes
  // or a new component wakes; until then there is nothing to look at.
  if (m_startIdleHierarchy == GameObject::hierarchyVersion() && m_startIdleAdded == m_pendingAdded) return;
  // Components that become ready while others start (new objects, enabled ones) start in this pass too.
  for (;;) {
    std::vector<Component*> ready;
    for (Component* c : m_pendingStart)
      if (!c->m_started && !c->m_destroying && c->isActiveAndEnabled()) ready.push_back(c);
    // Only a round that finds nothing ready records the idle state, so the shortcut above is taken
    // only when the waiting list has been fully looked through.
    if (ready.empty()) {
      m_startIdleHierarchy = GameObject::hierarchyVersion();
      m_startIdleAdded = m_pendingAdded;
      break;
    }
    std::stable_sort(ready.begin(), ready.end(), RunsBefore);
    for (Component* c : ready) {
      // Checked again because an earlier Start in this batch may have disabled this component or
      // marked it for destruction.
      if (c->m_started || c->m_destroying || !c->isActiveAndEnabled()) continue;
      c->m_started = true;
      c->Start();
    }
    // Components that are still inactive stay in the list for a later pass.
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(),
                                        [](Component* c) { return c->m_started || c->m_destroying; }),
                         m_pendingStart.end());
  }
}

// Walks a copy of the live list, so a callback may awaken components without upsetting the loop;
// those join from the next pass on. Each component's state is tested when its turn comes, so one
// disabled or marked by an earlier callback is skipped.
template <typename F>
void Scene::ForEachLive(F&& f) {
  std::vector<Component*> snapshot = m_live;
  for (Component* c : snapshot)
    if (c->m_started && !c->m_destroying && c->isActiveAndEnabled()) f(c);
}

void Scene::RunFixedUpdates() {
  ForEachLive([](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdates() {
  ForEachLive([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdates() {
  ForEachLive([](Component* c) { c->LateUpdate(); });
}

void Scene::Tick(float realSeconds) {
  Time::frameCount++;
  Time::unscaledDeltaTime = realSeconds;
  Time::realtimeSinceStartup += realSeconds;
  Time::unscaledTime += realSeconds;
  // Caps a long frame before scaling it. With maximumDeltaTime 0.1 and timeScale 0.5, a 2 s stall
  // moves game time by 0.05 s while the unscaled clocks move by 2 s.
  float scaled = std::min(realSeconds, Time::maximumDeltaTime) * Time::timeScale;
  Time::deltaTime = scaled;
  Time::time += scaled;

  FrameHooks::Run(FramePhase::Input, *this);
  RunStartPass();

  // Fixed steps; a tiny tolerance keeps a 1/60 s frame from drifting into zero or two steps.
  m_fixedAccumulator += scaled;
  const double step = Time::fixedDeltaTime;
  // Runs as many whole steps as have built up and carries the rest over: with a step of 0.02, a
  // total of 0.05 gives two steps and leaves 0.01. The step must be above zero for the loop to
  // end.
  while (m_fixedAccumulator + 1e-7 >= step) {
    m_fixedAccumulator -= step;
    Time::inFixedTimeStep = true;
    // Code called during a step reads the step length as deltaTime; the frame's own value is put
    // back afterwards.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    RunFixedUpdates();
    FrameHooks::Run(FramePhase::PhysicsStep, *this);
    Time::inFixedTimeStep = false;
    Time::deltaTime = scaled;
  }
  // The tolerance can let a step take slightly more than was stored, so a small negative rest is
  // reset.
  if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;

  RunUpdates();
  TickRoutines();
  FrameHooks::Run(FramePhase::AfterUpdate, *this);
  RunLateUpdates();
  FrameHooks::Run(FramePhase::Render, *this);
  FrameHooks::Run(FramePhase::PostRender, *this);

  // Deadlines are in scaled time, so they stand still while timeScale is 0.
  for (auto& [ref, at] : m_timedDestroys)
    if (ref && Time::time >= at) Destroy(ref.Get());
  m_timedDestroys.erase(std::remove_if(m_timedDestroys.begin(), m_timedDestroys.end(),
                                       [](auto& e) { return !e.first || e.first->IsDestroying(); }),
                        m_timedDestroys.end());
  // Objects destroyed during the frame stay allocated until here, after rendering. What the
  // EndFrame hooks queue waits for the next flush.
  FlushDestroyed();
  FrameHooks::Run(FramePhase::EndFrame, *this);
}

// ---- routines ----

CoroutineHandle Scene::StartCoroutine(Behaviour* owner, Coroutine routine) {
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject().GetName() +
               "' is inactive!");
    return {};
  }
  uint64_t id = m_nextRoutineId++;
  routine.Start();
  // A routine that finishes at once is never listed. Result() is called so that a failure gets
  // logged, and the returned id matches no entry, so stopping it does nothing.
  if (routine.IsDone()) {
    try {
      routine.Result();
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine failed: ") + e.what());
    }
    return {id};
  }
  // Release hands the frame to the scene, which must destroy it. The owner is kept twice: the Ref
  // turns null when it dies, while the raw key still shows that there was one.
  m_routines.push_back({id, Ref<Behaviour>(owner), owner, routine.Release()});
  return {id};
}

void Scene::StopCoroutine(CoroutineHandle handle) {
  for (Routine& r : m_routines)
    if (r.id == handle.id) r.stopped = true;
  // During a tick the routine being stopped may be the one running, so its frame is left for the
  // cleanup at the end of TickRoutines.
  if (!m_tickingRoutines) CleanRoutines();
}

// Matches by the raw key, so a null owner stops the routines that were started without one.
void Scene::StopAllCoroutines(const Behaviour* owner) {
  bool any = false;
  for (Routine& r : m_routines)
    if (r.ownerKey == owner && !r.stopped) {
      r.stopped = true;
      any = true;
    }
  if (any && !m_tickingRoutines) CleanRoutines();
}

size_t Scene::RunningCoroutineCount() const {
  size_t n = 0;
  for (const Routine& r : m_routines)
    if (!r.stopped) n++;
  return n;
}

void Scene::CleanRoutines() {
  for (Routine& r : m_routines)
    if (r.stopped && r.frame) {
      r.frame.handle.destroy();
      r.frame = {};
    }
  m_routines.erase(
      std::remove_if(m_routines.begin(), m_routines.end(), [](const Routine& r) { return !r.frame; }),
      m_routines.end());
}

void Scene::TickRoutines() {
  m_tickingRoutines = true;
  // Routines started during this pass wait for the next frame.
  size_t count = m_routines.size();
  for (size_t i = 0; i < count; i++) {
    if (m_routines[i].stopped) continue;
    // The key is set but the handle is dead: the owner is gone, so its routine ends without
    // another step.
    if (m_routines[i].ownerKey && !m_routines[i].owner) {
      m_routines[i].stopped = true;
      continue;
    }
    // Copied out because a routine started during the step can reallocate m_routines and leave a
    // reference dangling.
    detail::RoutineRef frame = m_routines[i].frame;
    bool finished = false;
    try {
      finished = detail::StepChain(frame);
      // Rethrown so that a stored exception reaches the same log line as a thrown one; the other
      // routines carry on.
      if (finished && frame.promise->exception) std::rethrow_exception(frame.promise->exception);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine failed: ") + e.what());
      finished = true;
    }
    // The vector may have grown while the routine ran; index again.
    if (finished) m_routines[i].stopped = true;
  }
  m_tickingRoutines = false;
  CleanRoutines();
}

// ---- destruction ----

void Scene::MarkDestroying(GameObject* object) {
  object->m_destroying = true;
  GameObject::HierarchyChanged();
  for (auto& c : object->m_components) c->m_destroying = true;
  object->ForgetLookups();
  for (Transform* child : object->m_transform->children()) MarkDestroying(&child->gameObject());
}

// Null and already marked objects are ignored, so repeated calls in one frame queue the object
// once.
void Scene::Destroy(GameObject* object) {
  if (!object || object->m_destroying) return;
  MarkDestroying(object);
  m_destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->m_destroying) return;
  component->m_destroying = true;
  // What applies to the object changes at once (a group being destroyed no longer gates it).
  GameObject::HierarchyChanged();
  component->m_gameObject->ForgetLookups();
  m_componentDestroyQueue.push_back(component);
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0.0f) return Destroy(object);
  // The weak handle lets the object be destroyed earlier by other means; Tick then drops the
  // entry.
  m_timedDestroys.push_back({Ref<GameObject>(object), Time::time + delaySeconds});
}

// Order matters: disable, stop the routines, call OnDestroy if Awake ever ran, and only then leave
// the lists, because the last erase frees the component.
void Scene::DestroyComponentNow(Component* c) {
  if (c->m_enabledApplied) c->ApplyEnabledState(false);
  if (auto* b = ComponentCast<Behaviour>(c)) StopAllCoroutines(b);
  if (c->m_awoken) c->OnDestroy();
  // The live list is sorted by run order: unloading a level of N objects finds each in log N steps
  // instead of scanning the list N times.
  if (c->m_inLiveList) {
    auto at = std::lower_bound(m_live.begin(), m_live.end(), c, RunsBefore);
    // If the search lands elsewhere, for instance because the run order changed after insertion, a
    // full scan removes the pointer instead.
    if (at != m_live.end() && *at == c)
      m_live.erase(at);
    else
      m_live.erase(std::remove(m_live.begin(), m_live.end(), c), m_live.end());
    c->m_inLiveList = false;
  }
  m_pendingStart.erase(std::remove(m_pendingStart.begin(), m_pendingStart.end(), c), m_pendingStart.end());
  // The owner is read before the list lets go of the component: erasing it frees c.
  GameObject* owner = c->m_gameObject;
  auto& list = owner->m_components;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  owner->ForgetLookups();
}

void Scene::DestroyNow(GameObject* object) {
  // Children first, so a parent's OnDestroy still finds a consistent tree above it.
  std::vector<Transform*> children = object->m_transform->children();
  // Walks a copy of the child list, since each child detaches from this object as it goes.
  for (Transform* child : children) DestroyNow(&child->gameObject());
  // Runs backwards because each call erases its component from this same vector.
  for (size_t i = object->m_components.size(); i-- > 0;) DestroyComponentNow(object->m_components[i].get());
  object->m_transform->DetachFromParent();
  m_objectOrder.erase(std::remove(m_objectOrder.begin(), m_objectOrder.end(), object), m_objectOrder.end());
  // Erasing the owning entry frees the object, so it has to come last.
  m_objects.erase(object);
}

void Scene::FlushDestroyed() {
  // OnDisable/OnDestroy may queue more destruction; keep going until nothing is left.
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    std::vector<Component*> comps;
    // Swapping empties the queue first, so callbacks add to a fresh list that the next round
    // handles.
    comps.swap(m_componentDestroyQueue);
    for (Component* c : comps) {
      // Its object may already be gone with an earlier queued subtree.
      if (m_objects.count(&c->gameObject()) && !c->gameObject().m_destroying) DestroyComponentNow(c);
    }
    std::vector<GameObject*> objects;
    objects.swap(m_destroyQueue);
    for (GameObject* g : objects)
      if (m_objects.count(g)) DestroyNow(g);
  }
  CleanRoutines();
}

// Only roots are asked whether they persist, and children go with their root. The flush happens
// right away instead of at the end of the frame.
void Scene::DestroyNonPersistent() {
  for (GameObject* g : Roots())
    if (!g->dontDestroyOnLoad()) Destroy(g);
  FlushDestroyed();
}

}  // namespace engine
