#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;
class Transform;

// Tweens, sequences and delayed calls. Every starter returns a handle to set options on, which turns into the
// tween's id for Cancel and IsTweening. Tweens advance once per frame after Update and routines, by scaled
// frame time (or real time when marked), and read their start value when they begin (after any delay).
// A tween started inside a tween callback begins moving on the next frame. A tween whose target or owner is
// destroyed ends silently. Closing the scene drops every tween.
class Tween {
 public:
  // Moves the world position to `to`.
  static TweenHandle Move(Transform& target, Vector3 to, float seconds);
  // Moves the local position to `to`.
  static TweenHandle MoveLocal(Transform& target, Vector3 to, float seconds);
  // Moves only the world x to `to`; the other axes stay free for other tweens.
  static TweenHandle MoveX(Transform& target, float to, float seconds);
  // Moves only the world y to `to`.
  static TweenHandle MoveY(Transform& target, float to, float seconds);
  // Moves only the world z (depth) to `to`.
  static TweenHandle MoveZ(Transform& target, float to, float seconds);
  // Moves only the local x to `to`.
  static TweenHandle MoveLocalX(Transform& target, float to, float seconds);
  // Moves only the local y to `to`.
  static TweenHandle MoveLocalY(Transform& target, float to, float seconds);
  // Moves only the local z to `to`.
  static TweenHandle MoveLocalZ(Transform& target, float to, float seconds);

  // Turns the world z angle to `degrees` (the short way round unless SetShortestWay(false)).
  static TweenHandle RotateZ(Transform& target, float degrees, float seconds);
  // Turns the local z angle to `degrees`.
  static TweenHandle RotateLocalZ(Transform& target, float degrees, float seconds);
  // Turns the local rotation to `to` along the shorter arc.
  static TweenHandle RotateLocal(Transform& target, Quaternion to, float seconds);
  // Turns the local rotation to the Euler angles `to` (degrees) along the shorter arc.
  static TweenHandle RotateLocalEuler(Transform& target, Vector3 to, float seconds);
  // Turns the local rotation by `degrees` about the local `axis`, relative to the rotation at the start
  // (with the shake curve it wobbles about the start and settles back on it).
  static TweenHandle RotateAroundLocal(Transform& target, Vector3 axis, float degrees, float seconds);

  // Scales the local scale to `to`.
  static TweenHandle Scale(Transform& target, Vector3 to, float seconds);
  // Scales the local scale to `to` on every axis.
  static TweenHandle Scale(Transform& target, float to, float seconds);

  // Hands a float going from `from` to `to` to onValue on every frame.
  static TweenHandle ValueFloat(float from, float to, float seconds, std::function<void(float)> onValue);
  // Hands a 2D vector going from `from` to `to` to onValue on every frame.
  static TweenHandle ValueVector2(Vector2 from, Vector2 to, float seconds,
                                  std::function<void(Vector2)> onValue);
  // Hands a 3D vector going from `from` to `to` to onValue on every frame.
  static TweenHandle ValueVector3(Vector3 from, Vector3 to, float seconds,
                                  std::function<void(Vector3)> onValue);
  // Hands a colour going from `from` to `to` (each channel) to onValue on every frame.
  static TweenHandle ValueColor(Color from, Color to, float seconds, std::function<void(Color)> onValue);
  // Hands an integer going from `from` to `to` (the eased value rounded to nearest) to onValue on every
  // frame.
  static TweenHandle ValueInt(int from, int to, float seconds, std::function<void(int)> onValue);
  // Tweens a float property of owner through its getter and setter: the start is read with getter when the
  // tween begins, then setter receives each value. The tween is registered with owner (cancel by owner; ends
  // silently once owner is destroyed). User interface fades use it for a canvas group's alpha:
  // `Tween::Value(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, 1.0f, 0.45f)`.
  static TweenHandle Value(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                           float to, float seconds);
  // Member-function form of Value for a property with a const getter and a setter.
  template <typename T>
  static TweenHandle Value(T* owner, float (T::*getter)() const, void (T::*setter)(float), float to,
                           float seconds) {
    return Value(
        owner, [owner, getter] { return (owner->*getter)(); },
        [owner, setter](float v) { (owner->*setter)(v); }, to, seconds);
  }

  // Calls fn once after `seconds` of game time (frozen while the time scale is 0).
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn);
  // Calls fn once after `seconds` of real time, whatever the time scale.
  static TweenHandle DelayedCallRealtime(float seconds, std::function<void()> fn);

  // Starts an empty sequence; append its steps on the handle, then set its options.
  static SequenceHandle Sequence();

  // Stops a tween; its completion callback runs only when callComplete is set. False when it was not running.
  static bool Cancel(TweenId id, bool callComplete = false);
  // Stops every tween that moves the object (a scene object's transform, or the transform itself) or is
  // registered with it (as owner, or owned by a component of that scene object). Returns how many stopped.
  static int Cancel(Object* object, bool callComplete = false);
  // Stops every tween.
  static void CancelAll(bool callComplete = false);
  // True while the tween runs, waits in its delay, or is paused.
  static bool IsTweening(TweenId id);
  // True while some tween moves the object or is registered with it (same matching as Cancel).
  static bool IsTweening(const Object* object);
  // Holds a tween where it is until Resume; it still counts as running.
  static void Pause(TweenId id);
  // Lets a paused tween go on from where it stopped.
  static void Resume(TweenId id);
  // True while the tween is paused.
  static bool IsPaused(TweenId id);
  // Number of tweens, sequences and delayed calls still running.
  static size_t RunningCount();

  // Advances every tween by one frame; the frame does this itself after Update, tools and benchmarks may
  // step by hand.
  static void Advance(float scaledSeconds, float realSeconds);
};

}  // namespace engine
