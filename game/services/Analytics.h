#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsBackend.h"

namespace neatly::Dovrel {

// The ThinkingData backend behind TGAEvent.TrackEvent: events and user properties on the Java ADsManager.
class Analytics {
 public:
  Analytics() = delete;

  // The Java ADsManager singleton, fetched on first use.
  static inline LazyJavaObject AnalyitcsInstance{[] { return AnalyticsBackend::FetchADsManager(); }};

  // "TD_Event"(eventName, JSON); a missing map goes as the text null.
  static void SetThinkTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // "setThinkingDataUserSuperProperty"(JSON).
  static void SetThinkSuperProperties(const std::optional<EventProperties>& map);
  // "setThinkingDataUserProperty"(JSON).
  static void SetThinkUser(const std::optional<EventProperties>& map);
  // "setThinkingDataUserOnce"(JSON).
  static void SetThinkUserOnce(const std::optional<EventProperties>& map);
  // "setThinkingDataUserAdd"(JSON).
  static void SetThinkUserAdd(const std::optional<EventProperties>& map);
};

}  // namespace neatly::Dovrel
