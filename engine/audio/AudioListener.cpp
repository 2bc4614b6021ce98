/*
 * Stores the clamped master volume and the pause switch, and has AudioSource push changes to the
 * enabled sources' voices.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
  s_volume = std::clamp(volume, 0.0f, 1.0f);
  AudioSource::RefreshAll();
}

void AudioListener::SetPause(bool paused) {
  if (s_pause == paused) return;
  s_pause = paused;
  AudioSource::RefreshAll();
}

}  // namespace engine
