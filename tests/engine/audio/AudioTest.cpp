/*
 * Tests sound clips, the play state of AudioSource and the streaming of music in MixerBackend. The
 * clip tests write small WAV files into a temporary folder and load them by resource path or file
 * path. AudioSourceTest runs on both the mixer and the silent back end and moves time with
 * Scene::Tick, so play positions follow from frame counts and not from a real clock. The back end,
 * the assets root and the listener pause are shared static state, so tests that change them also
 * put them back.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "WavFile.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"

using namespace engine;
using audio_test::WriteWav;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Between frames 12 (0.2 s) and 13 (0.2167 s), so the end of the clip falls clearly inside one frame.
constexpr float CLIP_SECONDS = 0.21f;

TEST(AudioClipTest, LoadsWavByResourcePathWithNameAndLength) {
  TempDir assets;
  std::filesystem::create_directories(assets.File("audio"));
  WriteWav(assets.File("audio/Object_TakeUp.wav"), 0.5f, 22050);
  std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(assets.path());
  std::string error;
  auto clip = AudioClip::LoadAsset("audio/Object_TakeUp", error);
  // Restored before the assertion, because a failed ASSERT leaves the test at once and would keep
  // the temporary root in place.
  Resources::SetAssetsRoot(previous);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Object_TakeUp");
  EXPECT_EQ(clip->assetPath(), "audio/Object_TakeUp");
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3f) << "the length survives conversion to the device rate";
  // The full path must give the same clip object as the resource path, so the two kinds of lookup
  // share what was loaded.
  EXPECT_EQ(AudioClip::LoadFile(assets.File("audio/Object_TakeUp.wav"), error), clip) << "decoded once";
}

TEST(AudioClipTest, MissingOrBrokenFilesAreNamedInTheError) {
  TempDir assets;
  std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(assets.path());
  std::string error;
  EXPECT_FALSE(AudioClip::LoadAsset("audio/Level_Success", error));
  EXPECT_NE(error.find(assets.path() + "/audio/Level_Success.wav"), std::string::npos) << error;
  EXPECT_FALSE(AudioClip::LoadAsset("../outside", error));
  EXPECT_NE(error.find("../outside"), std::string::npos) << error;
  Resources::SetAssetsRoot(previous);

  // The text begins like a WAV file but has no valid content, so the failure comes from decoding
  // and the message must still name the file.
  assets.Write("noise.wav", "RIFF....this is not a sound");
  EXPECT_FALSE(AudioClip::LoadFile(assets.File("noise.wav"), error));
  EXPECT_NE(error.find(assets.File("noise.wav")), std::string::npos) << error;
}

TEST(AudioClipTest, SilentBackendStillReadsWavLengths) {
  TempDir dir;
  WriteWav(dir.File("pop.wav"), 0.3f);
  AudioBackend::Use(std::make_unique<SilentBackend>());
  std::string error;
  auto clip = AudioClip::LoadFile(dir.File("pop.wav"), error);
  // Drops the silent back end before the assertion can leave the test, so it does not carry over
  // into later tests.
  AudioBackend::Use(nullptr);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length(), 0.3f, 1e-4f);
}

// Every play-state test runs on the mixer (the dummy driver in tests) and on the silent back end: the game
// must see the same thing on both.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  // The back end is chosen before the clip is loaded, since loading goes through the one in use. A
  // true parameter means silent; false leaves the default mixer.
  void SetUp() override {
    Time::Reset();
    if (GetParam()) AudioBackend::Use(std::make_unique<SilentBackend>());
    WriteWav(m_dir.File("pop.wav"), CLIP_SECONDS);
    std::string error;
    m_clip = AudioClip::LoadFile(m_dir.File("pop.wav"), error);
    ASSERT_TRUE(m_clip) << error;
    m_source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    m_source->SetClip(m_clip);
  }
  // The pause flag is static and would silence the next test. The scene goes before the back end,
  // so the source is destroyed while its back end is still there.
  void TearDown() override {
    AudioListener::SetPause(false);
    m_scene.reset();
    AudioBackend::Use(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; i++) m_scene->Tick(FRAME);
  }

  TempDir m_dir;
  std::unique_ptr<Scene> m_scene = std::make_unique<Scene>();
  std::shared_ptr<AudioClip> m_clip;
  // Belongs to its game object in the scene, so it dangles once TearDown resets m_scene.
  AudioSource* m_source = nullptr;
};

TEST_P(AudioSourceTest, OneShotAdvancesWithFrameTimeAndEndsAfterItsLength) {
  if (!GetParam()) {
    EXPECT_NE(AudioBackend::Get().Describe().find("dummy"), std::string::npos);
  }
  m_source->Play();
  EXPECT_TRUE(m_source->isPlaying());
  EXPECT_EQ(m_source->time(), 0.0f);
  Frames(12);
  EXPECT_TRUE(m_source->isPlaying());
  EXPECT_NEAR(m_source->time(), 0.2f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(m_source->isPlaying());
  // After the end the position goes back to 0 and does not stay at the clip's length.
  EXPECT_EQ(m_source->time(), 0.0f);
}

TEST_P(AudioSourceTest, LoopWrapsAroundAndKeepsPlaying) {
  m_source->SetLoop(true);
  m_source->Play();
  Frames(30);
  EXPECT_TRUE(m_source->isPlaying());
  // 30 frames are 0.5 s, which is two passes of 0.21 s and 0.08 s into the third.
  EXPECT_NEAR(m_source->time(), std::fmod(0.5f, m_clip->length()), 1e-3f);
  // Turning looping off lets the current pass finish.
  m_source->SetLoop(false);
  // From 0.08 s, 13 frames add about 0.217 s and reach 0.297 s, past the end at 0.21 s, so the
  // pass finishes without wrapping again.
  Frames(13);
  EXPECT_FALSE(m_source->isPlaying());
}

TEST_P(AudioSourceTest, PauseHoldsTimeAndPlayResumesWhereItPaused) {
  m_source->Play();
  Frames(6);
  m_source->Pause();
  EXPECT_FALSE(m_source->isPlaying());
  EXPECT_TRUE(m_source->isPaused());
  Frames(30);
  // The 6 frames before the pause make 0.1 s and the 30 paused frames add nothing. The 3 frames
  // after resuming bring it to 0.15 s.
  EXPECT_NEAR(m_source->time(), 0.1f, 1e-4f);
  m_source->UnPause();
  Frames(3);
  EXPECT_NEAR(m_source->time(), 0.15f, 1e-4f);
  m_source->Pause();
  m_source->Play();
  EXPECT_TRUE(m_source->isPlaying());
  EXPECT_NEAR(m_source->time(), 0.15f, 1e-4f) << "Play on a paused source resumes";
  m_source->Play();
  EXPECT_EQ(m_source->time(), 0.0f) << "Play on a playing source starts over";
  m_source->Stop();
  EXPECT_FALSE(m_source->isPlaying());
  EXPECT_FALSE(m_source->isPaused());
}

// A muted source still advances: 6 frames give 0.1 s, so after unmuting, the sound carries on
// where it would have been.
TEST_P(AudioSourceTest, MuteKeepsThePlayStateGoing) {
  m_source->SetLoop(true);
  m_source->SetMute(true);
  m_source->Play();
  Frames(6);
  m_source->SetMute(false);
  EXPECT_TRUE(m_source->isPlaying());
  EXPECT_NEAR(m_source->time(), 0.1f, 1e-4f);
}

TEST_P(AudioSourceTest, ListenerPauseFreezesEverySource) {
  m_source->Play();
  Frames(3);
  AudioListener::SetPause(true);
  Frames(20);
  // A listener pause differs from Pause on the source: isPlaying stays true while the position is
  // held at the 0.05 s reached in 3 frames.
  EXPECT_TRUE(m_source->isPlaying());
  EXPECT_NEAR(m_source->time(), 0.05f, 1e-4f);
  AudioListener::SetPause(false);
  Frames(3);
  EXPECT_NEAR(m_source->time(), 0.1f, 1e-4f);
}

TEST_P(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwake) {
  m_source->Play();
  m_source->gameObject().SetActive(false);
  EXPECT_FALSE(m_source->isPlaying());
  {
    LogCapture log;
    // Play on an inactive object is refused with a warning that names the object, and the source
    // does not start later because of it.
    m_source->Play();
    EXPECT_FALSE(m_source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'Sound'"));
  }
  m_source->SetPlayOnAwake(true);
  // Play on awake acts on activation, even though this object was already awake earlier in the
  // test.
  m_source->gameObject().SetActive(true);
  EXPECT_TRUE(m_source->isPlaying());
  m_source->SetPlayOnAwake(false);
  m_source->SetEnabled(false);
  // With the flag off, enabling the component again must not bring back the sound that disabling
  // stopped.
  m_source->SetEnabled(true);
  EXPECT_FALSE(m_source->isPlaying());
}

TEST_P(AudioSourceTest, ChangingTheClipStopsTheOldSound) {
  m_source->Play();
  m_source->SetClip(AudioClip::CreateSilent("Star", 1.0f));
  EXPECT_FALSE(m_source->isPlaying());
  m_source->Play();
  Frames(30);
  EXPECT_TRUE(m_source->isPlaying()) << "a made-up clip plays for its length";
  // 30 frames are 0.5 s of the 1 s clip, and 31 more make about 1.017 s. The extra frame avoids
  // ending exactly at 1 s, where rounding would decide.
  Frames(31);
  EXPECT_FALSE(m_source->isPlaying());
}

// The generator replaces the default suffixes 0 and 1, so a failure shows which back end it ran
// on. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Silent") : std::string("DummyDriver");
                         });

}  // namespace

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The iterator pair reads to the end of the stream. A file that cannot be opened gives an empty
  // vector and no error here.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MixerBackendTest, LongOggTracksStreamAndShortClipsStayDecoded) {
  // SDL_mixer keeps its music state for the whole process, so the shared back end is dropped
  // before this test opens its own.
  AudioBackend::Use(nullptr);
  std::string error;
  auto mixer = MixerBackend::Open(error);
  if (!mixer) GTEST_SKIP() << "no audio device: " << error;

  ClipSamples music;
  std::string track = std::string(NEATLY_ASSETS_DIR) + "/audio/BGLoop.ogg";
  ASSERT_TRUE(mixer->Decode(ReadBytes(track), track, music, error)) << error;
  EXPECT_TRUE(music.streamed);
  EXPECT_GE(music.length, 20.0f);
  AudioVoice first = mixer->Play(music, true, 0.5f);
  ASSERT_TRUE(first);
  // Asks SDL_mixer itself. This call covers just the music stream and not the sound channels, so a
  // true result shows that the track was really streamed.
  EXPECT_TRUE(Mix_PlayingMusic());
  mixer->Pause(first);
  EXPECT_TRUE(Mix_PausedMusic());
  mixer->Resume(first);
  EXPECT_FALSE(Mix_PausedMusic());
  // One track streams at a time: a second replaces the first, whose voice then controls nothing.
  AudioVoice second = mixer->Play(music, true, 0.5f);
  // The first voice is stale by now, so stopping it must leave the second track running; stopping
  // the second voice then ends the music.
  mixer->Stop(first);
  EXPECT_TRUE(Mix_PlayingMusic());
  mixer->Stop(second);
  EXPECT_FALSE(Mix_PlayingMusic());

  TempDir dir;
  WriteWav(dir.File("pop.wav"), 0.3f, 22050);
  ClipSamples effect;
  ASSERT_TRUE(mixer->Decode(ReadBytes(dir.File("pop.wav")), dir.File("pop.wav"), effect, error)) << error;
  EXPECT_FALSE(effect.streamed);
  EXPECT_NEAR(effect.length, 0.3f, 1e-3f);
}

}  // namespace
