#pragma once

namespace engine {

// The ears of the game: one master volume and one pause switch over every audio source.
class AudioListener {
 public:
  // Master volume in [0, 1], multiplying every source's volume.
  static float volume() { return s_volume; }
  static void SetVolume(float volume);
  // While paused, every source is held where it is (and stops advancing) until unpaused.
  static bool pause() { return s_pause; }
  static void SetPause(bool paused);

 private:
  static inline float s_volume = 1.0f;
  static inline bool s_pause = false;
};

}  // namespace engine
