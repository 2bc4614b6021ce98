#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// SDL_mixer on the driver SDL picks (SDL_AUDIODRIVER): one mixer channel per playing sound.
class MixerBackend : public AudioBackend {
 public:
  // Opens the audio device; null with the reason in error.
  static std::unique_ptr<MixerBackend> Open(std::string& error);
  ~MixerBackend() override;

  std::string Describe() const override;
  bool IsSilent() const override { return false; }
  bool Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
              std::string& error) override;
  AudioVoice Play(const ClipSamples& clip, bool loop, float volume) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;

 private:
  MixerBackend() = default;
  // True while the voice still owns its channel.
  bool Owns(AudioVoice voice) const;
  // True while the voice is the streamed track playing.
  bool OwnsMusic(AudioVoice voice) const;

  std::string m_driver;
  int m_frequency = 0;
  int m_frameBytes = 0;
  // The serial of the sound last started on each channel.
  std::vector<uint64_t> m_channelSerial;
  // The voice of the streamed track playing, if any: SDL_mixer streams one track at a time.
  uint64_t m_musicSerial = 0;
};

}  // namespace engine
