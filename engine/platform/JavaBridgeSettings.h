#pragma once

// Build settings shared with the Java side of the app: the class names both sides must agree on, and the
// scene object the SDK's messages go to. Override any of them with a compile definition.

#ifndef NEATLY_JAVA_PLAYER_CLASS
#define NEATLY_JAVA_PLAYER_CLASS "com.neatly.engine.NeatlyPlayer"
#endif
#ifndef NEATLY_SDK_JAVA_PACKAGE
#define NEATLY_SDK_JAVA_PACKAGE "com.zentrix.sdk"
#endif
#ifndef NEATLY_ANALYTICS_JAVA_PACKAGE
#define NEATLY_ANALYTICS_JAVA_PACKAGE NEATLY_SDK_JAVA_PACKAGE
#endif
#ifndef NEATLY_SDK_CALLBACK_OBJECT
#define NEATLY_SDK_CALLBACK_OBJECT "ZentrixSDK"
#endif

namespace engine::JavaBridgeSettings {

// The engine's Android player class: it holds the current activity and carries messages to the scene.
inline constexpr const char* PLAYER_CLASS = NEATLY_JAVA_PLAYER_CLASS;
// Its static field holding the current activity.
inline constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";
// Its static native method the Java side calls: SendMessage(String object, String method, String message).
inline constexpr const char* SEND_MESSAGE_METHOD = "SendMessage";
// The declared class of activity arguments and of the current-activity field.
inline constexpr const char* ACTIVITY_CLASS = "android.app.Activity";

// Package of the ads and device-tools SDK classes.
inline constexpr const char* SDK_PACKAGE = NEATLY_SDK_JAVA_PACKAGE;
// Package of the analytics bridge class.
inline constexpr const char* ANALYTICS_PACKAGE = NEATLY_ANALYTICS_JAVA_PACKAGE;
// Scene object that receives the SDK's callback messages, and the method they call on it.
inline constexpr const char* SDK_CALLBACK_OBJECT = NEATLY_SDK_CALLBACK_OBJECT;
inline constexpr const char* SDK_CALLBACK_METHOD = "ZentrixCallback";

}  // namespace engine::JavaBridgeSettings
