/*
 * Sends device requests to a Java tools singleton and hands the current activity along with each
 * one. Both objects come from the header's lazy holders, and CurrentActivity is the fetch behind
 * the activity one. The requests here test the tools object but not the activity.
 */
#include "game/services/ZentrixToolsManager.h"

#include "engine/platform/JavaBridgeSettings.h"

namespace neatly::ZentrixSDK {

namespace S = engine::JavaBridgeSettings;

namespace {
constexpr const char* VERSION_FALLBACK = "1.0.0";
}

std::string ZentrixToolsManager::JavaClassName() {
  return std::string(S::SDK_PACKAGE) + ".ZentrixToolsManager";
}

// Reads a static field of the player class; the result is null when that class cannot be found.
std::shared_ptr<engine::JavaObject> ZentrixToolsManager::CurrentActivity() {
  std::shared_ptr<engine::JavaClass> player = engine::JavaBridge::Get().FindClass(S::PLAYER_CLASS);
  return player ? player->GetStaticObjectField(S::CURRENT_ACTIVITY_FIELD, S::ACTIVITY_CLASS) : nullptr;
}

void ZentrixToolsManager::Vibrator(int64_t milliseconds) {
  if (auto tools = ToolsInstance.Get())
    tools->Call("ZentrixVibrator",
                {engine::JavaArg::Activity(currentActivity.Get()), engine::JavaArg::Long(milliseconds)});
}

std::string ZentrixToolsManager::GetAppVersion() {
  auto tools = ToolsInstance.Get();
  // The fallback stands in for a missing object only; whatever text the Java call returns is
  // passed on unchanged.
  if (!tools) return VERSION_FALLBACK;
  return tools->CallString("ZentrixGetVersionName", {engine::JavaArg::Activity(currentActivity.Get())});
}

void ZentrixToolsManager::TurnToStoreDetail(const std::string&) {
  if (auto tools = ToolsInstance.Get())
    tools->Call("ZentrixTurnToStoreDetail", {engine::JavaArg::Activity(currentActivity.Get())});
}

float ZentrixToolsManager::GetStatusBarHeight() {
  auto tools = ToolsInstance.Get();
  if (!tools) return 0.0f;
  return tools->CallFloat("ZentrixGetStatusBarHeight", {engine::JavaArg::Activity(currentActivity.Get())});
}

}  // namespace neatly::ZentrixSDK
