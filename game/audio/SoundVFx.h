#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenId.h"

namespace neatly {

// The player of a pooled sound object: plays one clip, then goes back to its pool.
class SoundVFx : public engine::Behaviour {
 public:
  // Seconds after the clip's end at which the player goes back to its pool.
  static constexpr float RETURN_DELAY = 0.1f;

  // Its own audio player, taken when created.
  engine::Ref<engine::AudioSource> audioSource;

  const char* TypeName() const override { return "SoundVFx"; }

  // Plays clip (nothing for none) and goes back to the pool once its first pass has ended.
  void Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
  // Returns this object to the pool named by its PooledObject (or just deactivates it).
  void DisableSoundFx();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // The pending return to the pool.
  engine::TweenId m_disableCall = 0;
};

}  // namespace neatly
