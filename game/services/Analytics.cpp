/*
 * Passes ThinkingData events and user properties to the Java ADsManager through AnalyticsBackend,
 * with one shared lazy instance and one Java method name per operation.
 */
#include "game/services/Analytics.h"

namespace neatly::Dovrel {

// The text null keeps the second argument valid JSON when there is no map; an empty event name
// sends nothing.
void Analytics::SetThinkTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendEvent(AnalyitcsInstance, "TD_Event", eventName, map, "null");
}

void Analytics::SetThinkSuperProperties(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "setThinkingDataUserSuperProperty", map);
}

void Analytics::SetThinkUser(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "setThinkingDataUserProperty", map);
}

void Analytics::SetThinkUserOnce(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "setThinkingDataUserOnce", map);
}

void Analytics::SetThinkUserAdd(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "setThinkingDataUserAdd", map);
}

}  // namespace neatly::Dovrel
