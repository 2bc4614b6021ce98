#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/assets/TypeName.h"

namespace engine {

// One named value of an enum, as listed in its EnumTraits.
template <typename E>
struct EnumEntry {
  E value;
  const char* name;
};

// Names of an enum's values. Specialise it next to the enum so authored files can use the names:
//   template <> struct engine::EnumTraits<SkinType> {
//     static constexpr EnumEntry<SkinType> ENTRIES[] = {{SkinType::SceneBG, "SceneBG"}, ...};
//   };
// An enum without a specialisation is still reflected, by its integer value only.
template <typename E>
struct EnumTraits {};

// True when EnumTraits<E> lists names.
template <typename E>
concept NamedEnum = requires {
  EnumTraits<E>::ENTRIES;
};

// An enum field seen through its integer value and its names, whatever the enum type.
class EnumFieldBase {
 public:
  virtual ~EnumFieldBase() = default;
  // The field's value as an integer.
  virtual int64_t Get() const = 0;
  // Stores value; false (field unchanged) when it does not fit the enum's underlying type.
  virtual bool Set(int64_t value) = 0;
  // The name of value, or nullptr when it has none.
  virtual const char* NameOf(int64_t value) const = 0;
  // Finds the value called name; false when no value has that name.
  virtual bool ValueOf(std::string_view name, int64_t& value) const = 0;
  // The enum's type name, for messages.
  virtual std::string TypeName() const = 0;
};

// The EnumFieldBase view of one field of enum type E.
template <typename E>
class EnumField final : public EnumFieldBase {
 public:
  using Underlying = std::underlying_type_t<E>;

  // Views field; it must outlive this object.
  explicit EnumField(E& field) : m_field(field) {}

  int64_t Get() const override { return static_cast<int64_t>(static_cast<Underlying>(m_field)); }
  bool Set(int64_t value) override {
    using Limits = std::numeric_limits<Underlying>;
    bool fits;
    if constexpr (std::is_unsigned_v<Underlying>) {
      fits = value >= 0 && static_cast<uint64_t>(value) <= static_cast<uint64_t>(Limits::max());
    } else {
      fits = value >= static_cast<int64_t>(Limits::min()) && value <= static_cast<int64_t>(Limits::max());
    }
    if (!fits) return false;
    m_field = static_cast<E>(static_cast<Underlying>(value));
    return true;
  }
  const char* NameOf(int64_t value) const override {
    if constexpr (NamedEnum<E>) {
      for (const EnumEntry<E>& entry : EnumTraits<E>::ENTRIES)
        if (static_cast<int64_t>(static_cast<Underlying>(entry.value)) == value) return entry.name;
    }
    return nullptr;
  }
  bool ValueOf(std::string_view name, int64_t& value) const override {
    if constexpr (NamedEnum<E>) {
      for (const EnumEntry<E>& entry : EnumTraits<E>::ENTRIES) {
        if (name == entry.name) {
          value = static_cast<int64_t>(static_cast<Underlying>(entry.value));
          return true;
        }
      }
    }
    return false;
  }
  std::string TypeName() const override { return ReadableTypeName(typeid(E)); }

 private:
  E& m_field;
};

}  // namespace engine
