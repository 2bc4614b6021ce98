#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsBackend.h"

namespace neatly {

// AppsFlyer attribution events on the Java ADsManager.
class AppsflyerEvent {
 public:
  AppsflyerEvent() = delete;

  // The Java ADsManager singleton, fetched on first use.
  static inline LazyJavaObject AnalyitcsInstance{[] { return AnalyticsBackend::FetchADsManager(); }};

  // "TrackAppsflyerEvent"(eventName, JSON); a missing map goes as the text null.
  static void SetAppsflyerTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
};

}  // namespace neatly
