#pragma once

#include "engine/core/Component.h"

namespace neatly {

// Buzzes the phone for 30 ms when an object is placed, unless vibration is switched off.
class VibratorManager : public engine::Behaviour {
 public:
  // The first vibrator manager created.
  static inline engine::Ref<VibratorManager> Instance;
  // Length of the placement buzz.
  static constexpr int64_t VIBRATION_MILLISECONDS = 30;

  // After each request: whether the vibration preference holds 1 (switched off).
  bool VibratorSwitch = true;

  const char* TypeName() const override { return "VibratorManager"; }

  // Reads the vibration switch and, when it is on, vibrates through the device tools.
  void PlayVibrator();

 protected:
  void Awake() override;
};

}  // namespace neatly
