/*
 * Passes a sound name to SoundManager as a one-shot; without a manager the call does nothing.
 */
#include "game/audio/PlaySound.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/audio/SoundManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(PlaySound)

void PlaySound::Play(const std::string& soundName) {
  if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound(soundName, false);
}

}  // namespace neatly
