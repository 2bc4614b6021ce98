/*
 * Checks background music and phone vibration in a simulated world whose time the tests step with
 * Frames and Seconds. The music tests drive the player through its component and through the sound
 * manager's switch. The vibration tests read the log of a test bridge to learn whether the phone
 * buzzed. Both settings live in PlayerPrefs, where 1 means off, so a test that needs the music off
 * from the start stores the value before it adds the component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridgeNone.h"
#include "game/audio/AudioPrefs.h"
#include "game/audio/Vibration.h"
#include "game/audio/VibratorManager.h"
#include "game/services/ServicesWorld.h"

using namespace neatly;
using engine::LogCapture;
using engine::PlayerPrefs;

namespace {

TEST(BackgroundMusicTest, StartsTheLoopAtStart) {
  ServicesWorld world;
  BackgroundMusic* music = world.AddMusic();
  world.Frames(1);
  engine::AudioSource& player = *music->audioSource;
  ASSERT_TRUE(player.clip());
  EXPECT_EQ(player.clip()->name(), "BGLoop");
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(player.loop());
  EXPECT_FALSE(player.mute());
  world.Seconds(30.0f);
  EXPECT_TRUE(player.isPlaying()) << "loops past the 24 s track";
  EXPECT_TRUE(music->gameObject().dontDestroyOnLoad());
}

TEST(BackgroundMusicTest, SwitchedOffAtStartItRunsMutedAndUnmutesWhereItIs) {
  ServicesWorld world;
  PlayerPrefs::SetInt("music_enabled", 1);
  BackgroundMusic* music = world.AddMusic();
  SoundManager* sounds = world.AddSoundManager({});
  world.Frames(1);
  engine::AudioSource& player = *music->audioSource;
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(player.mute());
  world.Seconds(2.0f);
  float at = player.time();
  // The position must advance while muted. The bound sits a little under the 2 s just run, so
  // frame rounding cannot fail it.
  EXPECT_GT(at, 1.9f);
  sounds->ToggleMusic(true);
  EXPECT_FALSE(player.mute());
  EXPECT_FLOAT_EQ(player.time(), at) << "picked up at its current position";
  sounds->ToggleMusic(false);
  EXPECT_TRUE(player.mute());
  EXPECT_TRUE(player.isPlaying());
}

TEST(BackgroundMusicTest, PauseContinueAndClose) {
  ServicesWorld world;
  BackgroundMusic* music = world.AddMusic();
  world.Frames(1);
  engine::AudioSource& player = *music->audioSource;
  world.Seconds(1.0f);
  music->PauseMusic();
  float at = player.time();
  world.Seconds(1.0f);
  EXPECT_TRUE(player.isPaused());
  EXPECT_FLOAT_EQ(player.time(), at);
  music->ContinueMusic();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FLOAT_EQ(player.time(), at) << "resumed, not restarted";
  music->CloseMusic();
  EXPECT_FALSE(player.isPlaying());
  // After CloseMusic there is no pause to resume from, so ContinueMusic has to cover both a paused
  // and a stopped player.
  music->ContinueMusic();
  EXPECT_TRUE(player.isPlaying()) << "a stopped player starts again";

  LogCapture log;
  // An unknown name has to leave the current clip in place, so a bad call costs a warning and not
  // the music.
  music->PlayMusic("NoSuchTrack");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no music named 'NoSuchTrack'"));
  EXPECT_EQ(player.clip()->name(), "BGLoop");
}

TEST(BackgroundMusicTest, MusicPausedWhileSwitchedOffComesBackWhenSwitchedOn) {
  ServicesWorld world;
  PlayerPrefs::SetInt("music_enabled", 1);
  BackgroundMusic* music = world.AddMusic();
  SoundManager* sounds = world.AddSoundManager({});
  world.Frames(1);
  music->PauseMusic();
  // With the setting at 1, the end of a video must not undo the pause. Only the switch below
  // brings the player back.
  music->ResumeAfterVideo();
  EXPECT_TRUE(music->audioSource->isPaused()) << "switched off: it stays paused after the video";
  sounds->ToggleMusic(true);
  EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST(BackgroundMusicTest, ALaterCopyDestroysItselfAndTheFirstPlaysOn) {
  ServicesWorld world;
  BackgroundMusic* first = world.AddMusic();
  world.Frames(1);
  BackgroundMusic* second = world.AddMusic(10.0f);
  // The second copy is gone after the next frame, so its object is watched through a Ref, which
  // then tests false. The raw pointer must not be used past that point.
  engine::Ref<engine::GameObject> secondObject(&second->gameObject());
  world.Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(BackgroundMusic::Instance.Get(), first);
  EXPECT_TRUE(first->audioSource->isPlaying());
}

// A sound manager and a vibrator in one world: the first writes the vibration setting, the second
// obeys it. The default bridge logs each buzz, which is what Placed looks for.
struct VibrationWorld {
  explicit VibrationWorld(
      std::unique_ptr<engine::JavaBridge> bridge = std::make_unique<engine::TestSdkBridge>())
      : world(std::move(bridge)) {
    sounds = world.AddSoundManager({});
    vibrator = engine::GameObject::Create("VibratorManager")->AddComponent<VibratorManager>();
    world.Frames(1);
  }
  // True when placing an object buzzed the phone.
  bool Placed() {
    // A new capture for each call keeps an earlier buzz from being counted again.
    LogCapture log;
    vibrator->PlayVibrator();
    return log.Contains(engine::LogLevel::Info, "TestSdk: vibrate for 30 ms");
  }
  ServicesWorld world;
  SoundManager* sounds = nullptr;
  VibratorManager* vibrator = nullptr;
};

TEST(VibratorManagerTest, AFreshInstallVibratesAndTheSettingsSwitchStopsIt) {
  VibrationWorld w;
  EXPECT_TRUE(w.vibrator->VibratorSwitch) << "before any request";
  EXPECT_TRUE(w.Placed());
  // The flag reads the opposite way to its name: it is false after a request that was let through
  // and true after one that was held back.
  EXPECT_FALSE(w.vibrator->VibratorSwitch);
  // The settings panel passes the negation of its switch: the switch turned on stores 1.
  w.sounds->ToggleVibrator(false);
  EXPECT_FALSE(w.Placed());
  EXPECT_TRUE(w.vibrator->VibratorSwitch);
  w.sounds->ToggleVibrator(true);
  EXPECT_TRUE(w.Placed());
}

TEST(VibratorManagerTest, OnlyTheValueOneSwitchesItOff) {
  for (int value : {0, 1, 2}) {
    SCOPED_TRACE(value);
    VibrationWorld w;
    // The value is stored after the vibrator has started, so this also shows that the setting is
    // read at each request. Here 0 and 2 buzz and 1 does not.
    PlayerPrefs::SetInt("Vibrator_enabled", value);
    EXPECT_EQ(w.Placed(), value != 1);
  }
}

TEST(VibratorManagerTest, WithoutAJavaSideNothingBuzzesAndNothingFails) {
  VibrationWorld w(std::make_unique<engine::NoJavaBridge>());
  LogCapture log;
  w.vibrator->PlayVibrator();
  // The flag follows the setting and not the device: the request was allowed, though no phone was
  // there to buzz.
  EXPECT_FALSE(w.vibrator->VibratorSwitch);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(VibrationTest, IsFoundInTheSceneAndItsPulsesAreSilent) {
  ServicesWorld world;
  EXPECT_EQ(Vibration::Find(), nullptr);
  auto* vibration = engine::GameObject::Create("Vibration")->AddComponent<Vibration>();
  EXPECT_EQ(Vibration::Find(), vibration);
  EXPECT_FLOAT_EQ(vibration->rumbleDuration, 0.75f);
  EXPECT_EQ(vibration->numSamples, 100);
  LogCapture log;
  vibration->Pickup();
  vibration->Drag(0.5f);
  vibration->Rumble();
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
