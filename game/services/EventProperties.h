#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace neatly {

// One analytics property value: a text, an integer or a float.
using PropertyValue = std::variant<std::string, int32_t, int64_t, float, double>;

// The properties of an analytics event: keys in the order they were set, each once.
class EventProperties {
 public:
  EventProperties() = default;
  // The given entries in order; a repeated key keeps its last value in its first place.
  EventProperties(std::initializer_list<std::pair<std::string, PropertyValue>> entries);

  // Sets key to value, in place when the key is there already.
  void Set(const std::string& key, PropertyValue value);
  // Number of entries.
  size_t size() const { return m_entries.size(); }
  // True when there are no entries.
  bool empty() const { return m_entries.empty(); }
  // The entries in the order they were first set.
  const std::vector<std::pair<std::string, PropertyValue>>& entries() const { return m_entries; }

  // The compact JSON object: {"ad_type":"Hint"}.
  std::string ToJson() const;
  // The JSON text of a property map that may be missing: the object, or null.
  static std::string ToJson(const std::optional<EventProperties>& map);

 private:
  std::vector<std::pair<std::string, PropertyValue>> m_entries;
};

}  // namespace neatly
