#pragma once

#include <string>

#include "game/services/LazyJavaObject.h"

namespace neatly::ZentrixSDK {

// Forwards events and user properties to the SDK's Firebase class; nothing happens without its Java object.
class ZentrixFirebaseRepoter {
  static std::string JavaClassName();

 public:
  ZentrixFirebaseRepoter() = delete;

  // The Java analytics object (static "instance" of the SDK's ZentrixFirebaseManager class).
  static inline LazyJavaObject AnalyitcsInstance{
      [] { return LazyJavaObject::FetchSingleton(JavaClassName(), "instance"); }};

  // Logs an event with its parameters text.
  static void LogFirebaseEvent(const std::string& eventName, const std::string& parameters);
  // Sets a user property.
  static void LogUserProperty(const std::string& key, const std::string& value);
};

}  // namespace neatly::ZentrixSDK
