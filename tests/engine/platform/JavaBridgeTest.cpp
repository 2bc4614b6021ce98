/*
 * Tests the Java bridge from method descriptors and message delivery up to a test SDK that plays
 * the Java side. A call on a Java object reaches the test SDK, which shows an overlay in the
 * scene, logs, or appends to a file. Its callbacks return as queued messages, which Scene::Tick
 * hands to the object with the given name. The bridge and its queue are global, so each test that
 * installs a bridge must also take it out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeNone.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "engine/platform/TestSdkBridge.h"
#include "engine/platform/TestSdkOverlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace S = JavaBridgeSettings;
constexpr float FRAME = 1.0f / 60.0f;

// Takes the SDK's callback messages the way the game's ads manager does.
class CallbackRecorder : public Behaviour, public JavaMessageReceiver {
 public:
  std::vector<std::string> received;
  // Returning false for other methods lets the bridge report the message as one that nobody took.
  bool OnJavaMessage(const std::string& method, const std::string& message) override {
    if (method != S::SDK_CALLBACK_METHOD) return false;
    received.push_back(message);
    return true;
  }
};

std::string Sdk(const char* simpleName) {
  return std::string(S::SDK_PACKAGE) + "." + simpleName;
}

// A scene with the SDK's callback object, the test SDK as the bridge and a fresh data folder.
class TestSdkTest : public ::testing::Test {
 protected:
  // The scene member already exists here, so the callback object is created in it. That object
  // must bear the SDK's callback name, because messages find their target by name.
  TestSdkTest() {
    Time::Reset();
    DataFolder::SetPersistentDataPath(data.path());
    auto bridge = std::make_unique<TestSdkBridge>();
    // Taken before the move, which leaves the unique_ptr empty.
    sdk = bridge.get();
    JavaBridge::Use(std::move(bridge));
    recorder = GameObject::Create(S::SDK_CALLBACK_OBJECT)->AddComponent<CallbackRecorder>();
  }
  // The body runs before the members are destroyed, so the bridge is taken out while the scene and
  // the data folder still exist.
  ~TestSdkTest() override { JavaBridge::Use(nullptr); }

  // Passes the class's own name as the return type, because the return type is part of the
  // descriptor that picks the method. Gives null when the bridge does not know the class.
  std::shared_ptr<JavaObject> Singleton(const char* simpleName, const char* method) {
    auto cls = JavaBridge::Get().FindClass(Sdk(simpleName));
    return cls ? cls->CallStaticObject(method, Sdk(simpleName)) : nullptr;
  }
  void Seconds(float seconds) {
    // Runs whole frames, rounded to the nearest: 1.5 seconds make 90 ticks and 1.6 make 96. The
    // added 0.5 keeps a float quotient just under a whole number from losing a frame.
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); i++) scene.Tick(FRAME);
  }
  TestSdkOverlay* Overlay() { return scene.FindObjectOfType<TestSdkOverlay>(true); }

  TempDir data;
  Scene scene;
  // Not owned here: the unique_ptr went to JavaBridge::Use.
  TestSdkBridge* sdk = nullptr;
  CallbackRecorder* recorder = nullptr;
};

// Each case pairs arguments and a return type with the exact text JNI would look up, such as J for
// a long and Z for a boolean. The activities are null on purpose: the descriptor comes from the
// kind of argument, not from the object in it.
TEST(JavaTypeTest, DescriptorsFollowTheJniSignatureRules) {
  struct Case {
    JavaArgs args;
    JavaType returns;
    const char* descriptor;
  };
  const Case cases[] = {
      {{},
       JavaType::Object("com.zentrix.sdk.ZentrixMediationManager"),
       "()Lcom/zentrix/sdk/ZentrixMediationManager;"},
      {{JavaArg::Text("Hint")}, JavaType::Boolean(), "(Ljava/lang/String;)Z"},
      {{JavaArg::Activity(nullptr), JavaArg::Long(30)}, JavaType::Void(), "(Landroid/app/Activity;J)V"},
      {{JavaArg::Activity(nullptr)}, JavaType::Float(), "(Landroid/app/Activity;)F"},
      {{JavaArg::Int(3), JavaArg::Text("a"), JavaArg::Text("b")},
       JavaType::String(),
       "(ILjava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaMethodDescriptor(c.args, c.returns), c.descriptor);
}

TEST(JavaBridgeMessagesTest, ArriveOnALaterFrameInOrderAtTheNamedObject) {
  Time::Reset();
  Scene scene;
  auto* recorder = GameObject::Create("Receiver")->AddComponent<CallbackRecorder>();
  JavaBridge::SendMessage("Receiver", S::SDK_CALLBACK_METHOD, "first");
  JavaBridge::SendMessage("Receiver", S::SDK_CALLBACK_METHOD, "second");
  EXPECT_TRUE(recorder->received.empty()) << "never inside the call that sent them";
  scene.Tick(FRAME);
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(JavaBridge::PendingMessageCount(), 0u);

  LogCapture log;
  // Two ways to lose a message, each with its own warning: no object has the name, or the object
  // exists but its receiver returns false. Neither may reach the recorder's list, which stays at
  // two.
  JavaBridge::SendMessage("Nobody", S::SDK_CALLBACK_METHOD, "lost");
  JavaBridge::SendMessage("Receiver", "SomeOtherMethod", "ignored");
  scene.Tick(FRAME);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no active scene object 'Nobody'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing on 'Receiver' takes SomeOtherMethod(\"ignored\")"));
  EXPECT_EQ(recorder->received.size(), 2u);
}

TEST(JavaBridgeMessagesTest, AMessageSentWhileDeliveringWaitsForTheNextFrame) {
  Time::Reset();
  Scene scene;
  struct Echo : Behaviour, JavaMessageReceiver {
    std::vector<std::string> got;
    bool OnJavaMessage(const std::string&, const std::string& message) override {
      got.push_back(message);
      // Sent from inside the handler, so it joins the queue while that queue is being delivered.
      // Delivery must stop at what was queued when it began; otherwise "pong" would arrive in the
      // first tick, and two objects answering each other could hold a frame for ever.
      if (message == "ping") JavaBridge::SendMessage("Echo", "M", "pong");
      return true;
    }
  };
  auto* echo = GameObject::Create("Echo")->AddComponent<Echo>();
  JavaBridge::SendMessage("Echo", "M", "ping");
  scene.Tick(FRAME);
  EXPECT_EQ(echo->got, (std::vector<std::string>{"ping"}));
  scene.Tick(FRAME);
  EXPECT_EQ(echo->got, (std::vector<std::string>{"ping", "pong"}));
}

// A message queued under one bridge must not reach the game under the next. The generation only
// has to differ after the change, so compare it for equality and do not count on its step.
TEST(JavaBridgeTest, ReplacingTheBridgeDropsQueuedMessagesAndMovesTheGeneration) {
  JavaBridge::SendMessage("Anyone", "M", "stale");
  uint64_t before = JavaBridge::Generation();
  JavaBridge::Use(std::make_unique<NoJavaBridge>());
  EXPECT_EQ(JavaBridge::PendingMessageCount(), 0u);
  EXPECT_NE(JavaBridge::Generation(), before);
  EXPECT_EQ(JavaBridge::Get().FindClass(Sdk("ZentrixToolsManager")), nullptr) << "no Java side at all";
  // Takes the empty bridge out again, so that it does not carry over into later tests.
  JavaBridge::Use(nullptr);
}

TEST_F(TestSdkTest, AnswersOnlyTheDeclaredClassesAndSignatures) {
  auto tools = Singleton("ZentrixToolsManager", "instance");
  ASSERT_TRUE(tools);
  // Compares the pointers, so a fresh object with the same content would fail.
  EXPECT_EQ(tools, Singleton("ZentrixToolsManager", "instance")) << "one singleton";
  auto player = JavaBridge::Get().FindClass(S::PLAYER_CLASS);
  ASSERT_TRUE(player);
  auto activity = player->GetStaticObjectField(S::CURRENT_ACTIVITY_FIELD, S::ACTIVITY_CLASS);
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->className(), S::ACTIVITY_CLASS);

  LogCapture log;
  tools->Call("ZentrixVibrator", {JavaArg::Activity(activity), JavaArg::Long(30)});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "TestSdk: vibrate for 30 ms"));
  EXPECT_EQ(tools->CallString("ZentrixGetVersionName", {JavaArg::Activity(activity)}),
            TestSdkBridge::VERSION_NAME);

  // The earlier call logged "vibrate for 30 ms"; without clearing, the check below that nothing
  // vibrated would find that line.
  log.Clear();
  // An int where Java declares a long is a different method, as it would be through JNI.
  tools->Call("ZentrixVibrator", {JavaArg::Activity(activity), JavaArg::Int(30)});
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ZentrixVibrator is declared (Landroid/app/Activity;J)V, called as "
                           "(Landroid/app/Activity;I)V"));
  EXPECT_FALSE(log.Contains("vibrate for"));
  // An unknown method gives an empty string and an error in the log, so a misspelt name does not
  // stop the caller.
  EXPECT_EQ(tools->CallString("ZentrixGetVersion", {JavaArg::Activity(activity)}), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no method ZentrixGetVersion"));
  EXPECT_EQ(JavaBridge::Get().FindClass("com.other.ZentrixToolsManager"), nullptr) << "the package counts";
  // The field must be asked for by its exact declared type. Even a superclass such as Object gives
  // null, as a JNI field lookup would find no match.
  EXPECT_EQ(player->GetStaticObjectField(S::CURRENT_ACTIVITY_FIELD, "java.lang.Object"), nullptr);
}

// Follows one rewarded video through its three-second countdown. The game hears of the opening
// first, then of the completion and last of the close, so the reward is known before the ad is
// reported gone.
TEST_F(TestSdkTest, AWatchedVideoCountsDownThenCompletesAndCloses) {
  auto ads = Singleton("ZentrixMediationManager", "getInstance");
  ASSERT_TRUE(ads);
  EXPECT_TRUE(ads->CallBool("ZentrixIsRewardADReady", {JavaArg::Text("Hint")}));
  ads->Call("ZentrixShowRewardAdOmnu", {JavaArg::Text("Hint")});
  ASSERT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::Rewarded);
  ASSERT_TRUE(Overlay());
  EXPECT_EQ(Overlay()->CountdownText(), "3");

  Seconds(1.5f);
  // About 1.5 seconds remain and the text rounds up, so it shows 2.
  EXPECT_EQ(Overlay()->CountdownText(), "2");
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"Zentrix_REWARD_OPEN"}));
  // Brings the total to 3.1 seconds, just past the end of the countdown.
  Seconds(1.6f);
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::None);
  // Messages sent during one tick can arrive in the next, so one more frame is needed to collect
  // them all.
  scene.Tick(FRAME);
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"Zentrix_REWARD_OPEN", "Zentrix_REWARD_COMPLETE",
                                                          "Zentrix_REWARD_CLOSE"}));
}

TEST_F(TestSdkTest, ClosingEarlySendsOnlyTheClose) {
  auto ads = Singleton("ZentrixMediationManager", "getInstance");
  ads->Call("ZentrixShowRewardAdOmnu", {JavaArg::Text("SkipLevel")});
  Seconds(1.0f);
  sdk->PressClose();
  // Runs well past the moment the countdown would have ended, to show that a video closed after
  // one second sends no late completion.
  Seconds(4.0f);
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"Zentrix_REWARD_OPEN", "Zentrix_REWARD_CLOSE"}));

  recorder->received.clear();
  // An interstitial has its own pair of messages and no completion, as there is nothing to earn.
  ads->Call("ZentrixShowInterstitialOmnu", {JavaArg::Text("next")});
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::Interstitial);
  Seconds(0.5f);
  sdk->PressClose();
  scene.Tick(FRAME);
  EXPECT_EQ(recorder->received,
            (std::vector<std::string>{"Zentrix_INTERSTITIAL_OPEN", "Zentrix_INTERSTITIAL_CLOSE"}));
}

TEST_F(TestSdkTest, TheAdCoversTheGameUntilItsCloseButtonIsClicked) {
  // The screen size is static, so the guard restores it on every way out of the test.
  struct ScreenGuard {
    int w = Screen::width, h = Screen::height;
    ~ScreenGuard() {
      Screen::width = w;
      Screen::height = h;
    }
  } guard;
  Screen::width = 540;
  Screen::height = 960;
  // A game button filling the screen below the ad.
  GameObject* gameCanvas = RectTransform::Create("GameCanvas");
  gameCanvas->AddComponent<Canvas>();
  gameCanvas->AddComponent<CanvasScaler>();
  GameObject* under = RectTransform::Create("Under", &gameCanvas->transform());
  // Anchors from corner to corner with a zero size delta make the button as large as the canvas,
  // so a click anywhere on the screen would hit it if nothing lay above.
  RectTransform::Ensure(*under).SetAnchors({0, 0}, {1, 1});
  RectTransform::Ensure(*under).SetSizeDelta({0, 0});
  under->AddComponent<Image>();
  int gameClicks = 0;
  under->AddComponent<Button>()->onClick.AddListener([&gameClicks] { gameClicks++; });

  PointerState pointer;
  // The source holds a reference to the local pointer, so it must be removed before this function
  // returns.
  EventSystem::Instance().SetPointerSource([&pointer] { return pointer; });
  // Plays a click over three frames: pressed, released, then idle. Press and release need separate
  // ticks, because the event system reads the pointer source's state as it stands in each frame.
  auto click = [&](Vector2 at) {
    pointer = {true, false, true, at};
    scene.Tick(FRAME);
    pointer = {false, true, false, at};
    scene.Tick(FRAME);
    pointer = {};
    scene.Tick(FRAME);
  };
  auto ads = Singleton("ZentrixMediationManager", "getInstance");
  ads->Call("ZentrixShowRewardAdOmnu", {JavaArg::Text("Hint")});
  scene.Tick(FRAME);
  // The centre of the 540 by 960 screen, where both the ad and the game button lie.
  click({270, 480});
  EXPECT_EQ(gameClicks, 0) << "the ad takes the press";
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::Rewarded);
  // The close button sits in the top-right corner (origin bottom-left).
  click({0.84f * 540, 0.935f * 960});
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::None);
  // The same point as the first click now reaches the game. This proves that the button worked all
  // along and that the ad was what held the press back.
  click({270, 480});
  EventSystem::Instance().SetPointerSource(nullptr);
  EXPECT_EQ(gameClicks, 1);
  // Closing by the button before the countdown ends brings no completion, just as PressClose does.
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"Zentrix_REWARD_OPEN", "Zentrix_REWARD_CLOSE"}));
}

TEST_F(TestSdkTest, NothingShowsWhenNotReadyOrWhileAnotherAdIsUp) {
  auto ads = Singleton("ZentrixMediationManager", "getInstance");
  sdk->SetRewardReady(false);
  EXPECT_FALSE(ads->CallBool("ZentrixIsRewardADReady", {JavaArg::Text("Hint")}));
  LogCapture log;
  ads->Call("ZentrixShowRewardAdOmnu", {JavaArg::Text("Hint")});
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::None);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no rewarded video is ready for 'Hint'"));
  scene.Tick(FRAME);
  // The close comes without an open before it, so code that waits for the close must not rely on
  // having seen an open.
  EXPECT_EQ(recorder->received, (std::vector<std::string>{"Zentrix_REWARD_CLOSE"}))
      << "a failed show still ends, so nobody waits for it for ever";
  recorder->received.clear();

  sdk->SetRewardReady(true);
  ads->Call("ZentrixShowInterstitialOmnu", {JavaArg::Text("next")});
  // Asked for while the interstitial is up, this request is dropped without any message of its
  // own, unlike the one that was not ready. Both lists of expected messages show the difference.
  ads->Call("ZentrixShowRewardAdOmnu", {JavaArg::Text("Hint")});
  EXPECT_EQ(sdk->ShowingAd(), TestSdkBridge::AdKind::Interstitial);
  // Long enough for the interstitial to close by itself, with no press on its button.
  Seconds(3.2f);
  EXPECT_EQ(recorder->received,
            (std::vector<std::string>{"Zentrix_INTERSTITIAL_OPEN", "Zentrix_INTERSTITIAL_CLOSE"}));
}

TEST_F(TestSdkTest, BannersAreStripsStackedFromTheBottomEdge) {
  auto ads = Singleton("ZentrixMediationManager", "getInstance");
  using Banner = TestSdkOverlay::Banner;
  ads->Call("ZentrixShowBannerView");
  ASSERT_TRUE(Overlay());
  EXPECT_TRUE(Overlay()->IsBannerVisible(Banner::Standard));
  ads->Call("ZentrixShowCollapsibleBannerView");
  ads->Call("ZentrixShowMRECBannerView");
  EXPECT_TRUE(sdk->IsBannerShown(TestSdkBridge::Banner::Mrec));
  // Reads a strip's lower edge as a fraction of its parent's height. A missing strip gives -1,
  // which fails each of the position checks below.
  auto bottomOf = [this](const char* name) {
    GameObject* strip = scene.Find(std::string("TestSdkOverlay/") + name);
    return strip ? RectTransform::Ensure(*strip).anchorMin().y : -1.0f;
  };
  // The standard banner was shown first, yet the collapsible one takes the lowest place: the order
  // of the stack is fixed by kind, not by the order of the calls.
  EXPECT_FLOAT_EQ(bottomOf("CollapsibleBanner"), 0.0f);
  EXPECT_GT(bottomOf("Banner"), 0.0f) << "above the collapsible banner";
  EXPECT_GT(bottomOf("MRECBanner"), bottomOf("Banner"));

  ads->Call("ZentrixHideCollapsibleBannerView");
  ads->Call("ZentrixHideMRECBannerView");
  EXPECT_FALSE(Overlay()->IsBannerVisible(Banner::Collapsible));
  EXPECT_FALSE(Overlay()->IsBannerVisible(Banner::Mrec));
  EXPECT_FLOAT_EQ(bottomOf("Banner"), 0.0f) << "alone, the banner drops to the edge";
}

TEST_F(TestSdkTest, AnalyticsCallsAppendJsonLinesToTheDataFolder) {
  auto analytics = JavaBridge::Get()
                       .FindClass(std::string(S::ANALYTICS_PACKAGE) + ".ADsManager")
                       ->CallStaticObject("getInstance", std::string(S::ANALYTICS_PACKAGE) + ".ADsManager");
  ASSERT_TRUE(analytics);
  // The second argument is JSON text passed as a plain string. It is stored as a string too, not
  // as a nested object, so its quotes come out escaped in the line.
  analytics->Call("TD_Event", {JavaArg::Text("ShowAD"), JavaArg::Text("{\"ad_type\":\"Hint\"}")});
  analytics->Call("setThinkingDataUserProperty", {JavaArg::Text("{}")});
  auto firebase = Singleton("ZentrixFirebaseManager", "instance");
  firebase->Call("ZentrixLogFirebaseUserProperty", {JavaArg::Text("k"), JavaArg::Text("v")});
  // Calls on two different classes share one file, one line per call and in call order, each
  // ending in a newline.
  EXPECT_EQ(data.Read(TestSdkBridge::ANALYTICS_FILE),
            "{\"method\":\"TD_Event\",\"args\":[\"ShowAD\",\"{\\\"ad_type\\\":\\\"Hint\\\"}\"]}\n"
            "{\"method\":\"setThinkingDataUserProperty\",\"args\":[\"{}\"]}\n"
            "{\"method\":\"ZentrixLogFirebaseUserProperty\",\"args\":[\"k\",\"v\"]}\n");
}

// In a browser the data folder is where nobody looks; the lines go to the log, which is the console there.
TEST_F(TestSdkTest, AnalyticsCallsGoToTheLogWhenAskedTo) {
  sdk->SetAnalyticsToLog(true);
  LogCapture log;
  Singleton("ZentrixFirebaseManager", "instance")
      ->Call("ZentrixLogFirebaseEvent", {JavaArg::Text("level_start"), JavaArg::Text("{}")});
  EXPECT_TRUE(
      log.Contains(LogLevel::Info,
                   "Analytics: {\"method\":\"ZentrixLogFirebaseEvent\",\"args\":[\"level_start\",\"{}\"]}"));
  // The log takes the place of the file; the lines do not go to both.
  EXPECT_FALSE(data.Exists(TestSdkBridge::ANALYTICS_FILE));
}

}  // namespace
