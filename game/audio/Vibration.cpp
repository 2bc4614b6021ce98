/*
 * Maps each kind of haptic pulse to its strength and duration from the authored tuning; all of
 * them end in the empty Pulse.
 */
#include "game/audio/Vibration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Vibration)

void Vibration::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("pickupIntensity", pickupIntensity);
  v("pickupDuration", pickupDuration);
  v("dragIntensity", dragIntensity);
  v("defaultIntensity", defaultIntensity);
  v("defaultDuration", defaultDuration);
  v("rumbleIntensity", rumbleIntensity);
  v("rumbleDuration", rumbleDuration);
  v("numSamples", numSamples);
  v("drive", drive);
}

Vibration* Vibration::Find() {
  // Searches again while instance is empty, so in a scene without a Vibration each call repeats
  // the search.
  if (!instance && engine::Scene::HasCurrent())
    instance = engine::Scene::Current().FindObjectOfType<Vibration>();
  return instance.Get();
}

void Vibration::Pulse(float, float) const {}

void Vibration::Pickup() const {
  Pulse(pickupIntensity, pickupDuration);
}

void Vibration::Drag(float dragVolume) const {
  // With dragIntensity 1 and a dragVolume of 0.5 the strength is 0.5; there is no drag duration,
  // so the default one is used.
  Pulse(dragIntensity * dragVolume, defaultDuration);
}

void Vibration::Rumble() const {
  Pulse(rumbleIntensity, rumbleDuration);
}

}  // namespace neatly
