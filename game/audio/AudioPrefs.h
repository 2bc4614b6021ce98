#pragma once

namespace neatly::AudioPrefs {

// Preference keys of the three switches. A stored 1 means switched off; 0 or no value means on.
inline constexpr const char* SOUND_ENABLED = "sound_enabled";
inline constexpr const char* MUSIC_ENABLED = "music_enabled";
inline constexpr const char* VIBRATOR_ENABLED = "Vibrator_enabled";
// The stored value of a switch that is off.
inline constexpr int SWITCHED_OFF = 1;

}  // namespace neatly::AudioPrefs
