/*
 * Routes the game's analytics calls to the backend classes. Events go to one of four backends with
 * the map untouched, while the user property calls wrap a single name and value in an
 * EventProperties and all go through ThinkingdataEvent.
 */
#include "game/services/TGAEvent.h"

#include "game/services/Analytics.h"
#include "game/services/AppsflyerEvent.h"
#include "game/services/FirebaseEvent.h"
#include "game/services/ThinkingdataEvent.h"

namespace neatly {

// Goes through Dovrel::Analytics, not ThinkingdataEvent as ThinkingTrackEvent does, so the Java
// method and the text for a missing map differ.
void TGAEvent::TrackEvent(const std::string& eventName, const std::optional<EventProperties>& map) {
  Dovrel::Analytics::SetThinkTrackEvent(eventName, map);
}

void TGAEvent::ThinkingTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map) {
  ThinkingdataEvent::SetThinkingTrackEvent(eventName, map);
}

void TGAEvent::FirebaseTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map) {
  FirebaseEvent::SetFirebaseTrackEvent(eventName, map);
}

void TGAEvent::AppsflyerTrackEvent(const std::string& eventName, const std::optional<EventProperties>& map) {
  AppsflyerEvent::SetAppsflyerTrackEvent(eventName, map);
}

// The map built here always exists, so the backend's check for a missing map never stops these
// property calls.
void TGAEvent::TrackUserSuperProperty(const std::string& propertyName, const PropertyValue& value) {
  ThinkingdataEvent::SetThinkingSuperProperties(EventProperties{{propertyName, value}});
}

void TGAEvent::TrackUserUpdateProperty(const std::string& propertyName, const PropertyValue& latestNum) {
  ThinkingdataEvent::SetThinkingUserSet(EventProperties{{propertyName, latestNum}});
}

void TGAEvent::TrackUserAddProperty(const std::string& propertyName, float num) {
  ThinkingdataEvent::SetThinkingUserAdd(EventProperties{{propertyName, num}});
}

void TGAEvent::TrackUserSetOnceProperty(const std::string& propertyName, const PropertyValue& latestNum) {
  ThinkingdataEvent::SetThinkingUserSetOnce(EventProperties{{propertyName, latestNum}});
}

}  // namespace neatly
