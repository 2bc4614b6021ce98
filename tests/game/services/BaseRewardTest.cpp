/*
 * Drives a paid feature through ShowReward and checks four results together: the outcomes it is
 * told, what it pays, whether the music plays, and the lines in the analytics file. Most tests
 * build a RewardWorld, whose constructor steps one frame so that its components are started before
 * the first request. After a request, time is stepped past TestSdkBridge::AD_SECONDS, so the test
 * SDK ends its video and its codes travel through the ads manager back to the requester. Codes
 * arrive on a later frame, which is why the waits run slightly longer than the video.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridgeNone.h"
#include "game/audio/AudioPrefs.h"
#include "game/services/BaseReward.h"
#include "game/services/ServicesWorld.h"

using namespace neatly;
using engine::LogCapture;
using engine::TestSdkBridge;

namespace {

// A paid feature: records the outcomes it is told and pays once per completed video.
class RewardButton : public BaseReward {
 public:
  std::vector<std::string> outcomes;
  int paid = 0;

  void RewardVideoCompleted(RewardType type) override {
    paid++;
    outcomes.push_back(std::string("completed ") + RewardTypeName(type));
    BaseReward::RewardVideoCompleted(type);
  }
  void RewardVideoClosed(RewardType type) override {
    outcomes.push_back(std::string("closed ") + RewardTypeName(type));
    BaseReward::RewardVideoClosed(type);
  }
  void RewardVideoNotAvailable() override {
    outcomes.push_back("not available");
    BaseReward::RewardVideoNotAvailable();
  }
};

// The second argument is itself JSON text, so its quotes stay escaped inside the line. Lines are
// compared as exact text, which makes key order and spacing part of the check.
const std::string SHOW_HINT = R"({"method":"TD_Event","args":["ShowAD","{\"ad_type\":\"Hint\"}"]})";
const std::string FINISH_HINT = R"({"method":"TD_Event","args":["FinishAD","{\"ad_type\":\"Hint\"}"]})";
// An event without properties goes to this backend as the text "null", not as an empty argument.
const std::string AD_SUCCESS = R"({"method":"TrackAppsflyerEvent","args":["ad_success","null"]})";

// The ads manager, the music and one reward button, all started.
struct RewardWorld {
  // Takes ownership of the bridge and passes it on to the world. The frame comes last because it
  // starts the components added before it.
  explicit RewardWorld(std::unique_ptr<engine::JavaBridge> bridge = std::make_unique<TestSdkBridge>())
      : world(std::move(bridge)) {
    world.AddAdsManager();
    music = world.AddMusic();
    button = AddButton("HintButton");
    world.Frames(1);
  }
  // Steps no frame, so a button added after construction needs a Frames(1) from the caller before
  // it is used.
  RewardButton* AddButton(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<RewardButton>();
  }
  engine::AudioSource& player() { return *music->audioSource; }

  ServicesWorld world;
  BackgroundMusic* music = nullptr;
  RewardButton* button = nullptr;
};

TEST(BaseRewardTest, EachOutcomeOfAHintVideo) {
  enum class Ending { Watched, ClosedEarly, NotReady, NoJavaSide };
  struct Case {
    const char* name;
    Ending ending;
    std::vector<std::string> outcomes;
    int paid;
    std::vector<std::string> analytics;
  };
  // Payment hangs on "completed" alone: a watched video gives both outcomes, an early close gives
  // only "closed". The request writes ShowAD even when no video is ready, while without a Java
  // side nothing receives the event and the list stays empty.
  const Case cases[] = {
      {"watched to the end",
       Ending::Watched,
       {"completed Hint", "closed Hint"},
       1,
       {SHOW_HINT, FINISH_HINT, AD_SUCCESS}},
      {"closed early", Ending::ClosedEarly, {"closed Hint"}, 0, {SHOW_HINT}},
      {"no video ready", Ending::NotReady, {"not available"}, 0, {SHOW_HINT}},
      {"no Java side", Ending::NoJavaSide, {"not available"}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first branch is converted to the base pointer by hand because the two make_unique
    // results have different types and the conditional operator needs a common one.
    RewardWorld w(c.ending == Ending::NoJavaSide
                      ? std::unique_ptr<engine::JavaBridge>(std::make_unique<engine::NoJavaBridge>())
                      : std::make_unique<TestSdkBridge>());
    // Without this precondition, the check at the end that the music plays could not tell a
    // resumed track from one in some other state.
    ASSERT_TRUE(w.player().isPlaying()) << "the music runs before the video";
    // sdk() is null on the bridge without a Java side, so it is used only in cases that run on the
    // test SDK. Readiness has to be set before the request, which asks for it.
    if (c.ending == Ending::NotReady) w.world.sdk()->SetRewardReady(false);

    w.button->ShowReward(RewardType::Hint);
    const bool shown = c.ending == Ending::Watched || c.ending == Ending::ClosedEarly;
    EXPECT_EQ(w.button->onPlaying, shown);
    if (shown) {
      EXPECT_TRUE(w.player().isPaused()) << "the music waits while the video plays";
      EXPECT_EQ(w.world.sdk()->ShowingAd(), TestSdkBridge::AdKind::Rewarded);
      // One second is 60 frames, with the video still up, so no outcome may have been told yet.
      w.world.Seconds(1.0f);
      EXPECT_TRUE(w.button->outcomes.empty());
      if (c.ending == Ending::ClosedEarly) w.world.sdk()->PressClose();
      // Waits a full video length even after an early close, so a completion that still came at
      // the natural end would show up as a wrong payment.
      w.world.Seconds(TestSdkBridge::AD_SECONDS);
    }
    // Gives queued codes a frame to arrive; the cases that show no video pass through here too.
    w.world.Frames(2);
    EXPECT_EQ(w.button->outcomes, c.outcomes);
    EXPECT_EQ(w.button->paid, c.paid);
    EXPECT_FALSE(w.button->onPlaying);
    EXPECT_TRUE(w.player().isPlaying()) << "the music comes back with the outcome";
    EXPECT_EQ(w.world.AnalyticsLines(), c.analytics);
  }
}

TEST(BaseRewardTest, TheTypesNameIsThePlacementAndTheAdType) {
  RewardWorld w;
  const std::pair<RewardType, const char*> types[] = {{RewardType::UnlockLevel, "UnlockLevel"},
                                                      {RewardType::UnlockSkin, "UnlockSkin"},
                                                      {RewardType::GetCoins, "GetCoins"},
                                                      {RewardType::SkipLevel, "SkipLevel"},
                                                      {RewardType::Hint, "Hint"}};
  // Collects the lines of all the videos, because the analytics file keeps growing while the world
  // lives.
  std::vector<std::string> expected;
  for (auto [type, name] : types) {
    // A fresh capture per type, so a line logged for an earlier type cannot satisfy the checks.
    LogCapture log;
    w.button->ShowReward(type);
    EXPECT_TRUE(log.Contains(std::string("ShowReward ----- ") + name));
    EXPECT_TRUE(log.Contains(std::string("showing a test video for '") + name + "'"));
    // The extra 0.2 s is 12 frames, enough for the codes to arrive and free the button before the
    // next type is requested.
    w.world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
    EXPECT_EQ(w.button->outcomes.back(), std::string("closed ") + name);
    // Adds two lines here and AD_SUCCESS below, so five types give 15 expected lines.
    for (const char* event : {"ShowAD", "FinishAD"})
      expected.push_back(std::string(R"({"method":"TD_Event","args":[")") + event + R"(","{\"ad_type\":\")" +
                         name + R"(\"}"]})");
    expected.push_back(AD_SUCCESS);
  }
  std::vector<std::string> lines = w.world.AnalyticsLines();
  // Per video: "ShowAD" at the request, then "FinishAD" and "ad_success" at the end.
  ASSERT_EQ(lines.size(), expected.size());
  // Steps by one video: i = 3 is the ShowAD of the second type, with its FinishAD at 4 and
  // ad_success at 5. The size check above keeps i + 2 in range.
  for (size_t i = 0; i < lines.size(); i += 3) {
    EXPECT_EQ(lines[i], expected[i]);
    EXPECT_EQ(lines[i + 1], expected[i + 1]);
    EXPECT_EQ(lines[i + 2], expected[i + 2]);
  }
  EXPECT_EQ(w.button->paid, 5);
}

TEST(BaseRewardTest, ASecondTapWhileTheVideoIsPendingOnlyWritesItsConsoleLine) {
  RewardWorld w;
  LogCapture log;
  w.button->ShowReward(RewardType::Hint);
  // Half a second is 30 frames, so the second request meets a video that is still showing.
  w.world.Seconds(0.5f);
  w.button->ShowReward(RewardType::Hint);
  // The console line is written for both requests, but only the first one starts a video or
  // reports ShowAD.
  EXPECT_EQ(log.Count("ShowReward ----- Hint"), 2);
  EXPECT_EQ(log.Count("showing a test video"), 1);
  EXPECT_EQ(w.world.AnalyticsLines(), std::vector<std::string>{SHOW_HINT}) << "no second ShowAD";
  // With the half second already passed, this runs beyond the end of the video; a second pending
  // request would show here as a second payment.
  w.world.Seconds(TestSdkBridge::AD_SECONDS);
  EXPECT_EQ(w.button->paid, 1);
  EXPECT_EQ(w.world.AnalyticsLines(), (std::vector<std::string>{SHOW_HINT, FINISH_HINT, AD_SUCCESS}));
}

TEST(BaseRewardTest, NoVideoReadyLeavesTheButtonFreeToAskAgain) {
  RewardWorld w;
  w.world.sdk()->SetRewardReady(false);
  w.button->ShowReward(RewardType::Hint);
  // A refused request must not leave onPlaying set, since a pending request blocks further taps on
  // the same button.
  EXPECT_FALSE(w.button->onPlaying);
  w.world.sdk()->SetRewardReady(true);
  w.button->ShowReward(RewardType::Hint);
  EXPECT_EQ(w.world.sdk()->ShowingAd(), TestSdkBridge::AdKind::Rewarded);
  w.world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
  // The list spans both requests: the refusal first, then the two outcomes of the video that was
  // shown.
  EXPECT_EQ(w.button->outcomes, (std::vector<std::string>{"not available", "completed Hint", "closed Hint"}));
}

TEST(BaseRewardTest, ALaterRequesterTakesTheOutcomeAndTheEarlierOneGoesIdle) {
  RewardWorld w;
  RewardButton* skip = w.AddButton("SkipButton");
  // The constructor's frame ran before this button existed, so it needs its own.
  w.world.Frames(1);
  w.button->ShowReward(RewardType::Hint);
  LogCapture log;
  // The test SDK refuses a second video while one is up; the first video's codes now reach the skip button.
  skip->ShowReward(RewardType::SkipLevel);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the pending request of 'HintButton' gives way"));
  // The earlier requester is released inside the later call, before any frame passes.
  EXPECT_FALSE(w.button->onPlaying);
  w.world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
  // The video was started for Hint, yet the outcome says SkipLevel: the type comes from the
  // current requester, not from the SDK's code.
  EXPECT_EQ(skip->outcomes, (std::vector<std::string>{"completed SkipLevel", "closed SkipLevel"}));
  EXPECT_TRUE(w.button->outcomes.empty());
  EXPECT_EQ(w.button->paid, 0);

  // The skip button's video has ended by now, so this request gets a video of its own.
  w.button->ShowReward(RewardType::Hint);
  EXPECT_EQ(w.world.sdk()->ShowingAd(), TestSdkBridge::AdKind::Rewarded) << "the hint button still works";
}

TEST(BaseRewardTest, AnOutcomeForARequesterThatIsGoneOrHiddenIsHandledSafely) {
  RewardWorld w;
  w.button->ShowReward(RewardType::UnlockLevel);
  // The level list was left: the requester is hidden, and still paid.
  w.button->gameObject().SetActive(false);
  w.world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
  EXPECT_EQ(w.button->paid, 1);

  // A new button, started by its own frame, keeps this half apart from the hidden one above.
  RewardButton* gone = w.AddButton("Gone");
  w.world.Frames(1);
  gone->ShowReward(RewardType::GetCoins);
  // From here on the pointer is not used again; the music resuming is the sign that the codes were
  // handled without a requester.
  engine::Destroy(&gone->gameObject());
  w.world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
  EXPECT_TRUE(w.player().isPlaying()) << "nobody is left to pay, but the music comes back";
}

TEST(BaseRewardTest, MusicSwitchedOffStaysPausedAfterTheVideo) {
  // Built without RewardWorld because of the order: the world's constructor reloads the
  // preferences from a fresh folder, so the switch must be written after it and before the first
  // frame starts the music.
  ServicesWorld world;
  engine::PlayerPrefs::SetInt(AudioPrefs::MUSIC_ENABLED, AudioPrefs::SWITCHED_OFF);
  world.AddAdsManager();
  BackgroundMusic* music = world.AddMusic();
  auto* button = engine::GameObject::Create("HintButton")->AddComponent<RewardButton>();
  world.Frames(1);
  ASSERT_TRUE(music->audioSource->mute());
  button->ShowReward(RewardType::Hint);
  world.Seconds(TestSdkBridge::AD_SECONDS + 0.2f);
  EXPECT_EQ(button->paid, 1);
  // With the music enabled, the same wait ends in isPlaying; here the pause made for the video
  // stays.
  EXPECT_TRUE(music->audioSource->isPaused());
}

TEST(BaseRewardTest, WithoutAnAdsManagerTheRequestIsLoggedAndEndsAtOnce) {
  ServicesWorld world;
  auto* button = engine::GameObject::Create("HintButton")->AddComponent<RewardButton>();
  world.Frames(1);
  LogCapture log;
  button->ShowReward(RewardType::Hint);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no ZentrixADManager in the scene"));
  // No frame is stepped after the request, so "not available" must be told inside ShowReward
  // itself.
  EXPECT_EQ(button->outcomes, std::vector<std::string>{"not available"});
  EXPECT_FALSE(button->onPlaying);
}

}  // namespace
