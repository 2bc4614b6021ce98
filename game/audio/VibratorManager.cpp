/*
 * Reads the stored switch afresh on each request, so a changed setting applies from the next buzz
 * without any notification.
 */
#include "game/audio/VibratorManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/AudioPrefs.h"
#include "game/services/ZentrixToolsManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(VibratorManager)

void VibratorManager::Awake() {
  if (!Instance) Instance = this;
}

void VibratorManager::PlayVibrator() {
  int32_t value = engine::PlayerPrefs::GetInt(AudioPrefs::VIBRATOR_ENABLED);
  // A stored 1 sets the field to true and skips the buzz; 0 sets it to false and vibrates.
  VibratorSwitch = value == AudioPrefs::SWITCHED_OFF;
  if (value != AudioPrefs::SWITCHED_OFF) ZentrixSDK::ZentrixToolsManager::Vibrator(VIBRATION_MILLISECONDS);
}

}  // namespace neatly
