/*
 * Turns the moments of a drag into sound requests to SoundManager; without a manager they pass
 * silently.
 */
#include "game/audio/ObjectSFX.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ObjectSFX)

void ObjectSFX::PickedUp() {
  if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound("Object_TakeUp", false);
  if (Vibration* vibration = Vibration::Find()) vibration->Pickup();
}

void ObjectSFX::Dropped() {
  // The manager holds the alternation, so drops of different objects share one sequence of taps.
  if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayTakeDown();
}

void ObjectSFX::Refused() {
  if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlaySound("wrong", false);
}

void ObjectSFX::DragSound() {
  Dropped();
}

}  // namespace neatly
