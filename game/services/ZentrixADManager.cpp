/*
 * Connects the game to the Java ad mediation object in both directions. Outgoing calls pass
 * through AskAds and CallAds, which send a method name and, where needed, a placement name.
 * Results come back later as text messages: OnJavaMessage filters them, ZentrixCallback finds the
 * matching action through SlotFor and runs it once. Callers therefore set their actions before
 * they ask for an ad, and Awake has to run before any call can reach Java.
 */
#include "game/services/ZentrixADManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "game/services/LazyJavaObject.h"

namespace neatly::ZentrixSDK {

NEATLY_REGISTER_COMPONENT(ZentrixADManager)

namespace {
// Joined to SDK_PACKAGE with a dot in Awake to form the full class name.
constexpr const char* MEDIATION_CLASS = "ZentrixMediationManager";
}

void ZentrixADManager::Awake() {
  // The first manager stays the shared instance; a later one does not replace it while it is
  // there.
  if (!instance) instance = this;
  // Fetched once here and kept, without the refetch on a new bridge generation that
  // LazyJavaObject::Get does.
  AndroidAdsManager = LazyJavaObject::FetchSingleton(
      std::string(engine::JavaBridgeSettings::SDK_PACKAGE) + "." + MEDIATION_CLASS, "getInstance");
  // A wrong name only warns: outgoing calls still work, but the SDK addresses its messages to the
  // expected object name.
  if (gameObject().GetName() != engine::JavaBridgeSettings::SDK_CALLBACK_OBJECT)
    engine::Log::Warning("ZentrixADManager: its scene object is named '" + gameObject().GetName() +
                         "', but the SDK's messages go to '" +
                         engine::JavaBridgeSettings::SDK_CALLBACK_OBJECT + "'");
}

// Without a Java side (`--ads none`) there is no mediation manager: nothing is ready and shows do nothing.
bool ZentrixADManager::AskAds(const char* method, const std::string& scenes) {
  return AndroidAdsManager && AndroidAdsManager->CallBool(method, {engine::JavaArg::Text(scenes)});
}

void ZentrixADManager::CallAds(const char* method, const std::string& scenes) {
  if (AndroidAdsManager) AndroidAdsManager->Call(method, {engine::JavaArg::Text(scenes)});
}

void ZentrixADManager::CallAds(const char* method) {
  if (AndroidAdsManager) AndroidAdsManager->Call(method);
}

// The method name reaches Java as plain text, so the compiler cannot catch a mismatch with the
// Java side.
bool ZentrixADManager::IsAvailableRewardVideo(const std::string& scenes) {
  return AskAds("ZentrixIsRewardADReady", scenes);
}

bool ZentrixADManager::IsAvailableIntertitial(const std::string& scenes) {
  return AskAds("ZentrixIsIntertitialADReady", scenes);
}

bool ZentrixADManager::IsAvailableNative(const std::string& scenes) {
  return AskAds("ZentrixIsNativeADReady", scenes);
}

// Returns before the outcome is known; that arrives through ZentrixCallback, so the reward actions
// must be in place first.
void ZentrixADManager::ShowRewardVideo(const std::string& scenes) {
  CallAds("ZentrixShowRewardAdOmnu", scenes);
}

void ZentrixADManager::ShowInterstitial(const std::string& scenes) {
  CallAds("ZentrixShowInterstitialOmnu", scenes);
}

void ZentrixADManager::ShowNative(const std::string& scenes) {
  CallAds("ZentrixShowNativeOmnu", scenes);
}

void ZentrixADManager::ShowSplashView(const std::string& scenes) {
  CallAds("ZentrixShowSplashADWithOmnu", scenes);
}

void ZentrixADManager::CancelSplashView() {
  CallAds("ZentrixCancelSplashADWithOmnu");
}

void ZentrixADManager::ShowCollapsibleBannerView() {
  // Remembered for BottomBannerFraction, whether or not there is a Java object to take the call.
  m_collapsibleShown = true;
  CallAds("ZentrixShowCollapsibleBannerView");
}

void ZentrixADManager::HideCollapsibleBannerView() {
  m_collapsibleShown = false;
  CallAds("ZentrixHideCollapsibleBannerView");
}

void ZentrixADManager::ShowBannerView() {
  m_bannerShown = true;
  CallAds("ZentrixShowBannerView");
}

void ZentrixADManager::HideBannerView() {
  m_bannerShown = false;
  CallAds("ZentrixHideBannerView");
}

void ZentrixADManager::ShowMRECBannerView() {
  CallAds("ZentrixShowMRECBannerView");
}

void ZentrixADManager::HideMRECBannerView() {
  CallAds("ZentrixHideMRECBannerView");
}

float ZentrixADManager::BottomBannerFraction() const {
  // A value from the bridge wins even when it is 0, since the test is for presence and not for
  // size.
  if (std::optional<float> known = engine::JavaBridge::Get().BottomBannerFraction()) return *known;
  // The assumed height counts once even with both banners shown; the MREC banner sets no flag and
  // adds nothing.
  return m_collapsibleShown || m_bannerShown ? ASSUMED_BANNER_FRACTION : 0.0f;
}

// The table is built on each call because it points at this object's own action fields; the caller
// may empty or replace the action through the pointer.
ZentrixADManager::Action* ZentrixADManager::SlotFor(const std::string& code) {
  const std::pair<const char*, Action*> slots[] = {{INTERSTITIAL_OPEN, &onInterstitialOpen},
                                                   {INTERSTITIAL_CLOSE, &onInterClose},
                                                   {NATIVE_OPEN, &onNativeOpen},
                                                   {NATIVE_CLOSE, &onNativeClose},
                                                   {REWARD_OPEN, &onRewardOpen},
                                                   {REWARD_COMPLETE, &onRewardComplete},
                                                   {REWARD_CLOSE, &onRewardClose},
                                                   {BANNER_OPEN, &onBannerOpen},
                                                   {BANNER_CLOSE, &onBannerClose},
                                                   {SPLASH_OPEN, &onSplashOpen},
                                                   {SPLASH_CLOSE, &onSplashClose}};
  for (auto [name, slot] : slots)
    if (code == name) return slot;
  return nullptr;
}

// Each code empties only its own slot, so after a completed reward the close action still waits
// for its message. A repeated code does nothing until a new action is stored.
void ZentrixADManager::ZentrixCallback(const std::string& message) {
  engine::Log::Info("====OmnuCallback:" + message);
  Action* slot = SlotFor(message);
  // Unknown codes are logged above and otherwise ignored.
  if (!slot) return;
  // Emptied before it runs, so an action that stores a new one for the same code keeps it.
  Action action = std::move(*slot);
  *slot = nullptr;
  if (action) action();
}

bool ZentrixADManager::OnJavaMessage(const std::string& method, const std::string& message) {
  // False means the message was meant for another method; a code without a slot still counts as
  // handled.
  if (method != engine::JavaBridgeSettings::SDK_CALLBACK_METHOD) return false;
  ZentrixCallback(message);
  return true;
}

void ZentrixADManager::Delay(CustomVoid callback, float seconds) {
  StartCoroutine(DelayRoutine(std::move(callback), seconds));
}

// The callback is taken by value so that it lives in the coroutine's frame through the wait; a
// reference could dangle once Delay returns.
engine::Coroutine ZentrixADManager::DelayRoutine(CustomVoid callback, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (callback) callback();
}

}  // namespace neatly::ZentrixSDK
