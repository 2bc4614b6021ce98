#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenState.h"

namespace engine {

// Owns every running tween and advances them once per frame. Internal to the tween module; game code goes
// through Tween. The one instance is a documented singleton, reached through Instance().
class TweenRunner {
 public:
  // The runner the frame hooks drive.
  static TweenRunner& Instance();

  // Starts an empty tween with the next id; null (and an error logged) once ids run out.
  TweenState* Create();
  // The tween with this id while it is still running, else null.
  TweenState* Find(TweenId id);
  // The tween with this id while it is still running, else null.
  const TweenState* Find(TweenId id) const;

  // Advances every tween started before this call by one frame: scaled seconds, or real ones for tweens that
  // ignore the time scale. Tweens started inside callbacks wait for the next frame.
  void Advance(float scaledSeconds, float realSeconds);
  // Stops one tween; with callComplete its completion callback runs. False when it was not running.
  bool Cancel(TweenId id, bool callComplete);
  // Stops every tween that moves the object or is registered with it; returns how many.
  int Cancel(const Object& object, bool callComplete);
  // Stops every tween.
  void CancelAll(bool callComplete);
  // True while the tween runs, waits in its delay or is paused.
  bool IsTweening(TweenId id) const { return Find(id) != nullptr; }
  // True while some tween moves the object or is registered with it.
  bool IsTweening(const Object& object) const;
  // Tweens still running.
  size_t RunningCount() const;
  // Drops every tween without callbacks (the scene closed).
  void Clear();

 private:
  TweenRunner() = default;
  // Removes finished tweens, unless an advance is walking the list.
  void Compact();
  void RunCompletions(std::vector<std::function<void()>>& completions);

  // Kept in id order (ids only grow), so lookups are a binary search.
  std::vector<std::unique_ptr<TweenState>> m_tweens;
  TweenId m_nextId = 1;
  bool m_advancing = false;
};

}  // namespace engine
