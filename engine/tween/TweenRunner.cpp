/*
 * Stores the tweens and drives them from two frame hooks, one that advances them after Update and
 * one that clears them when a scene closes. Ending a tween takes two phases: it is marked dead,
 * which hides it from lookups at once, and Compact erases it when no advance is walking the list.
 * The flag m_advancing separates the two. Cancels follow the order kill, take the completion
 * callbacks, compact, then run the callbacks.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Tweens move after Update and routines, and die with the scene that owned their targets.
const bool HOOKS_REGISTERED = [] {
  FrameHooks::Register(FramePhase::AfterUpdate, 0, [](Scene&) {
    TweenRunner::Instance().Advance(Time::deltaTime, Time::unscaledDeltaTime);
  });
  FrameHooks::Register(FramePhase::SceneClosed, 0, [](Scene&) { TweenRunner::Instance().Clear(); });
  return true;
}();

auto LowerBound(const std::vector<std::unique_ptr<TweenState>>& tweens, TweenId id) {
  // Needs ascending ids, and may return the neighbour of a missing id, so the caller has to
  // compare the id itself.
  return std::lower_bound(tweens.begin(), tweens.end(), id,
                          [](const std::unique_ptr<TweenState>& t, TweenId key) { return t->id() < key; });
}

}  // namespace

TweenRunner& TweenRunner::Instance() {
  static TweenRunner runner;
  (void)HOOKS_REGISTERED;
  return runner;
}

TweenState* TweenRunner::Create() {
  // Stopping one short of the largest value keeps the increment below from overflowing.
  if (m_nextId == std::numeric_limits<TweenId>::max()) {
    Log::Error("Tween: every tween id of this run is used up; the tween was not started");
    return nullptr;
  }
  m_tweens.push_back(std::make_unique<TweenState>(m_nextId++));
  return m_tweens.back().get();
}

TweenState* TweenRunner::Find(TweenId id) {
  return const_cast<TweenState*>(static_cast<const TweenRunner*>(this)->Find(id));
}

const TweenState* TweenRunner::Find(TweenId id) const {
  if (id <= 0) return nullptr;
  auto it = LowerBound(m_tweens, id);
  // With ids 3, 5 and 9 a search for 4 lands on 5, hence the id comparison. A dead tween can still
  // be listed until the next Compact, so it is filtered here too.
  if (it == m_tweens.end() || (*it)->id() != id || (*it)->IsDead()) return nullptr;
  return it->get();
}

void TweenRunner::Advance(float scaledSeconds, float realSeconds) {
  // A nested pass would move tweens twice, then clear the flag and compact the list while the
  // outer loop still indexes it.
  if (m_advancing) {
    Log::Error("Tween: Advance was called from inside a tween callback; ignored");
    return;
  }
  m_advancing = true;
  // Nothing is erased while the flag is set, so indices below this count stay valid even if
  // callbacks cancel or add tweens.
  const size_t count = m_tweens.size();
  for (size_t i = 0; i < count; i++) {
    // Indexed, not iterated: callbacks may append tweens and move the vector's storage.
    TweenState* t = m_tweens[i].get();
    if (t->IsDead()) continue;
    try {
      t->Advance(t->ignoreTimeScale ? realSeconds : scaledSeconds);
    } catch (const std::exception& e) {
      Log::Error("Tween " + std::to_string(t->id()) +
                 ": a callback failed and the tween stopped: " + e.what());
      t->Kill();
    }
  }
  m_advancing = false;
  Compact();
}

bool TweenRunner::Cancel(TweenId id, bool callComplete) {
  TweenState* t = Find(id);
  if (!t) return false;
  t->Kill();
  std::vector<std::function<void()>> completions;
  // Taken before Compact, which may delete the state t points to.
  if (callComplete) completions.push_back(t->TakeOnComplete());
  Compact();
  RunCompletions(completions);
  return true;
}

int TweenRunner::Cancel(const Object& object, bool callComplete) {
  std::vector<std::function<void()>> completions;
  // The key is only compared; the cast is there because the reference is built from a non-const
  // pointer.
  const Ref<Object> key(const_cast<Object*>(&object));
  int cancelled = 0;
  for (auto& t : m_tweens) {
    if (t->IsDead() || !t->Targets(key)) continue;
    // Killing only sets a flag, so the loop's iterators stay valid.
    t->Kill();
    cancelled++;
    if (callComplete) completions.push_back(t->TakeOnComplete());
  }
  Compact();
  RunCompletions(completions);
  return cancelled;
}

void TweenRunner::CancelAll(bool callComplete) {
  std::vector<std::function<void()>> completions;
  for (auto& t : m_tweens) {
    if (t->IsDead()) continue;
    t->Kill();
    if (callComplete) completions.push_back(t->TakeOnComplete());
  }
  Compact();
  RunCompletions(completions);
}

bool TweenRunner::IsTweening(const Object& object) const {
  const Ref<Object> key(const_cast<Object*>(&object));
  for (const auto& t : m_tweens)
    if (!t->IsDead() && t->Targets(key)) return true;
  return false;
}

size_t TweenRunner::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return !t->IsDead(); }));
}

void TweenRunner::Clear() {
  if (m_advancing) {
    // A state may be in the middle of its own Advance here, so it is only marked; the Compact at
    // the end of the runner's Advance deletes it.
    for (auto& t : m_tweens) t->Kill();
    return;
  }
  m_tweens.clear();
}

void TweenRunner::Compact() {
  if (m_advancing) return;
  // Erasing keeps the remaining order, which the binary search relies on.
  std::erase_if(m_tweens, [](const std::unique_ptr<TweenState>& t) { return t->IsDead(); });
}

void TweenRunner::RunCompletions(std::vector<std::function<void()>>& completions) {
  // Run after the list is settled, so these callbacks may start or cancel tweens freely.
  for (auto& done : completions)
    if (done) done();
}

}  // namespace engine
