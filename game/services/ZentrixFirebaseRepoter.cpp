/*
 * Passes analytics events and user properties as pairs of texts to one Java singleton. Both calls
 * get it from AnalyitcsInstance, and a call made while that yields nothing is dropped, not kept
 * for later.
 */
#include "game/services/ZentrixFirebaseRepoter.h"

#include "engine/platform/JavaBridgeSettings.h"

namespace neatly::ZentrixSDK {

// The fetch lambda of AnalyitcsInstance looks the singleton up by this name.
std::string ZentrixFirebaseRepoter::JavaClassName() {
  return std::string(engine::JavaBridgeSettings::SDK_PACKAGE) + ".ZentrixFirebaseManager";
}

void ZentrixFirebaseRepoter::LogFirebaseEvent(const std::string& eventName, const std::string& parameters) {
  if (auto analytics = AnalyitcsInstance.Get())
    analytics->Call("ZentrixLogFirebaseEvent",
                    {engine::JavaArg::Text(eventName), engine::JavaArg::Text(parameters)});
}

void ZentrixFirebaseRepoter::LogUserProperty(const std::string& key, const std::string& value) {
  if (auto analytics = AnalyitcsInstance.Get())
    analytics->Call("ZentrixLogFirebaseUserProperty",
                    {engine::JavaArg::Text(key), engine::JavaArg::Text(value)});
}

}  // namespace neatly::ZentrixSDK
