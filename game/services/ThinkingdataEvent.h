#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsBackend.h"

namespace neatly {

// ThinkingData events and user properties on the Java ADsManager.
class ThinkingdataEvent {
 public:
  ThinkingdataEvent() = delete;

  // The Java ADsManager singleton, fetched on first use.
  static inline LazyJavaObject AnalyitcsInstance{[] { return AnalyticsBackend::FetchADsManager(); }};

  // "TrackThinkingEvent"(eventName, JSON); a missing map goes as empty text.
  static void SetThinkingTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // "SetThinkingSuperProperties"(JSON).
  static void SetThinkingSuperProperties(const std::optional<EventProperties>& map);
  // "SetThinkingUserSetProperties"(JSON).
  static void SetThinkingUserSet(const std::optional<EventProperties>& map);
  // "SetThinkingUserAddOnceProperties"(JSON).
  static void SetThinkingUserAdd(const std::optional<EventProperties>& map);
  // "SetThinkingUserSetOnceProperties"(JSON).
  static void SetThinkingUserSetOnce(const std::optional<EventProperties>& map);
};

}  // namespace neatly
