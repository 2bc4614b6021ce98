/*
 * Tests the ads manager from both sides: codes coming in from the SDK and calls going out to it.
 * Incoming codes are mapped to one-shot action slots, and the CODES table pairs each code with its
 * slot so that loops can check them all. Some tests call ZentrixCallback directly for an immediate
 * result, while others send a message and step a frame as the SDK would. The rest covers the
 * outgoing calls and the static tools and Firebase helpers, with the test SDK and with no Java
 * side.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridgeNone.h"
#include "game/services/ServicesWorld.h"
#include "game/services/ZentrixFirebaseRepoter.h"
#include "game/services/ZentrixToolsManager.h"

using namespace neatly;
using namespace neatly::ZentrixSDK;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using Slot = ZentrixADManager::Action ZentrixADManager::*;

// Every callback code and the slot it runs.
const std::pair<const char*, Slot> CODES[] = {
    {"Zentrix_INTERSTITIAL_OPEN", &ZentrixADManager::onInterstitialOpen},
    {"Zentrix_INTERSTITIAL_CLOSE", &ZentrixADManager::onInterClose},
    {"Zentrix_NATIVE_OPEN", &ZentrixADManager::onNativeOpen},
    {"Zentrix_NATIVE_CLOSE", &ZentrixADManager::onNativeClose},
    {"Zentrix_REWARD_OPEN", &ZentrixADManager::onRewardOpen},
    {"Zentrix_REWARD_COMPLETE", &ZentrixADManager::onRewardComplete},
    {"Zentrix_REWARD_CLOSE", &ZentrixADManager::onRewardClose},
    {"Zentrix_BANNER_OPEN", &ZentrixADManager::onBannerOpen},
    {"Zentrix_BANNER_CLOSE", &ZentrixADManager::onBannerClose},
    {"Zentrix_SPLASH_OPEN", &ZentrixADManager::onSplashOpen},
    {"Zentrix_SPLASH_CLOSE", &ZentrixADManager::onSplashClose},
};

// Stores an action in every slot that counts its runs under the slot's code.
void ArmEverySlot(ZentrixADManager& ads, std::map<std::string, int>& runs) {
  // The code is copied into a string because a structured binding cannot be captured by a lambda
  // in C++17. The map is captured by reference, so it has to outlive any run of the actions.
  for (auto [code, slot] : CODES) {
    std::string name = code;
    ads.*slot = [&runs, name] { runs[name]++; };
  }
}

TEST(ZentrixADManagerTest, EachCodeRunsOnlyItsOwnSlotOnceAndEmptiesIt) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  for (auto [code, slot] : CODES) {
    SCOPED_TRACE(code);
    std::map<std::string, int> runs;
    // Refills the slot emptied in the previous round and replaces the other actions too, which
    // still refer to that round's map.
    ArmEverySlot(*ads, runs);
    LogCapture log;
    ads->ZentrixCallback(code);
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("====OmnuCallback:") + code));
    // Comparing the whole map also catches an action that ran under another code.
    EXPECT_EQ(runs, (std::map<std::string, int>{{code, 1}}));
    EXPECT_FALSE(ads->*slot) << "one-shot: the slot is empty after the code";
    for (auto [other, otherSlot] : CODES) {
      if (otherSlot != slot) {
        EXPECT_TRUE(ads->*otherSlot) << other << " keeps its action";
      }
    }
    // The slot is empty by now, so the repeated code must leave the count at 1.
    ads->ZentrixCallback(code);
    EXPECT_EQ(runs[code], 1) << "the same code again does nothing";
  }
}

TEST(ZentrixADManagerTest, CodesAreMatchedAsExactTextAndOthersAreLoggedAndIgnored) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  std::map<std::string, int> runs;
  ArmEverySlot(*ads, runs);
  // Near misses: different case, a space after or before, and a missing prefix. Any trimming or
  // case folding in the match would run an action and fail the test.
  for (const char* message : {"zentrix_reward_complete", "Zentrix_Reward_Complete",
                              "Zentrix_REWARD_COMPLETE ", " Zentrix_REWARD_CLOSE", "REWARD_COMPLETE", ""}) {
    LogCapture log;
    ads->ZentrixCallback(message);
    EXPECT_TRUE(log.Contains(std::string("====OmnuCallback:") + message));
  }
  EXPECT_TRUE(runs.empty());
  // Ignored messages must not empty a slot either, or a later real code would find nothing to run.
  for (auto [code, slot] : CODES) EXPECT_TRUE(ads->*slot) << code;
}

TEST(ZentrixADManagerTest, MessagesFromTheJavaSideReachTheCallbackOnALaterFrame) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  int completed = 0;
  ads->onRewardComplete = [&completed] { completed++; };
  engine::JavaBridge::SendMessage(engine::JavaBridgeSettings::SDK_CALLBACK_OBJECT, "ZentrixCallback",
                                  "Zentrix_REWARD_COMPLETE");
  // Sending only queues the message; the handler does not run inside SendMessage.
  EXPECT_EQ(completed, 0);
  world.Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST(ZentrixADManagerTest, AnActionMayStoreTheNextActionForItsOwnCode) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  int runs = 0;
  // The slot has to be emptied before its action runs. Emptied afterwards, the action stored here
  // would be wiped and runs would stay at 1; as it is, the two codes give 1 + 10 = 11.
  ads->onInterClose = [&] {
    runs++;
    ads->onInterClose = [&runs] { runs += 10; };
  };
  ads->ZentrixCallback(ZentrixADManager::INTERSTITIAL_CLOSE);
  ads->ZentrixCallback(ZentrixADManager::INTERSTITIAL_CLOSE);
  EXPECT_EQ(runs, 11) << "the action stored while the first one ran is kept for the next code";
}

TEST(ZentrixADManagerTest, TheFirstManagerStaysTheInstance) {
  ServicesWorld world;
  ZentrixADManager* first = world.AddAdsManager();
  ZentrixADManager* second = world.AddAdsManager();
  // No frame has been stepped, so the instance is already set when the component is added.
  EXPECT_EQ(ZentrixADManager::instance.Get(), first);
  EXPECT_NE(first, second);
  EXPECT_TRUE(second->AndroidAdsManager) << "a later one is left alone, not broken";
}

TEST(ZentrixADManagerTest, DelayRunsTheCallbackAfterTheGivenSeconds) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  int runs = 0;
  ads->Delay([&runs] { runs++; }, 0.5f);
  // 0.4 s is 24 frames, short of the 30 that make up 0.5 s; the next 0.2 s brings the total to 36.
  world.Seconds(0.4f);
  EXPECT_EQ(runs, 0);
  world.Seconds(0.2f);
  EXPECT_EQ(runs, 1);
  // A further second shows that the delay fires once and does not repeat.
  world.Seconds(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST(ZentrixADManagerTest, BannerCallsShowAndHideTheTestSdksStrips) {
  using Banner = engine::TestSdkBridge::Banner;
  // Member pointers let one loop check each show and hide pair against the strip it controls.
  struct Case {
    void (ZentrixADManager::*show)();
    void (ZentrixADManager::*hide)();
    Banner banner;
  };
  const Case cases[] = {
      {&ZentrixADManager::ShowBannerView, &ZentrixADManager::HideBannerView, Banner::Standard},
      {&ZentrixADManager::ShowCollapsibleBannerView, &ZentrixADManager::HideCollapsibleBannerView,
       Banner::Collapsible},
      {&ZentrixADManager::ShowMRECBannerView, &ZentrixADManager::HideMRECBannerView, Banner::Mrec},
  };
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  for (const Case& c : cases) {
    (ads->*c.show)();
    EXPECT_TRUE(world.sdk()->IsBannerShown(c.banner));
    (ads->*c.hide)();
    EXPECT_FALSE(world.sdk()->IsBannerShown(c.banner));
  }
}

TEST(ZentrixADManagerTest, ReadinessAndShowsGoToTheMediationManager) {
  ServicesWorld world;
  ZentrixADManager* ads = world.AddAdsManager();
  ASSERT_TRUE(ads->AndroidAdsManager);
  EXPECT_TRUE(ads->IsAvailableRewardVideo("Hint"));
  EXPECT_TRUE(ads->IsAvailableIntertitial("next"));
  EXPECT_FALSE(ads->IsAvailableNative("menu")) << "the test SDK has no native ads";
  // Readiness is asked from the SDK at each call, so a change shows up at once without a frame in
  // between.
  world.sdk()->SetRewardReady(false);
  world.sdk()->SetInterstitialReady(false);
  EXPECT_FALSE(ads->IsAvailableRewardVideo("Hint"));
  EXPECT_FALSE(ads->IsAvailableIntertitial("next"));

  // Made ready again so that the show below has an interstitial to put up.
  world.sdk()->SetInterstitialReady(true);
  int closed = 0;
  ads->onInterClose = [&closed] { closed++; };
  ads->ShowInterstitial("next");
  EXPECT_EQ(world.sdk()->ShowingAd(), engine::TestSdkBridge::AdKind::Interstitial);
  // Closing sends a code through the message queue, so the stored action runs only in the frame
  // that follows.
  world.sdk()->PressClose();
  world.Frames(1);
  EXPECT_EQ(closed, 1);
}

TEST(ZentrixADManagerTest, WithoutAJavaSideNothingIsReadyAndEveryCallIsANoOp) {
  ServicesWorld world(std::make_unique<engine::NoJavaBridge>());
  ZentrixADManager* ads = world.AddAdsManager();
  // The manager still exists without a Java side but holds no Java object, which is the state the
  // calls below have to cope with.
  EXPECT_FALSE(ads->AndroidAdsManager);
  EXPECT_FALSE(ads->IsAvailableRewardVideo("Hint"));
  EXPECT_FALSE(ads->IsAvailableIntertitial("next"));
  EXPECT_FALSE(ads->IsAvailableNative("next"));
  LogCapture log;
  ads->ShowRewardVideo("Hint");
  ads->ShowInterstitial("next");
  ads->ShowNative("next");
  ads->ShowSplashView("start");
  ads->CancelSplashView();
  ads->ShowCollapsibleBannerView();
  ads->HideMRECBannerView();
  // Gives anything the calls might have queued or started a chance to show up before the log is
  // checked.
  world.Frames(2);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "quietly nothing";
  // No call may leave a message waiting for a Java side that is not there.
  EXPECT_EQ(engine::JavaBridge::PendingMessageCount(), 0u);
}

TEST(ZentrixToolsManagerTest, FallsBackWithoutTheJavaToolsObject) {
  ServicesWorld world(std::make_unique<engine::NoJavaBridge>());
  LogCapture log;
  // These are the fixed fallback values. The helpers are static, so no manager has to be added to
  // the world.
  EXPECT_EQ(ZentrixToolsManager::GetAppVersion(), "1.0.0");
  EXPECT_EQ(ZentrixToolsManager::GetStatusBarHeight(), 0.0f);
  EXPECT_EQ(ZentrixToolsManager::GetIosReviewTime(), 0);
  ZentrixToolsManager::Vibrator(30);
  ZentrixToolsManager::TurnToStoreDetail("com.neatly.game");
  ZentrixFirebaseRepoter::LogFirebaseEvent("level_start", "{}");
  ZentrixFirebaseRepoter::LogUserProperty("k", "v");
  EXPECT_FALSE(log.Contains("vibrate"));
  // Without a Java side the two Firebase calls write nothing, not even an empty file.
  EXPECT_FALSE(world.data().Exists(engine::TestSdkBridge::ANALYTICS_FILE));
}

TEST(ZentrixToolsManagerTest, CallsTheToolsObjectWithTheCurrentActivity) {
  ServicesWorld world;
  LogCapture log;
  EXPECT_EQ(ZentrixToolsManager::GetAppVersion(), engine::TestSdkBridge::VERSION_NAME);
  // This equals the fallback value, so it is the check for errors below that shows the call
  // matched its Java method.
  EXPECT_EQ(ZentrixToolsManager::GetStatusBarHeight(), 0.0f);
  ZentrixToolsManager::Vibrator(30);
  ZentrixToolsManager::TurnToStoreDetail("com.neatly.game");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "TestSdk: vibrate for 30 ms"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "TestSdk: open the app's store page"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "every signature matched the declared one";

  ZentrixFirebaseRepoter::LogFirebaseEvent("level_start", "{\"level\":3}");
  ZentrixFirebaseRepoter::LogUserProperty("skin", "blue");
  // The event's parameters arrive as text inside the argument list, so their quotes are escaped
  // once more in the line.
  EXPECT_EQ(world.AnalyticsLines(),
            (std::vector<std::string>{
                R"({"method":"ZentrixLogFirebaseEvent","args":["level_start","{\"level\":3}"]})",
                R"({"method":"ZentrixLogFirebaseUserProperty","args":["skin","blue"]})"}));
}

}  // namespace
