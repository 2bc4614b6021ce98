#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/assets/EnumField.h"
#include "engine/assets/RefField.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

// A type whose fields are listed by a member Reflect(FieldVisitor&).
template <typename T>
concept Reflectable = requires(T& value, FieldVisitor& visitor) {
  value.Reflect(visitor);
};

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename X, typename A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename X>
struct IsOptional<std::optional<X>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename X>
struct IsRef<Ref<X>> : std::true_type {};
template <typename T>
struct IsAssetPtr : std::false_type {};
template <Asset X>
struct IsAssetPtr<std::shared_ptr<X>> : std::true_type {};
template <typename T>
inline constexpr bool ALWAYS_FALSE = false;
}  // namespace detail

// Walks the fields of a reflected type. Every reflected type lists its fields once:
//   void Reflect(engine::FieldVisitor& v) { Base::Reflect(v); v("coins", coins); v("hints", hints); }
// and each visitor (JSON writer, JSON reader, template loader, cloner) decides what a field means
// to it through the hooks below. Array elements are visited with a null name.
//
// Field types: bool, int32_t, int64_t, uint32_t, float, double, std::string, enums (see EnumTraits),
// Vector2, Vector3, Quaternion, Color, Ref<T>, std::shared_ptr<T> of an Asset type, any Reflectable type,
// std::vector<X> and std::optional<X> of any of these.
class FieldVisitor {
 public:
  // What a reading visitor found where a nullable value goes.
  enum class Presence { Missing, Null, Value };

  virtual ~FieldVisitor() = default;

  // Visits one field; name is null for array elements.
  template <typename T>
  void operator()(const char* name, T& field);

  // True when this visitor stores into fields rather than reading them.
  bool IsReading() const { return m_reading; }
  // True when enums travel by name (authored files) rather than by integer (save files).
  bool EnumsByName() const { return m_enumsByName; }

 protected:
  // Sets the two behaviour flags that generic code asks about.
  FieldVisitor(bool reading, bool enumsByName) : m_reading(reading), m_enumsByName(enumsByName) {}

  // One hook per scalar field kind.
  virtual void VisitBool(const char* name, bool& value) = 0;
  virtual void VisitInt32(const char* name, int32_t& value) = 0;
  virtual void VisitInt64(const char* name, int64_t& value) = 0;
  virtual void VisitUInt32(const char* name, uint32_t& value) = 0;
  virtual void VisitFloat(const char* name, float& value) = 0;
  virtual void VisitDouble(const char* name, double& value) = 0;
  virtual void VisitString(const char* name, std::string& value) = 0;
  virtual void VisitEnum(const char* name, EnumFieldBase& field) = 0;
  virtual void VisitVector2(const char* name, Vector2& value) = 0;
  virtual void VisitVector3(const char* name, Vector3& value) = 0;
  virtual void VisitQuaternion(const char* name, Quaternion& value) = 0;
  virtual void VisitColor(const char* name, Color& value) = 0;
  // A Ref<T> field of any T.
  virtual void VisitRef(const char* name, RefFieldBase& ref) = 0;
  // A std::shared_ptr<T> field of an Asset type, travelling as its resource path (null for none).
  virtual void VisitAsset(const char* name, AssetFieldBase& asset) = 0;

  // Before a nullable value (optional, nested record): writers emit null when !hasValue; readers
  // report whether the stored value is missing, null (and consume it) or present.
  virtual Presence VisitPresence(const char* name, bool hasValue) = 0;
  // Opens a nested record; false means skip its fields (missing, or an error was reported).
  virtual bool BeginObject(const char* name) = 0;
  // Closes the record opened by a successful BeginObject.
  virtual void EndObject() = 0;
  // Opens a list; writers pass the size in count, readers store the stored size there. False means
  // leave the list alone.
  virtual bool BeginArray(const char* name, size_t& count) = 0;
  // Closes the list opened by a successful BeginArray.
  virtual void EndArray() = 0;

 private:
  template <typename X>
  void VisitList(const char* name, std::vector<X>& list);
  template <typename X>
  void VisitOptional(const char* name, std::optional<X>& value);
  template <typename R>
  void VisitRecord(const char* name, R& record);

  bool m_reading;
  bool m_enumsByName;
};

template <typename T>
void FieldVisitor::operator()(const char* name, T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    VisitBool(name, field);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    VisitInt32(name, field);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    VisitInt64(name, field);
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    VisitUInt32(name, field);
  } else if constexpr (std::is_same_v<T, float>) {
    VisitFloat(name, field);
  } else if constexpr (std::is_same_v<T, double>) {
    VisitDouble(name, field);
  } else if constexpr (std::is_same_v<T, std::string>) {
    VisitString(name, field);
  } else if constexpr (std::is_enum_v<T>) {
    EnumField<T> view(field);
    VisitEnum(name, view);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    VisitVector2(name, field);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    VisitVector3(name, field);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    VisitQuaternion(name, field);
  } else if constexpr (std::is_same_v<T, Color>) {
    VisitColor(name, field);
  } else if constexpr (detail::IsRef<T>::value) {
    RefField view(field);
    VisitRef(name, view);
  } else if constexpr (detail::IsAssetPtr<T>::value) {
    AssetField view(field);
    VisitAsset(name, view);
  } else if constexpr (detail::IsVector<T>::value) {
    VisitList(name, field);
  } else if constexpr (detail::IsOptional<T>::value) {
    VisitOptional(name, field);
  } else if constexpr (Reflectable<T>) {
    VisitRecord(name, field);
  } else {
    static_assert(detail::ALWAYS_FALSE<T>,
                  "FieldVisitor: unsupported field type; give it a Reflect member or add a hook for it");
  }
}

template <typename X>
void FieldVisitor::VisitList(const char* name, std::vector<X>& list) {
  size_t count = list.size();
  if (!BeginArray(name, count)) return;
  // A stored list replaces the whole list, with elements starting from their new-record values.
  if (m_reading) {
    list.clear();
    list.resize(count);
  }
  for (size_t i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<X, bool>) {
      bool element = list[i];
      (*this)(nullptr, element);
      list[i] = element;
    } else {
      (*this)(nullptr, list[i]);
    }
  }
  EndArray();
}

template <typename X>
void FieldVisitor::VisitOptional(const char* name, std::optional<X>& value) {
  switch (VisitPresence(name, value.has_value())) {
    case Presence::Missing:
      return;
    case Presence::Null:
      value.reset();
      return;
    case Presence::Value:
      if (!value) value.emplace();
      (*this)(name, *value);
      return;
  }
}

template <typename R>
void FieldVisitor::VisitRecord(const char* name, R& record) {
  switch (VisitPresence(name, true)) {
    case Presence::Missing:
      return;
    case Presence::Null:
      // A record cannot be absent here; null stands for a new one.
      if constexpr (std::is_default_constructible_v<R> && std::is_move_assignable_v<R>) record = R{};
      return;
    case Presence::Value:
      break;
  }
  if (!BeginObject(name)) return;
  record.Reflect(*this);
  EndObject();
}

}  // namespace engine
