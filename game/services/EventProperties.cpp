/*
 * Keeps analytics properties as an ordered list with unique keys and writes them as compact JSON.
 */
#include "game/services/EventProperties.h"

#include "engine/assets/JsonText.h"

namespace neatly {

EventProperties::EventProperties(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
  // Going through Set keeps keys unique: {a:1}, {b:2}, {a:3} ends as {"a":3,"b":2}.
  for (const auto& [key, value] : entries) Set(key, value);
}

void EventProperties::Set(const std::string& key, PropertyValue value) {
  // A linear search over the vector preserves the order of first setting, which a sorted map would
  // lose.
  for (auto& entry : m_entries)
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  m_entries.emplace_back(key, std::move(value));
}

std::string EventProperties::ToJson() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : m_entries) {
    if (!first) out += ',';
    first = false;
    engine::JsonText::AppendString(out, key);
    out += ':';
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The branch is picked at compile time for each alternative; the last one takes both
          // integer types, which need no quotes.
          if constexpr (std::is_same_v<T, std::string>)
            engine::JsonText::AppendString(out, v);
          else if constexpr (std::is_same_v<T, float>)
            engine::JsonText::AppendFloat(out, v);
          else if constexpr (std::is_same_v<T, double>)
            engine::JsonText::AppendDouble(out, v);
          else
            out += std::to_string(v);
        },
        value);
  }
  return out + "}";
}

std::string EventProperties::ToJson(const std::optional<EventProperties>& map) {
  return map ? map->ToJson() : "null";
}

}  // namespace neatly
