#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsBackend.h"

namespace neatly {

// Firebase events on the Java ADsManager.
class FirebaseEvent {
 public:
  FirebaseEvent() = delete;

  // The Java ADsManager singleton, fetched on first use.
  static inline LazyJavaObject AnalyitcsInstance{[] { return AnalyticsBackend::FetchADsManager(); }};

  // "TrackFirebaseEvent"(eventName, JSON); a missing map goes as empty text.
  static void SetFirebaseTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
};

}  // namespace neatly
