#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;

// Sets the options of a tween just started; every setter returns the handle so calls chain, and the handle
// turns into the tween's id (`m_dropTween = Tween::MoveY(t, y, 0.5f).SetEase(Ease::EaseInSine);`).
// Setters on a tween that is no longer running do nothing.
class TweenHandle {
 public:
  explicit TweenHandle(TweenId id) : m_id(id) {}

  // The tween's id; 0 when it could not be started.
  TweenId id() const { return m_id; }
  // Lets the handle be stored straight into an id field.
  operator TweenId() const { return m_id; }

  // Easing curve of every step (default ease-out-quad).
  TweenHandle& SetEase(Ease ease);
  // Overshoot amount of the back, bounce and shake curves of every step (default 1).
  TweenHandle& SetOvershoot(float overshoot);
  // Seconds to wait before the tween starts; its start value is read when the wait ends.
  TweenHandle& SetDelay(float seconds);
  // Number of plays in all, -1 for forever (default once; forever with ping-pong). Each play restarts from
  // the start value, or with ping-pong each leg there or back counts as one play.
  TweenHandle& SetRepeat(int count);
  // Plays there and back again, retracing the same curve in reverse time.
  TweenHandle& SetPingPong(bool on = true);
  // Advances by real frame time, unaffected by the time scale (pause screens, held objects).
  TweenHandle& SetIgnoreTimeScale(bool on = true);
  // Registers the tween with an object: cancelling that object cancels it, and it ends silently once the
  // object is destroyed.
  TweenHandle& SetOwner(Object* owner);
  // z-rotation tweens turn the short way from the current angle (default on); off, they start from the angle
  // as read in [0, 360) and go straight to the target number of degrees.
  TweenHandle& SetShortestWay(bool on);
  // Called once per frame after the tween moved, with its eased progress (a sequence gives the linear
  // position along its whole timeline, 0 to 1).
  TweenHandle& OnUpdate(std::function<void(float)> onUpdate);
  // Called once when the last play ends, after the end value is set. Not called when the tween is cancelled
  // (unless the cancel asks for it) or when its target was destroyed.
  TweenHandle& OnComplete(std::function<void()> onComplete);

 protected:
  TweenId m_id;
};

}  // namespace engine
