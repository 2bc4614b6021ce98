#pragma once

#include "engine/core/Component.h"

namespace neatly {

// Tuning for haptic pulses. The pulses themselves do nothing: the one buzz the game makes goes through
// the vibrator manager.
class Vibration : public engine::Behaviour {
 public:
  // The vibration component found by the first Find.
  static inline engine::Ref<Vibration> instance;

  // Strength and seconds of the pick-up pulse.
  float pickupIntensity = 1.0f;
  float pickupDuration = 1.0f;
  // Strength of a drag pulse at full drag volume.
  float dragIntensity = 1.0f;
  // Strength and seconds of a pulse that names neither.
  float defaultIntensity = 1.0f;
  float defaultDuration = 0.1f;
  // Strength and seconds of the locked-level rumble.
  float rumbleIntensity = 1.0f;
  float rumbleDuration = 0.75f;
  // Samples of a pulse's waveform, and how hard the waveform is driven.
  int32_t numSamples = 100;
  float drive = 2.0f;

  const char* TypeName() const override { return "Vibration"; }
  void Reflect(engine::FieldVisitor& v) override;

  // The scene's vibration component, searched for on first use; null when the scene has none.
  static Vibration* Find();

  // A pulse of intensity for duration seconds (no effect).
  void Pulse(float intensity, float duration) const;
  // The pick-up pulse (no effect).
  void Pickup() const;
  // A drag pulse scaled by dragVolume (no effect).
  void Drag(float dragVolume) const;
  // The rumble of a locked level icon (no effect).
  void Rumble() const;
};

}  // namespace neatly
