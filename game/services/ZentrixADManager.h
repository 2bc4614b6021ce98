#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/platform/JavaBridge.h"

namespace neatly::ZentrixSDK {

// The ads half of the SDK bridge: readiness and show calls on the Java mediation manager, and the one-shot
// actions that the SDK's callback codes run. Its scene object receives the SDK's messages.
class ZentrixADManager : public engine::Behaviour, public engine::JavaMessageReceiver {
 public:
  // The first ads manager created; later ones are left alone.
  static inline engine::Ref<ZentrixADManager> instance;

  // A parameterless callback.
  using Action = std::function<void()>;
  // The callback type of Delay.
  using CustomVoid = std::function<void()>;

  // Callback codes the SDK sends, one per action slot.
  static constexpr const char* INTERSTITIAL_OPEN = "Zentrix_INTERSTITIAL_OPEN";
  static constexpr const char* INTERSTITIAL_CLOSE = "Zentrix_INTERSTITIAL_CLOSE";
  static constexpr const char* NATIVE_OPEN = "Zentrix_NATIVE_OPEN";
  static constexpr const char* NATIVE_CLOSE = "Zentrix_NATIVE_CLOSE";
  static constexpr const char* REWARD_OPEN = "Zentrix_REWARD_OPEN";
  static constexpr const char* REWARD_COMPLETE = "Zentrix_REWARD_COMPLETE";
  static constexpr const char* REWARD_CLOSE = "Zentrix_REWARD_CLOSE";
  static constexpr const char* BANNER_OPEN = "Zentrix_BANNER_OPEN";
  static constexpr const char* BANNER_CLOSE = "Zentrix_BANNER_CLOSE";
  static constexpr const char* SPLASH_OPEN = "Zentrix_SPLASH_OPEN";
  static constexpr const char* SPLASH_CLOSE = "Zentrix_SPLASH_CLOSE";

  // The Java mediation manager (its static "getInstance"), fetched when the component is created.
  std::shared_ptr<engine::JavaObject> AndroidAdsManager;

  // One-shot actions: stored before an ad is shown, run once by the matching code and then emptied.
  Action onInterstitialOpen;
  Action onInterClose;
  Action onNativeOpen;
  Action onNativeClose;
  Action onRewardOpen;
  Action onRewardComplete;
  Action onRewardClose;
  Action onBannerOpen;
  Action onBannerClose;
  Action onSplashOpen;
  Action onSplashClose;

  const char* TypeName() const override { return "ZentrixADManager"; }

  // True when a rewarded video is ready for the placement.
  bool IsAvailableRewardVideo(const std::string& scenes);
  // True when an interstitial is ready for the placement.
  bool IsAvailableIntertitial(const std::string& scenes);
  // True when a native ad is ready for the placement.
  bool IsAvailableNative(const std::string& scenes);
  // Shows a rewarded video for the placement.
  void ShowRewardVideo(const std::string& scenes);
  // Shows an interstitial for the placement.
  void ShowInterstitial(const std::string& scenes);
  // Shows a native ad for the placement.
  void ShowNative(const std::string& scenes);
  // Shows a splash ad for the placement.
  void ShowSplashView(const std::string& scenes);
  // Cancels the splash ad.
  void CancelSplashView();
  // Shows the collapsible banner.
  void ShowCollapsibleBannerView();
  // Hides the collapsible banner.
  void HideCollapsibleBannerView();
  // Shows the standard banner.
  void ShowBannerView();
  // Hides the standard banner.
  void HideBannerView();
  // Shows the rectangle (MREC) banner.
  void ShowMRECBannerView();
  // Hides the rectangle (MREC) banner.
  void HideMRECBannerView();

  // Fraction of the screen's height that banners cover at the bottom now: what the bridge reports, or,
  // when it cannot tell (a phone's SDK), ASSUMED_BANNER_FRACTION while a bottom banner was asked for.
  float BottomBannerFraction() const;
  // The bottom band kept for a phone's banner whose size the SDK does not report.
  static constexpr float ASSUMED_BANNER_FRACTION = 0.09f;

  // Runs the action stored for the callback code message, once, and empties its slot.
  void ZentrixCallback(const std::string& message);
  // Calls callback after seconds of game time.
  void Delay(CustomVoid callback, float seconds);

  // The Java side's messages: "ZentrixCallback" goes to ZentrixCallback.
  bool OnJavaMessage(const std::string& method, const std::string& message) override;

 protected:
  void Awake() override;

 private:
  // The slot a callback code names, or nullptr for an unknown code.
  Action* SlotFor(const std::string& code);
  void CallAds(const char* method, const std::string& scenes);
  void CallAds(const char* method);
  // Bottom banners asked for and not hidden since.
  bool m_collapsibleShown = false;
  bool m_bannerShown = false;
  bool AskAds(const char* method, const std::string& scenes);
  engine::Coroutine DelayRoutine(CustomVoid callback, float seconds);
};

}  // namespace neatly::ZentrixSDK
