#pragma once

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace neatly {

// An authored reference to whatever implements the interface T: a component, or a scene object that is
// swapped for its first component implementing T the next time the reference is saved.
template <typename T>
class IRef {
 public:
  // The referenced engine object (a component or a scene object).
  engine::Ref<engine::Object> target;

  // The target as a T when it implements T; nullptr otherwise.
  T* I() const { return dynamic_cast<T*>(target.Get()); }
  // True when the target is set (and alive).
  explicit operator bool() const { return target.IsValid(); }

  // A scene object that is not itself a T becomes its first component implementing T (or nothing).
  void OnValidate() {
    engine::Object* current = target.Get();
    if (!current || dynamic_cast<T*>(current)) return;
    auto* go = dynamic_cast<engine::GameObject*>(current);
    if (!go) return;
    for (const auto& component : go->components()) {
      if (component->IsDestroying()) continue;
      if (dynamic_cast<T*>(component.get())) {
        target.Reset(component.get());
        return;
      }
    }
    target.Reset();
  }
  // Runs before every save of the reference.
  void OnBeforeSerialize() { OnValidate(); }
  // Runs after every load of the reference; loading keeps exactly what was authored.
  void OnAfterDeserialize() {}

  // Authored field: target (a path, optionally ":ComponentType").
  void Reflect(engine::FieldVisitor& v) {
    if (!v.IsReading()) OnBeforeSerialize();
    v("target", target);
    if (v.IsReading()) OnAfterDeserialize();
  }
};

}  // namespace neatly
