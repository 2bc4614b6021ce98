#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenStep.h"

namespace engine {

// One running tween, sequence or delayed call: its steps laid end to end on one timeline, and how that
// timeline plays (delay, repeats, ping-pong, clock). Internal to the tween module.
class TweenState {
 public:
  explicit TweenState(TweenId id) : m_id(id) {}

  // The id the tween was started with.
  TweenId id() const { return m_id; }
  // True once the tween finished or was cancelled; the runner drops it after the frame's advance.
  bool IsDead() const { return m_dead; }
  // Marks the tween finished without running anything.
  void Kill() { m_dead = true; }
  // True when the tween moves (or was registered with) the object that key refers to.
  bool Targets(const Ref<Object>& key) const;

  // Appends a step to the timeline.
  void AddStep(TweenStep step);
  // The steps, for options that apply to each of them.
  std::vector<TweenStep>& steps() { return m_steps; }

  // Moves the tween on by seconds of its clock and runs its callbacks; it may end (and be killed) inside.
  void Advance(double seconds);
  // Hands out the completion callback (once) for a cancel that asks for it.
  std::function<void()> TakeOnComplete() { return std::move(onComplete); }

  // Options; see TweenHandle for what each means.
  double delay = 0.0;
  int repeat = 0;  // 0: not set (once, or forever for ping-pong)
  bool pingPong = false;
  bool ignoreTimeScale = false;
  bool paused = false;
  bool isSequence = false;
  Ref<Object> owner;
  Ref<GameObject> ownerObject;
  bool hasOwner = false;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;

 private:
  // Index of the step that is current at a timeline position, for the given direction of play.
  int StepAt(double pos, bool forward) const;
  double StepStart(int index) const;
  // Moves the playhead, bringing every step it passes over to the edge it leaves through.
  void SweepTo(double pos, bool forward);
  // Writes the current step at the playhead; returns its eased progress.
  float ApplyCurrent();
  bool TargetLost() const;
  // Number of legs the tween plays before it finishes; -1 forever.
  int Plays() const;

  TweenId m_id;
  std::vector<TweenStep> m_steps;
  double m_total = 0.0;
  // Seconds of the start delay that have passed.
  double m_waited = 0.0;
  double m_pos = 0.0;
  bool m_forward = true;
  int m_cursor = 0;
  int m_legsDone = 0;
  bool m_dead = false;
};

}  // namespace engine
