/*
 * Forwards AppsFlyer events to AnalyticsBackend, which skips empty names; a missing map becomes
 * the text null.
 */
#include "game/services/AppsflyerEvent.h"

namespace neatly {

void AppsflyerEvent::SetAppsflyerTrackEvent(const std::string& eventName,
                                            const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendEvent(AnalyitcsInstance, "TrackAppsflyerEvent", eventName, map, "null");
}

}  // namespace neatly
