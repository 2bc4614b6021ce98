/*
 * Changes the options of a tween that is looked up by id in the runner. Each setter repeats that
 * lookup, writes to the state if it is found and returns the handle, so a chain on id 0 or on a
 * finished tween passes through without effect. Ease, overshoot and shortest way are copied into
 * the steps present at the time of the call; the other options are stored once on the tween.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
TweenState* Find(TweenId id) {
  return TweenRunner::Instance().Find(id);
}

// The scene object an owner belongs to, so cancelling that object also finds tweens owned by its parts.
GameObject* OwningObject(Object* owner) {
  if (auto* g = dynamic_cast<GameObject*>(owner)) return g;
  if (auto* c = dynamic_cast<Component*>(owner)) return &c->gameObject();
  if (auto* t = dynamic_cast<Transform*>(owner)) return &t->gameObject();
  // For other kinds of object the tween is matched by the owner itself only.
  return nullptr;
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* t = Find(m_id))
    for (TweenStep& s : t->steps()) s.ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetOvershoot(float overshoot) {
  if (TweenState* t = Find(m_id))
    for (TweenStep& s : t->steps()) s.overshoot = overshoot;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Negative and NaN delays both fail the comparison and become 0.
  if (TweenState* t = Find(m_id)) t->delay = seconds > 0.0f ? seconds : 0.0;
  return *this;
}

TweenHandle& TweenHandle::SetRepeat(int count) {
  // Zero is refused because the state uses it for "not set", which plays once, or forever with
  // ping-pong.
  if (count == 0 || count < -1) {
    Log::Warning("Tween " + std::to_string(m_id) + ": repeat count " + std::to_string(count) +
                 " is not a number of plays (1 or more, or -1 for forever); kept the previous one");
    return *this;
  }
  if (TweenState* t = Find(m_id)) t->repeat = count;
  return *this;
}

TweenHandle& TweenHandle::SetPingPong(bool on) {
  if (TweenState* t = Find(m_id)) t->pingPong = on;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool on) {
  if (TweenState* t = Find(m_id)) t->ignoreTimeScale = on;
  return *this;
}

TweenHandle& TweenHandle::SetOwner(Object* owner) {
  if (TweenState* t = Find(m_id)) {
    t->owner = Ref<Object>(owner);
    t->ownerObject = Ref<GameObject>(OwningObject(owner));
    // Kept beside the reference so that a destroyed owner, which ends the tween, can be told from
    // no owner. Passing null removes the registration.
    t->hasOwner = owner != nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetShortestWay(bool on) {
  if (TweenState* t = Find(m_id))
    for (TweenStep& s : t->steps()) s.shortestWay = on;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> onUpdate) {
  if (TweenState* t = Find(m_id)) t->onUpdate = std::move(onUpdate);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
  if (TweenState* t = Find(m_id)) t->onComplete = std::move(onComplete);
  return *this;
}

}  // namespace engine
