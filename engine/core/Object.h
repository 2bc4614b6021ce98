#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; the object clears it when it dies.
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

// Base of everything the scene owns: a name, a run-unique id and the anchor that handles watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Name shown in logs and used for lookups.
  const std::string& GetName() const { return m_name; }
  // Renames the object.
  void SetName(std::string name) { m_name = std::move(name); }
  // Unique for the run, never reused.
  uint64_t GetInstanceID() const { return m_instanceId; }

  // The anchor that Ref<T> shares; cleared when the object dies.
  const std::shared_ptr<detail::Anchor>& GetAnchor() const { return m_anchor; }

 protected:
  std::string m_name;

 private:
  uint64_t m_instanceId;
  std::shared_ptr<detail::Anchor> m_anchor;
};

// A weak handle to a scene object or component: reads as null once its target is destroyed.
// T may be incomplete where a Ref is only declared or copied.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : m_anchor(other.m_anchor), m_ptr(other.m_ptr) {}

  // The target, or nullptr when none was set or it has been destroyed.
  T* Get() const { return (m_anchor && m_anchor->object) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True while the target is alive.
  bool IsValid() const { return Get() != nullptr; }

  void Reset(T* target = nullptr) {
    m_ptr = target;
    m_anchor = target ? static_cast<const Object*>(target)->GetAnchor() : nullptr;
  }

  // Handles compare by target identity; two dead handles of different targets stay different.
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return m_anchor == other.m_anchor;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <typename U>
  friend class Ref;
  std::shared_ptr<detail::Anchor> m_anchor;
  T* m_ptr = nullptr;
};

}  // namespace engine
