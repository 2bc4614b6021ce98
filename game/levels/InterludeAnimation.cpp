#include "game/levels/InterludeAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animation.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/Interlude.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(InterludeAnimation)

void InterludeAnimation::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("interlude", interlude);
  v("animation", animation);
  v("clip", clip);
  v("performEvent", performEvent);
  v("sound", sound);
}

void InterludeAnimation::Awake() {
  if (!interlude) interlude = gameObject().GetComponent<Interlude>();
  if (!animation) animation = gameObject().GetComponent<engine::Animation>();
  if (!interlude) engine::Log::Error("InterludeAnimation '" + gameObject().GetName() + "': no interlude");
  if (!animation) engine::Log::Error("InterludeAnimation '" + gameObject().GetName() + "': no animation");
}

void InterludeAnimation::OnEnable() {
  GameEventManager::AddEventListener<GameEvent_InterludeStart>(this, &InterludeAnimation::InterludeStarted);
  if (animation) {
    engine::Ref<InterludeAnimation> self(this);
    m_listenerKey = animation->AddEventListener([self](const std::string&, const std::string& event) {
      if (self && self->m_playing && event == self->performEvent) self->Perform();
    });
  }
}

void InterludeAnimation::OnDisable() {
  GameEventManager::RemoveEventListener<GameEvent_InterludeStart>(this,
                                                                  &InterludeAnimation::InterludeStarted);
  if (animation && m_listenerKey) animation->RemoveEventListener(m_listenerKey);
  m_listenerKey = 0;
}

void InterludeAnimation::InterludeStarted(const GameEventData& data) {
  // An interlude queued twice starts twice; the moment plays once. A timed interlude performs by itself
  // right after this, and its clip plays through its end delay.
  if (!interlude || data.Interlude.Get() != interlude.Get() || m_playing || interlude->eventDidPerform)
    return;
  if (!sound.empty() && SoundManager::Instance) SoundManager::Instance->PlaySound(sound);
  if (!animation || !(clip.empty() ? animation->Play() : animation->Play(clip))) {
    // Without a clip to watch the moment counts as played, so the level is not held for good.
    Perform();
    return;
  }
  m_playing = true;
}

void InterludeAnimation::Update() {
  // A clip without the event performs the interlude when it has run its course.
  if (m_playing && animation && !animation->isPlaying()) Perform();
}

void InterludeAnimation::Perform() {
  m_playing = false;
  if (interlude) interlude->InterludeEventPerformed();
}

}  // namespace neatly
