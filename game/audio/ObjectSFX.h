#pragma once

#include "engine/core/Component.h"

namespace neatly {

// The sounds of a drag object: a blip on pick-up, the alternating taps on drop.
class ObjectSFX : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "ObjectSFX"; }

  // Plays "Object_TakeUp" (and the pick-up pulse, which does nothing).
  void PickedUp();
  // Plays the next drop sound.
  void Dropped();
  // The same as Dropped.
  void DragSound();
  // Plays "wrong": the object was let go over a spot that would not take it.
  void Refused();
};

}  // namespace neatly
