#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
}  // namespace engine

namespace neatly {

class Interlude;
struct GameEventData;

// The scripted moment of an interlude: when the interlude starts it plays a clip (a fridge door swinging
// shut, a lamp going dark) and an optional sound. An interlude that does not perform by itself is performed
// when the clip fires its `performEvent`, or when the clip ends if it has no such event, so the level only
// completes once the moment has been seen.
class InterludeAnimation : public engine::Behaviour {
 public:
  // The interlude played; its own scene object's interlude when not authored.
  engine::Ref<Interlude> interlude;
  // The animation that holds the clip; its own scene object's animation when not authored.
  engine::Ref<engine::Animation> animation;
  // The clip to play; the animation's default clip when empty.
  std::string clip;
  // The clip event that marks the moment as played.
  std::string performEvent = "performed";
  // A sound effect played with the clip ("" for none).
  std::string sound;

  const char* TypeName() const override { return "InterludeAnimation"; }
  void Reflect(engine::FieldVisitor& v) override;

  void InterludeStarted(const GameEventData& data);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Perform();
  int m_listenerKey = 0;
  bool m_playing = false;
};

}  // namespace neatly
