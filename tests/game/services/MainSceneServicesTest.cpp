/*
 * Checks the services as they are wired in the shipped main scene, and the choice of Java side in
 * the built app. The fixture installs the test SDK, loads the scene and steps two frames, so tests
 * start with running services. The app test instead launches the program as a child process and
 * reads its console output from a file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeSettings.h"
#include "engine/platform/TestSdkBridge.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/ObjectPool.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/audio/VibratorManager.h"
#include "game/services/BaseReward.h"
#include "game/services/ZentrixADManager.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

// A hint button as a player meets it: it adds a hint when its video completes.
class HintButton : public BaseReward {
 public:
  int hints = 0;
  void RewardVideoCompleted(RewardType type) override {
    hints++;
    BaseReward::RewardVideoCompleted(type);
  }
};

// The real main scene and assets, the test SDK as the Java side.
class MainSceneServicesTest : public ::testing::Test {
 protected:
  MainSceneServicesTest() : world(NEATLY_ASSETS_DIR) {
    // The bridge must be in place before the scene loads, because the ads manager takes its Java
    // object from it. The raw pointer is kept first, since the move leaves the local variable
    // empty.
    auto bridge = std::make_unique<engine::TestSdkBridge>();
    sdk = bridge.get();
    engine::JavaBridge::Use(std::move(bridge));
    world.Load("Main");
    world.Frames(2);
  }
  ~MainSceneServicesTest() override {
    // The world shuts down while its bridge is still installed; only then is the bridge taken
    // away.
    world.Quit();
    engine::JavaBridge::Use(nullptr);
  }
  std::vector<std::string> AnalyticsLines() {
    std::vector<std::string> lines;
    std::istringstream in(world.data().Read(engine::TestSdkBridge::ANALYTICS_FILE));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  GameWorld world;
  engine::TestSdkBridge* sdk = nullptr;
};

TEST_F(MainSceneServicesTest, TheServicesAreInTheSceneWithEveryNamedSoundAndTheMusicRunning) {
  ZentrixSDK::ZentrixADManager* ads = ZentrixSDK::ZentrixADManager::instance.Get();
  ASSERT_TRUE(ads);
  // The SDK addresses its messages by object name, so a renamed object in the scene would no
  // longer receive them.
  EXPECT_EQ(ads->gameObject().GetName(), engine::JavaBridgeSettings::SDK_CALLBACK_OBJECT);
  EXPECT_TRUE(ads->AndroidAdsManager);

  SoundManager* sounds = SoundManager::Instance.Get();
  ASSERT_TRUE(sounds);
  for (const char* name : {"Object_TakeUp", "Object_TakeDown1", "Object_TakeDown2", "Object_TakeDownSuccess",
                           "Level_Success", "UI_Button", "Box_Progress", "Star"}) {
    // Checked before the lookup below, because operator[] would insert an empty entry for a
    // missing name and then be dereferenced.
    ASSERT_TRUE(sounds->nameToSound.count(name)) << name;
    EXPECT_GT(sounds->nameToSound[name]->length(), 0.04f) << name << " is a real sound";
  }
  ASSERT_TRUE(sounds->soundPool);
  EXPECT_GT(sounds->soundPool->instances.size(), 0u);
  EXPECT_EQ(sounds->bgMusic.Get(), BackgroundMusic::Instance.Get());

  BackgroundMusic* music = BackgroundMusic::Instance.Get();
  ASSERT_TRUE(music);
  ASSERT_TRUE(music->audioSource->clip());
  EXPECT_EQ(music->audioSource->clip()->name(), "BGLoop");
  EXPECT_GE(music->audioSource->clip()->length(), 20.0f);
  EXPECT_TRUE(music->audioSource->isPlaying());

  EXPECT_TRUE(VibratorManager::Instance);
  EXPECT_TRUE(Vibration::Find());
}

TEST_F(MainSceneServicesTest, AHintVideoWatchedToTheEndPaysAndIsReportedInOrder) {
  auto* button = engine::GameObject::Create("HintButton")->AddComponent<HintButton>();
  world.Frames(1);
  button->ShowReward(RewardType::Hint);
  EXPECT_TRUE(BackgroundMusic::Instance->audioSource->isPaused());
  // The cast drops any fraction of a frame; the five extra frames make up for it and let the codes
  // arrive.
  world.Frames(static_cast<int>(engine::TestSdkBridge::AD_SECONDS * 60) + 5);
  EXPECT_EQ(button->hints, 1);
  EXPECT_TRUE(BackgroundMusic::Instance->audioSource->isPlaying());
  EXPECT_EQ(AnalyticsLines(),
            (std::vector<std::string>{R"({"method":"TD_Event","args":["ShowAD","{\"ad_type\":\"Hint\"}"]})",
                                      R"({"method":"TD_Event","args":["FinishAD","{\"ad_type\":\"Hint\"}"]})",
                                      R"({"method":"TrackAppsflyerEvent","args":["ad_success","null"]})"}));
}

// Runs the real app headless with extra arguments; its console.
std::string RunApp(const std::string& dataDir, const std::string& args) {
  // A second run with the same folder overwrites this file, so the text is returned rather than
  // the path.
  std::string console = dataDir + "/console.txt";
  // The dummy drivers let SDL start without a screen or sound device. Paths are quoted as single
  // words, while args stays unquoted so that "--ads none" splits into two. The error stream is
  // redirected after the output, so both end up in the file.
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --frames 30 --data-dir '" + dataDir + "' " + args + " > '" + console +
                        "' 2>&1";
  int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first. EXPECT is
  // used because ASSERT cannot return from a function that yields a string.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(console);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AppAdsOptionTest, TheAdsOptionPicksTheTestSdkOrNoJavaSide) {
  TempDir data;
  std::string test = RunApp(data.path(), "");
  EXPECT_NE(test.find("JavaBridge: test SDK"), std::string::npos) << test;
  std::string none = RunApp(data.path(), "--ads none");
  EXPECT_NE(none.find("JavaBridge: none"), std::string::npos) << none;
  // Leaving off the first letter catches both "Error" and "error".
  EXPECT_EQ(none.find("rror"), std::string::npos) << "no Java side is no error: " << none;
}

}  // namespace
