#include "game/audio/SoundVFx.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/audio/ObjectPool.h"
#include "game/audio/PooledObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SoundVFx)

void SoundVFx::Awake() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (!audioSource) {
    engine::Log::Error("SoundVFx: no AudioSource on '" + gameObject().GetName() + "'");
    return;
  }
  // A pooled player sounds only when asked: reactivating it must not replay its last clip.
  audioSource->SetPlayOnAwake(false);
}

void SoundVFx::Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  if (!clip || !audioSource) return;
  audioSource->SetClip(clip);
  audioSource->SetLoop(loop);
  audioSource->Play();
  engine::Tween::Cancel(m_disableCall);
  engine::Ref<SoundVFx> self(this);
  // Clips play on the real clock, so the player goes back by the real clock too.
  m_disableCall = engine::Tween::DelayedCallRealtime(clip->length() + RETURN_DELAY, [self] {
    if (self) self->DisableSoundFx();
  });
}

void SoundVFx::DisableSoundFx() {
  m_disableCall = 0;
  PooledObject* pooled = gameObject().GetComponent<PooledObject>();
  if (pooled && pooled->pool)
    pooled->pool->ReturnObject(&gameObject());
  else
    gameObject().SetActive(false);
}

void SoundVFx::OnDisable() {
  // Returned early (the pool was reset): the pending return must not cut the copy's next sound.
  engine::Tween::Cancel(m_disableCall);
  m_disableCall = 0;
}

}  // namespace neatly
