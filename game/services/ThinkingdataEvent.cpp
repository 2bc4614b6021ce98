/*
 * Sends ThinkingData events and user properties through AnalyticsBackend under a different set of
 * Java method names than Dovrel::Analytics uses.
 */
#include "game/services/ThinkingdataEvent.h"

namespace neatly {

// A missing map goes as empty text, and the event is still sent.
void ThinkingdataEvent::SetThinkingTrackEvent(const std::string& eventName,
                                              const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendEvent(AnalyitcsInstance, "TrackThinkingEvent", eventName, map, "");
}

// Unlike an event, a property call with a missing map is dropped before it reaches Java.
void ThinkingdataEvent::SetThinkingSuperProperties(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "SetThinkingSuperProperties", map);
}

void ThinkingdataEvent::SetThinkingUserSet(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "SetThinkingUserSetProperties", map);
}

void ThinkingdataEvent::SetThinkingUserAdd(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "SetThinkingUserAddOnceProperties", map);
}

void ThinkingdataEvent::SetThinkingUserSetOnce(const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendProperties(AnalyitcsInstance, "SetThinkingUserSetOnceProperties", map);
}

}  // namespace neatly
