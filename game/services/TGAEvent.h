#pragma once

#include <optional>
#include <string>

#include "game/services/EventProperties.h"

namespace neatly {

// The analytics facade the game calls; each operation forwards to one backend.
class TGAEvent {
 public:
  TGAEvent() = delete;

  // An event to ThinkingData through Dovrel::Analytics ("TD_Event").
  static void TrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // An event through ThinkingdataEvent ("TrackThinkingEvent").
  static void ThinkingTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // An event through FirebaseEvent ("TrackFirebaseEvent").
  static void FirebaseTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // An attribution event through AppsflyerEvent ("TrackAppsflyerEvent").
  static void AppsflyerTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map);
  // Sets a super property: {propertyName: value}.
  static void TrackUserSuperProperty(const std::string& propertyName, const PropertyValue& value);
  // Sets a user property: {propertyName: latestNum}.
  static void TrackUserUpdateProperty(const std::string& propertyName, const PropertyValue& latestNum);
  // Adds to a numeric user property: {propertyName: num}.
  static void TrackUserAddProperty(const std::string& propertyName, float num);
  // Sets a user property unless it was set before: {propertyName: latestNum}.
  static void TrackUserSetOnceProperty(const std::string& propertyName, const PropertyValue& latestNum);
};

}  // namespace neatly
