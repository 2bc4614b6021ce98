#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats summed in double; this much slack keeps a 1 s tween at 60 fps from needing a 61st
// frame.
constexpr double END_TOLERANCE = 1e-5;
// A very short looping tween could otherwise spin through millions of legs in one long frame.
constexpr int MAX_LEGS_PER_ADVANCE = 1000;
}  // namespace

bool TweenState::Targets(const Ref<Object>& key) const {
  if (hasOwner && (key == owner || key == ownerObject)) return true;
  for (const TweenStep& s : m_steps)
    if (s.hasTarget && (key == s.target || key == s.targetObject)) return true;
  return false;
}

void TweenState::AddStep(TweenStep step) {
  m_total += step.duration;
  m_steps.push_back(std::move(step));
}

int TweenState::Plays() const {
  if (repeat == 0) return pingPong ? -1 : 1;
  return repeat < 0 ? -1 : repeat;
}

bool TweenState::TargetLost() const {
  if (hasOwner && !owner) return true;
  for (const TweenStep& s : m_steps)
    if (s.TargetLost()) return true;
  return false;
}

double TweenState::StepStart(int index) const {
  double start = 0.0;
  for (int i = 0; i < index; i++) start += m_steps[i].duration;
  return start;
}

int TweenState::StepAt(double pos, bool forward) const {
  const int n = static_cast<int>(m_steps.size());
  if (n <= 1) return 0;
  double start = 0.0;
  if (forward) {
    for (int k = 0; k < n; k++) {
      start += m_steps[k].duration;
      if (pos < start) return k;
    }
    return n - 1;
  }
  int found = 0;
  for (int k = 0; k < n; k++) {
    if (pos > start) found = k;
    start += m_steps[k].duration;
  }
  return found;
}

void TweenState::SweepTo(double pos, bool forward) {
  const int k = StepAt(pos, forward);
  // Steps the playhead leaves behind are finished at their edge, so a sequence never skips a waypoint.
  for (int j = m_cursor; j < k && !m_dead; j++) {
    TweenStep& s = m_steps[j];
    s.Apply(Evaluate(s.ease, 1.0f, s.overshoot));
  }
  for (int j = m_cursor; j > k && !m_dead; j--) m_steps[j].Apply(0.0f);
  m_cursor = k;
  m_pos = pos;
}

float TweenState::ApplyCurrent() {
  if (m_steps.empty()) return 1.0f;
  TweenStep& s = m_steps[m_cursor];
  float ratio;
  if (s.duration > 0.0f) {
    double into = m_pos - StepStart(m_cursor);
    ratio = into >= s.duration ? 1.0f : static_cast<float>(std::max(0.0, into / s.duration));
  } else {
    ratio = m_forward ? 1.0f : 0.0f;
  }
  float eased = Evaluate(s.ease, ratio, s.overshoot);
  s.Apply(eased);
  return eased;
}

void TweenState::Advance(double seconds) {
  if (m_dead || paused) return;
  if (TargetLost()) {
    m_dead = true;
    return;
  }
  if (m_waited < delay) {
    m_waited += seconds;
    if (delay - m_waited > END_TOLERANCE) return;
    // What is left of the frame after the delay ran out already counts towards the tween.
    seconds = m_waited - delay > END_TOLERANCE ? m_waited - delay : 0.0;
    m_waited = delay;
  }

  const int plays = Plays();
  bool finished = false;
  float eased = 0.0f;
  for (int legs = 0;; legs++) {
    const double left = m_forward ? m_total - m_pos : m_pos;
    if (seconds < left - END_TOLERANCE) {
      SweepTo(m_forward ? m_pos + seconds : m_pos - seconds, m_forward);
      break;
    }
    // A leftover within the slack is float noise of the frame times; dropping it keeps turns on frame edges.
    seconds = seconds - left > END_TOLERANCE ? seconds - left : 0.0;
    SweepTo(m_forward ? m_total : 0.0, m_forward);
    // The leg ends exactly on its edge value before the next leg (or the completion) starts.
    eased = ApplyCurrent();
    if (m_dead) return;
    m_legsDone++;
    if (plays >= 0 && m_legsDone >= plays) {
      finished = true;
      break;
    }
    if (pingPong) {
      m_forward = !m_forward;
    } else {
      SweepTo(0.0, false);
      if (m_dead) return;
    }
    if (legs + 1 >= MAX_LEGS_PER_ADVANCE || m_total <= END_TOLERANCE) break;
  }
  if (m_dead) return;
  if (!finished) eased = ApplyCurrent();
  if (m_dead) return;

  if (onUpdate) {
    float progress = isSequence ? (m_total > 0.0 ? static_cast<float>(m_pos / m_total) : 1.0f) : eased;
    // Moved out while it runs, so a callback that replaces it does not destroy the running function.
    auto fn = std::move(onUpdate);
    fn(progress);
    if (!onUpdate) onUpdate = std::move(fn);
    if (m_dead) return;
  }
  if (finished) {
    // Dead before the callback runs: inside it the tween no longer counts as running.
    m_dead = true;
    auto done = std::move(onComplete);
    if (done) done();
  }
}

}  // namespace engine
