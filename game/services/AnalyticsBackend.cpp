/*
 * Carries analytics calls from the static event classes to Java. SendEvent and SendProperties
 * decide whether there is anything to send and turn the map into JSON; both end in Send, which
 * resolves the lazy object and makes the call.
 */
#include "game/services/AnalyticsBackend.h"

#include <vector>

#include "engine/platform/JavaBridgeSettings.h"

namespace neatly {

std::shared_ptr<engine::JavaObject> AnalyticsBackend::FetchADsManager() {
  return LazyJavaObject::FetchSingleton(
      std::string(engine::JavaBridgeSettings::ANALYTICS_PACKAGE) + ".ADsManager", "getInstance");
}

void AnalyticsBackend::Send(LazyJavaObject& instance, const char* method,
                            std::initializer_list<std::string> args) {
  // Resolved on every call, so a replaced Java bridge is picked up here.
  std::shared_ptr<engine::JavaObject> target = instance.Get();
  if (!target) return;
  engine::JavaArgs javaArgs;
  for (const std::string& a : args) javaArgs.push_back(engine::JavaArg::Text(a));
  target->Call(method, javaArgs);
}

// A map that is present but empty still goes as {}; missingMapText replaces only an absent one.
void AnalyticsBackend::SendEvent(LazyJavaObject& instance, const char* method, const std::string& eventName,
                                 const std::optional<EventProperties>& map, const char* missingMapText) {
  if (eventName.empty()) return;
  Send(instance, method, {eventName, map ? map->ToJson() : std::string(missingMapText)});
}

void AnalyticsBackend::SendProperties(LazyJavaObject& instance, const char* method,
                                      const std::optional<EventProperties>& map) {
  if (!map) return;
  Send(instance, method, {map->ToJson()});
}

}  // namespace neatly
