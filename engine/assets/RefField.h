#pragma once

#include <string>
#include <typeinfo>

#include "engine/assets/TypeName.h"
#include "engine/core/Object.h"

namespace engine {

// A Ref<T> field seen without its T: what it may point to, and a checked way to set it.
class RefFieldBase {
 public:
  virtual ~RefFieldBase() = default;
  // The type the reference must point to.
  virtual const std::type_info& TargetType() const = 0;
  // The unqualified name of TargetType(), for messages.
  std::string TargetTypeName() const { return ReadableTypeName(TargetType()); }
  // The current target, or nullptr.
  virtual Object* Get() const = 0;
  // Points the reference at target (nullptr clears it); false, reference unchanged, when target is
  // not of the target type.
  virtual bool Set(Object* target) = 0;
  // Makes the reference null.
  void Clear() { Set(nullptr); }
};

// The RefFieldBase view of one Ref<T> field. T must be complete where the field is reflected.
template <typename T>
class RefField final : public RefFieldBase {
 public:
  // Views ref; it must outlive this object.
  explicit RefField(Ref<T>& ref) : m_ref(ref) {}

  const std::type_info& TargetType() const override { return typeid(T); }
  Object* Get() const override { return m_ref.Get(); }
  bool Set(Object* target) override {
    if (!target) {
      m_ref.Reset();
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    m_ref.Reset(typed);
    return true;
  }

 private:
  Ref<T>& m_ref;
};

}  // namespace engine
