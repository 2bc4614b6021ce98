#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound effect or music track: decoded samples, its name and its length. A clip asset "audio/pop" is
// assets/audio/pop.wav or assets/audio/pop.ogg; authored fields name it by that resource path.
class AudioClip {
 public:
  // Loads a clip by resource path (cached while in use); nullptr with a message naming the file when it is
  // missing or cannot be decoded.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& resourcePath, std::string& error);
  // Loads a clip from a file anywhere; nullptr with a message naming the file.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath, std::string& error);
  // A clip of the given length with nothing to hear (tests, and placeholders made in code).
  static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds);
  // Forgets cached clips (tests that rewrite asset files).
  static void ClearCache();

  // The resource path it was loaded from ("" for clips loaded from a file or made in code).
  const std::string& assetPath() const { return m_assetPath; }
  // The file it was read from ("" for clips made in code).
  const std::string& filePath() const { return m_filePath; }
  // The sound's name: the file name without folder and extension ("Object_TakeUp").
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // Seconds of sound.
  float length() const { return m_samples.length; }
  // Sample frames per second and channels of the decoded samples (0 for clips made in code).
  int frequency() const { return m_samples.frequency; }
  int channels() const { return m_samples.channels; }
  // The decoded samples, for the back end.
  const ClipSamples& samples() const { return m_samples; }

 private:
  AudioClip() = default;
  std::string m_assetPath;
  std::string m_filePath;
  std::string m_name;
  ClipSamples m_samples;
};

}  // namespace engine
