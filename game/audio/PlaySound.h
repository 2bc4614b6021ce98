#pragma once

#include <string>

#include "engine/core/Component.h"

namespace neatly {

// Plays a named effect from a scene-bound UI event (a button's click).
class PlaySound : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "PlaySound"; }

  // Plays soundName once through the sound manager.
  void Play(const std::string& soundName);
};

}  // namespace neatly
