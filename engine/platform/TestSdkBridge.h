#pragma once

#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

class TestSdkOverlay;

// The desktop stand-in for the Java side: the maker's ads and device-tools SDK, its analytics class and
// the engine's player class, answering the same class names, method names and signatures (a call with
// another signature fails and is logged, as it would through JNI).
//
// Rewarded videos and interstitials are always ready unless told otherwise. Showing one opens a
// full-screen ad above everything with a countdown and a close button: a rewarded video watched to the
// end sends "Zentrix_REWARD_COMPLETE" then "Zentrix_REWARD_CLOSE", closed early only
// "Zentrix_REWARD_CLOSE"; an interstitial sends "Zentrix_INTERSTITIAL_CLOSE" when it ends. An ad asked
// for while none is ready sends only its close code, as a phone SDK reports a failed show. Banners are
// labelled strips. Vibration and the store page are logged; analytics calls are appended as JSON lines
// {"method":…,"args":[…]} to "analytics.jsonl" in the data folder. Messages travel through
// JavaBridge::SendMessage, so they arrive on a later frame like a real SDK's.
class TestSdkBridge final : public JavaBridge {
 public:
  // What covers the screen.
  enum class AdKind { None, Rewarded, Interstitial };
  // The banner strips.
  enum class Banner { Standard, Collapsible, Mrec };

  // File in the data folder that analytics calls are appended to.
  static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
  // Version name the tools class reports.
  static constexpr const char* VERSION_NAME = "1.0.0-test";
  // Seconds a test ad counts down by default.
  static constexpr float AD_SECONDS = 3.0f;

  TestSdkBridge();
  ~TestSdkBridge() override;

  std::string Describe() const override;
  // Fraction of the screen's height covered by the strips drawn at the bottom now (0 when not drawn).
  std::optional<float> BottomBannerFraction() const override;
  // The SDK classes, the analytics class and the player class by their fully qualified names; null (logged)
  // for any other name.
  std::shared_ptr<JavaClass> FindClass(const std::string& name) override;

  // The test SDK when it is the bridge in use, else nullptr.
  static TestSdkBridge* Active();

  // Whether rewarded videos report ready (true at first).
  void SetRewardReady(bool ready);
  // Whether interstitials report ready (true at first).
  void SetInterstitialReady(bool ready);
  // Seconds each ad counts down from now on.
  void SetAdSeconds(float seconds);
  // Whether banners are drawn as strips over the game (true at first). A desktop player has no ad network:
  // the plain desktop run keeps the banner calls but draws nothing, `--ads test` draws them.
  void SetDrawBanners(bool draw);
  // Whether analytics calls go to the log as "Analytics: {…}" lines instead of the file (false at first);
  // in a browser the log is the console, and a file in the data folder is where nobody looks.
  void SetAnalyticsToLog(bool toLog);
  // The ad on screen now.
  AdKind ShowingAd() const;
  // Seconds left on the ad's countdown (0 when none shows).
  float AdSecondsLeft() const;
  // Presses the ad's close button; nothing when no ad shows.
  void PressClose();
  // True while that banner strip is shown.
  bool IsBannerShown(Banner banner) const;
  // Full path of the analytics log in the current data folder.
  static std::string AnalyticsPath();

  // Shared with the objects handed out, which may outlive the bridge.
  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace engine
