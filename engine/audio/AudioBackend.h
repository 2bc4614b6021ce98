#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded samples as a back end keeps them, and what the game needs to know about them.
struct ClipSamples {
  // Seconds of sound.
  float length = 0.0f;
  // Sample frames per second and channels of data.
  int frequency = 0;
  int channels = 0;
  // The back end's own copy of the samples (an SDL_mixer chunk, or its music stream for long tracks);
  // null when there is nothing to hear.
  std::shared_ptr<void> data;
  // Long tracks stay compressed and are decoded while they play, one at a time.
  bool streamed = false;
};

// One playing sound of a back end; the default value plays nothing.
struct AudioVoice {
  int channel = -1;
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

// Where sound goes: SDL_mixer on a real or dummy device, or nowhere. Audio sources keep their own play
// state from frame time, so the game behaves the same whichever back end runs.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // What it plays on, for logs ("SDL_mixer on 'dummy'", "silent").
  virtual std::string Describe() const = 0;
  // True when nothing can be heard.
  virtual bool IsSilent() const = 0;
  // Decodes a WAV or OGG file held in memory; false with the reason in error (filePath names it).
  virtual bool Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
                      std::string& error) = 0;
  // Starts a sound; an empty voice when it cannot be heard (no samples, no free channel).
  virtual AudioVoice Play(const ClipSamples& clip, bool loop, float volume) = 0;
  // Ends a sound; a voice that already ended or was reused is left alone.
  virtual void Stop(AudioVoice voice) = 0;
  virtual void Pause(AudioVoice voice) = 0;
  virtual void Resume(AudioVoice voice) = 0;
  // Volume in [0, 1].
  virtual void SetVolume(AudioVoice voice, float volume) = 0;

  // The back end in use, opened on first use: SDL_mixer on the configured driver, else on the dummy
  // driver, else silent.
  static AudioBackend& Get();
  // The back end in use, or null while none has been opened (nothing to stop yet).
  static AudioBackend* IfOpen();
  // Replaces the back end (tests); null closes it so the next use opens the default again.
  static void Use(std::unique_ptr<AudioBackend> backend);
  // Closes the back end (end of the program).
  static void Shutdown() { Use(nullptr); }
};

}  // namespace engine
