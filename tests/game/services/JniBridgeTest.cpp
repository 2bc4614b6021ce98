/*
 * Runs the game's services against a real JVM and checks that C++ calls find their Java methods
 * with the right name, signature and arguments. NEATLY_JAVA_DOUBLES_DIR decides at build time
 * between the real tests and a single skipped one. The fixture shares one JVM but gives each test
 * a new bridge and world, and clears the doubles' record before the test starts. TakeCalls then
 * fetches that record through the same bridge, so expected lists hold just the calls made since
 * the previous look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/VibratorManager.h"
#include "game/services/Analytics.h"
#include "game/services/BaseReward.h"
#include "game/services/ServicesWorld.h"
#include "game/services/TGAEvent.h"
#include "game/services/ZentrixFirebaseRepoter.h"
#include "game/services/ZentrixToolsManager.h"

#ifdef NEATLY_JAVA_DOUBLES_DIR
#include "engine/platform/JniBridge.h"
#endif

using namespace neatly;
using namespace neatly::ZentrixSDK;
using engine::LogCapture;
using engine::LogLevel;

namespace {

#ifdef NEATLY_JAVA_DOUBLES_DIR

// One JVM for the whole test program (a process can create only one), with the Java doubles of the SDK
// on its class path and JNI misuse turned into fatal errors.
JavaVM* TheJvm() {
  // The initialiser runs once, on first use. A failed start is remembered as null, so later calls
  // return null again without another attempt.
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + NEATLY_JAVA_DOUBLES_DIR;
    // The option struct wants plain char pointers, hence the casts. It does not copy the class
    // path, so that string has to live until the JVM is created. -Xrs makes the JVM use fewer
    // operating system signals, leaving them to the test program.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    // Zeroing the struct leaves ignoreUnrecognized false, so an option the JVM does not know makes
    // creation fail instead of being skipped.
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    // The cast gives both returns of the lambda the same type, which its deduced return type
    // needs.
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
    return created;
  }();
  return vm;
}

// A paid feature that counts what it is told.
class RewardButton : public BaseReward {
 public:
  int paid = 0;
  // Rises for a watched video and for one closed early, whereas paid rises only for the watched
  // one.
  int closed = 0;
  void RewardVideoCompleted(RewardType type) override {
    paid++;
    BaseReward::RewardVideoCompleted(type);
  }
  void RewardVideoClosed(RewardType type) override {
    closed++;
    BaseReward::RewardVideoClosed(type);
  }
};

// The game's services on the real JNI bridge, calling the Java doubles.
class JniBridgeTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs, and resetting an empty
  // world is harmless. The order matters: the bridge is checked before it is moved into the world,
  // and the ads object before TakeCalls calls through it.
  void SetUp() override {
    ASSERT_TRUE(TheJvm()) << "the JVM did not start";
    auto bridge = std::make_unique<engine::JniBridge>(TheJvm());
    ASSERT_TRUE(bridge->MessagesBound()) << "the player class's SendMessage is bound";
    world = std::make_unique<ServicesWorld>(std::move(bridge));
    ads = world->AddAdsManager();
    ASSERT_TRUE(ads->AndroidAdsManager);
    // Drops whatever was recorded before the test body, including calls made while the world was
    // set up.
    TakeCalls();
  }
  // Ends the world and its bridge but leaves the JVM running for the next test.
  void TearDown() override { world.reset(); }

  // The calls the doubles received since the last look.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> lines;
    // Fetching also empties the record, so a second look returns only newer calls.
    std::string all = ads->AndroidAdsManager->CallString("TakeCalls");
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find('\n', start);
      // The last line may lack a newline. For "a\nb" the first pass takes "a" and moves start to
      // 2; the second finds no newline, takes "b" and moves start past the end. A trailing newline
      // adds no empty entry.
      if (end == std::string::npos) end = all.size();
      lines.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  std::unique_ptr<ServicesWorld> world;
  // Not owned here; it becomes invalid when TearDown drops the world.
  ZentrixADManager* ads = nullptr;
};

TEST_F(JniBridgeTest, EveryAdsCallReachesItsJavaMethod) {
  LogCapture log;
  EXPECT_TRUE(ads->IsAvailableRewardVideo("Hint"));
  EXPECT_TRUE(ads->IsAvailableIntertitial("next"));
  // A negative answer is recorded like the others, so the list shows that Java was really asked.
  EXPECT_FALSE(ads->IsAvailableNative("menu"));
  ads->ShowSplashView("start");
  ads->CancelSplashView();
  ads->ShowCollapsibleBannerView();
  ads->HideCollapsibleBannerView();
  ads->ShowBannerView();
  ads->HideBannerView();
  ads->ShowMRECBannerView();
  ads->HideMRECBannerView();
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"ZentrixIsRewardADReady(Hint)", "ZentrixIsIntertitialADReady(next)",
                                      "ZentrixIsNativeADReady(menu)", "ZentrixShowSplashADWithOmnu(start)",
                                      "ZentrixCancelSplashADWithOmnu()", "ZentrixShowCollapsibleBannerView()",
                                      "ZentrixHideCollapsibleBannerView()", "ZentrixShowBannerView()",
                                      "ZentrixHideBannerView()", "ZentrixShowMRECBannerView()",
                                      "ZentrixHideMRECBannerView()"}));
  // A missing method or a wrong signature is logged as an error, so a log without errors backs up
  // the recorded list.
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(JniBridgeTest, ARewardedVideoAnswersFromAnSdkThreadAndIsReported) {
  struct Case {
    bool watched;
    int paid;
    std::vector<std::string> calls;
  };
  // The doubles record ad calls and analytics in one list, which fixes their order: readiness,
  // show, then the ShowAD event. FinishAD and ad_success follow only when the video was watched.
  const Case cases[] = {
      {true,
       1,
       {"ZentrixIsRewardADReady(Hint)", "ZentrixShowRewardAdOmnu(Hint)",
        R"(TD_Event(ShowAD, {"ad_type":"Hint"}))", R"(TD_Event(FinishAD, {"ad_type":"Hint"}))",
        "TrackAppsflyerEvent(ad_success, null)"}},
      {false,
       0,
       {"ZentrixIsRewardADReady(Hint)", "ZentrixShowRewardAdOmnu(Hint)",
        R"(TD_Event(ShowAD, {"ad_type":"Hint"}))"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched ? "watched" : "closed early");
    // A new button per case starts its counters at zero.
    auto* button = engine::GameObject::Create("HintButton")->AddComponent<RewardButton>();
    world->Frames(1);
    // Sets how the next video ends, so it comes before the request. This call is not part of the
    // recorded list.
    ads->AndroidAdsManager->Call("SetNextVideoWatched", {engine::JavaArg::Int(c.watched ? 1 : 0)});
    button->ShowReward(RewardType::Hint);
    // Even if the SDK thread has already answered, its codes wait in the queue until a frame
    // delivers them, so this holds whatever the thread timing.
    EXPECT_EQ(button->paid, 0) << "the codes arrive on a later frame";
    // One frame delivers both the complete and the close code.
    world->Frames(1);
    EXPECT_EQ(button->paid, c.paid);
    EXPECT_EQ(button->closed, 1);
    EXPECT_FALSE(button->onPlaying);
    EXPECT_EQ(TakeCalls(), c.calls);
    engine::Destroy(&button->gameObject());
  }
}

TEST_F(JniBridgeTest, NoVideoReadyAndAnInterstitialsClose) {
  auto* button = engine::GameObject::Create("HintButton")->AddComponent<RewardButton>();
  world->Frames(1);
  ads->AndroidAdsManager->Call("SetRewardReady", {engine::JavaArg::Int(0)});
  button->ShowReward(RewardType::SkipLevel);
  EXPECT_FALSE(button->onPlaying);
  ads->AndroidAdsManager->Call("SetRewardReady", {engine::JavaArg::Int(1)});
  int closed = 0;
  // Stored before the interstitial is shown, so the close code finds an action waiting.
  ads->onInterClose = [&closed] { closed++; };
  ads->ShowInterstitial("next");
  world->Frames(1);
  EXPECT_EQ(closed, 1);
  // The refused video leaves a readiness question and a ShowAD event but no show call. The
  // interstitial goes straight to its show call, with no readiness question before it.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ZentrixIsRewardADReady(SkipLevel)",
                                                   R"(TD_Event(ShowAD, {"ad_type":"SkipLevel"}))",
                                                   "ZentrixShowInterstitialOmnu(next)"}));
}

TEST_F(JniBridgeTest, ToolsTakeTheCurrentActivityAndAMillisecondLong) {
  LogCapture log;
  EXPECT_EQ(ZentrixToolsManager::GetAppVersion(), "2.4.1");
  EXPECT_FLOAT_EQ(ZentrixToolsManager::GetStatusBarHeight(), 48.5f);
  auto* vibrator = engine::GameObject::Create("VibratorManager")->AddComponent<VibratorManager>();
  // The vibrator component supplies the 30 ms seen in the recorded call, passed as a Java long.
  vibrator->PlayVibrator();
  ZentrixToolsManager::TurnToStoreDetail("com.neatly.game");
  ZentrixFirebaseRepoter::LogFirebaseEvent("level_start", "{}");
  ZentrixFirebaseRepoter::LogUserProperty("skin", "blue");
  // The store call carries only the activity; the package name given to TurnToStoreDetail does not
  // reach Java.
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{
                "ZentrixGetVersionName(NeatlyActivity)", "ZentrixGetStatusBarHeight(NeatlyActivity)",
                "ZentrixVibrator(NeatlyActivity, 30)", "ZentrixTurnToStoreDetail(NeatlyActivity)",
                "ZentrixLogFirebaseEvent(level_start, {})", "ZentrixLogFirebaseUserProperty(skin, blue)"}));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(JniBridgeTest, EveryAnalyticsBackendReachesItsJavaMethod) {
  const EventProperties level{{"level", 3}};
  TGAEvent::TrackEvent("e", level);
  // Missing properties differ by backend: this one receives an empty text, while the Appsflyer
  // call below receives "null".
  TGAEvent::ThinkingTrackEvent("e", std::nullopt);
  TGAEvent::FirebaseTrackEvent("e", level);
  TGAEvent::AppsflyerTrackEvent("e", std::nullopt);
  // The single-property calls wrap key and value into an object with one entry, such as {"k":"v"}.
  TGAEvent::TrackUserSuperProperty("k", std::string("v"));
  TGAEvent::TrackUserUpdateProperty("k", 1);
  // Lands in the Java method named SetThinkingUserAddOnceProperties, so the names on the two sides
  // do not line up.
  TGAEvent::TrackUserAddProperty("k", 2.5f);
  TGAEvent::TrackUserSetOnceProperty("k", 3);
  // These four pass a whole property set and reach a separate family of Java methods whose names
  // start with a lower-case "set".
  Dovrel::Analytics::SetThinkSuperProperties(level);
  Dovrel::Analytics::SetThinkUser(level);
  Dovrel::Analytics::SetThinkUserOnce(level);
  Dovrel::Analytics::SetThinkUserAdd(level);
  EXPECT_EQ(
      TakeCalls(),
      (std::vector<std::string>{
          R"(TD_Event(e, {"level":3}))", "TrackThinkingEvent(e, )", R"(TrackFirebaseEvent(e, {"level":3}))",
          "TrackAppsflyerEvent(e, null)", R"(SetThinkingSuperProperties({"k":"v"}))",
          R"(SetThinkingUserSetProperties({"k":1}))", R"(SetThinkingUserAddOnceProperties({"k":2.5}))",
          R"(SetThinkingUserSetOnceProperties({"k":3}))", R"(setThinkingDataUserSuperProperty({"level":3}))",
          R"(setThinkingDataUserProperty({"level":3}))", R"(setThinkingDataUserOnce({"level":3}))",
          R"(setThinkingDataUserAdd({"level":3}))"}));
}

TEST_F(JniBridgeTest, JavaFailuresAreLoggedAndPlayGoesOn) {
  LogCapture log;
  // The double throws here. JNI allows hardly any calls while an exception is pending, and
  // -Xcheck:jni watches for that, so the bridge has to clear it before the calls below.
  ads->ShowNative("menu");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "threw java.lang.IllegalStateException: no native ad for menu"));
  // The signature is built from the arguments: one text and no result give (Ljava/lang/String;)V.
  // The lookup fails because Java has no method of that name and shape.
  ads->AndroidAdsManager->Call("ZentrixShowNative", {engine::JavaArg::Text("menu")});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no method ZentrixShowNative(Ljava/lang/String;)V"));
  // An int where Java declares a long is another method.
  auto tools = ZentrixToolsManager::ToolsInstance.Get();
  // The activity's type in the signature comes from the kind of argument, so a null activity still
  // yields Landroid/app/Activity;.
  tools->Call("ZentrixVibrator", {engine::JavaArg::Activity(nullptr), engine::JavaArg::Int(30)});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no method ZentrixVibrator(Landroid/app/Activity;I)V"));
  // An unknown class gives null and a log line, so callers have to test the result.
  EXPECT_EQ(engine::JavaBridge::Get().FindClass("com.zentrix.sdk.NoSuchClass"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no class com.zentrix.sdk.NoSuchClass"));
  EXPECT_TRUE(ads->IsAvailableRewardVideo("Hint")) << "the bridge still works";
}

#else

// Shares its suite name with the fixture above, which works because only one of the two branches
// is compiled. Skipping keeps the absence visible in the test report.
TEST(JniBridgeTest, NeedsAJdk) {
  GTEST_SKIP() << "no JDK was found when building, so the JNI bridge is not built here";
}

#endif

}  // namespace
