#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "game/services/EventProperties.h"
#include "game/services/LazyJavaObject.h"

namespace neatly {

// What the four analytics backends share: the Java ADsManager singleton they call, and the call itself.
class AnalyticsBackend {
 public:
  AnalyticsBackend() = delete;

  // The analytics bridge's ADsManager (its static "getInstance"), or null without a Java side.
  static std::shared_ptr<engine::JavaObject> FetchADsManager();
  // Calls method on the backend's object with string arguments; nothing when the object is missing.
  static void Send(LazyJavaObject& instance, const char* method, std::initializer_list<std::string> args);
  // An event call: nothing for an empty event name; a missing map goes as missingMapText.
  static void SendEvent(LazyJavaObject& instance, const char* method, const std::string& eventName,
                        const std::optional<EventProperties>& map, const char* missingMapText);
  // A property call: nothing for a missing map.
  static void SendProperties(LazyJavaObject& instance, const char* method,
                             const std::optional<EventProperties>& map);
};

}  // namespace neatly
