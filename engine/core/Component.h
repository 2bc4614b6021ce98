#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Scene;

// Component types get a kind bit the first time code asks about them; the first 64 fit in the masks of
// Component, later ones are answered by dynamic_cast each time.
int NextComponentKindBit();
template <typename T>
int ComponentKindBit() {
  static const int bit = NextComponentKindBit();
  return bit;
}

// Something attached to a scene object. The scene calls its entry points in the order of the frame.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The object this component is attached to.
  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;

  // Registry name of the concrete type ("SpriteRenderer"); set by the component registry.
  virtual const char* TypeName() const { return "Component"; }
  // Lists the authored fields, base class first; loading, cloning and saving use it.
  virtual void Reflect(FieldVisitor&) {}
  // Start (and every other entry point) runs in ascending order of this number, then creation order.
  virtual int ExecutionOrder() const { return 0; }

  // True for behaviours whose enabled flag is off.
  virtual bool IsEnabledFlag() const { return true; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // The tag of the object.
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }
  // True once destruction is queued.
  bool IsDestroying() const { return m_destroying; }
  // True once Start has run (per-frame entry points run only after it).
  bool HasStarted() const { return m_started; }
  // Order of attachment within the scene; components of one object attach in the order they are listed.
  uint64_t attachSequence() const { return m_sequence; }

  // True when this component is a T or derives from one. Frames ask the same components the same
  // question many times (UI walks, draw order, raycasts), and a failed dynamic_cast walks the class
  // hierarchy comparing type names; each component answers each kind once and keeps the answer.
  template <typename T>
  bool IsKind() const {
    int bit = ComponentKindBit<T>();
    if (bit < 0) return dynamic_cast<const T*>(this) != nullptr;
    uint64_t mask = uint64_t{1} << bit;
    if (!(m_kindsKnown & mask)) {
      m_kindsKnown |= mask;
      if (dynamic_cast<const T*>(this)) m_kinds |= mask;
    }
    return (m_kinds & mask) != 0;
  }

 protected:
  // Once, when the object is first active in the hierarchy.
  virtual void Awake() {}
  // Each time the component becomes enabled on an active object.
  virtual void OnEnable() {}
  // Each time it stops being enabled-and-active, and before destruction.
  virtual void OnDisable() {}
  // Once, at the first start pass after Awake while enabled.
  virtual void Start() {}
  // Each fixed step (1/60 s), before the physics step.
  virtual void FixedUpdate() {}
  // Once per frame.
  virtual void Update() {}
  // Once per frame after every Update, routine and tween.
  virtual void LateUpdate() {}
  // Once, when destroyed, if it was awoken.
  virtual void OnDestroy() {}

  // Turns the enabled-and-active state into OnEnable/OnDisable calls.
  void RefreshEnabledState();
  // Heard as soon as the enabled-and-active state is applied, in both directions before OnEnable or
  // OnDisable run (so one that flips the state back leaves it consistent): engine modules keep their
  // registries of live components here, out of the way of subclasses' OnEnable and OnDisable.
  virtual void LiveChanged(bool) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Behaviour;
  // Records the applied state, tells LiveChanged, then calls OnEnable or OnDisable.
  void ApplyEnabledState(bool live);

  GameObject* m_gameObject = nullptr;
  uint64_t m_sequence = 0;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledApplied = false;
  bool m_destroying = false;
  bool m_inLiveList = false;
  // Kinds this component has been asked about, and which of them it is (see IsKind).
  mutable uint64_t m_kindsKnown = 0;
  mutable uint64_t m_kinds = 0;
};

// c as a T, or null; the kind test of IsKind first, so a miss costs a mask test.
template <typename T>
T* ComponentCast(Component* c) {
  if (!c || !c->IsKind<T>()) return nullptr;
  if constexpr (requires(Component * p) { static_cast<T*>(p); })
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
template <typename T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

// A component with an enabled flag.
class Behaviour : public Component {
 public:
  bool enabled() const { return m_enabled; }
  // Turning it off calls OnDisable (if it was running); on again, OnEnable.
  void SetEnabled(bool value);
  bool IsEnabledFlag() const override { return m_enabled; }

  // Runs a routine owned by this behaviour: to its first wait at once, then once per frame after Update.
  // Deactivating the object or destroying the behaviour stops it; disabling the behaviour does not.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 private:
  bool m_enabled = true;
};

}  // namespace engine
