/*
 * Forwards Firebase events to AnalyticsBackend; here a missing map becomes empty text, not null.
 */
#include "game/services/FirebaseEvent.h"

namespace neatly {

void FirebaseEvent::SetFirebaseTrackEvent(const std::string& eventName,
                                          const std::optional<EventProperties>& map) {
  AnalyticsBackend::SendEvent(AnalyitcsInstance, "TrackFirebaseEvent", eventName, map, "");
}

}  // namespace neatly
