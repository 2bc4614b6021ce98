#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; used when no audio device, not even SDL's dummy one, can be opened. It still reads WAV
// files so clip lengths are right.
class SilentBackend : public AudioBackend {
 public:
  std::string Describe() const override { return "silent"; }
  bool IsSilent() const override { return true; }
  bool Decode(const std::vector<uint8_t>& bytes, const std::string& filePath, ClipSamples& out,
              std::string& error) override;
  AudioVoice Play(const ClipSamples&, bool, float) override { return {}; }
  void Stop(AudioVoice) override {}
  void Pause(AudioVoice) override {}
  void Resume(AudioVoice) override {}
  void SetVolume(AudioVoice, float) override {}
};

}  // namespace engine
