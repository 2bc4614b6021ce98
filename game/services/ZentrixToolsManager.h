#pragma once

#include <cstdint>
#include <string>

#include "game/services/LazyJavaObject.h"

namespace neatly::ZentrixSDK {

// Device tools through the SDK: vibration, the store page, the app's version name and the status-bar
// height. Without the Java tools object each call does nothing or returns its fallback.
class ZentrixToolsManager {
  static std::string JavaClassName();
  static std::shared_ptr<engine::JavaObject> CurrentActivity();

 public:
  ZentrixToolsManager() = delete;

  // The Java tools object (static "instance" of the SDK's ZentrixToolsManager class).
  static inline LazyJavaObject ToolsInstance{
      [] { return LazyJavaObject::FetchSingleton(JavaClassName(), "instance"); }};
  // The engine's current Android activity, passed to every tools call.
  static inline LazyJavaObject currentActivity{[] { return CurrentActivity(); }};

  // Vibrates for milliseconds.
  static void Vibrator(int64_t milliseconds);
  // The app's version name ("1.0.0" without the tools object).
  static std::string GetAppVersion();
  // Opens the app's store page; the app id is not passed on, the Java side knows its own.
  static void TurnToStoreDetail(const std::string& appid);
  // Height of the status bar in pixels (0 without the tools object).
  static float GetStatusBarHeight();
  // Always 0: there is no review-time query on this platform.
  static int32_t GetIosReviewTime() { return 0; }
};

}  // namespace neatly::ZentrixSDK
