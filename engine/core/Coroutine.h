#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/CoroutineSupport.h"
#include "engine/core/Time.h"

namespace engine {

// What a suspended routine waits for before the scheduler resumes it.
struct WaitState {
  enum class Kind { None, Frame, Seconds, SecondsRealtime, Until };
  Kind kind = Kind::None;
  int64_t sinceFrame = 0;
  float until = 0.0f;
  std::function<bool()> predicate;

  // True when the routine may go on; never in the frame the wait began.
  bool Ready() const {
    if (kind == Kind::None) return true;
    if (Time::frameCount <= sinceFrame) return false;
    switch (kind) {
      case Kind::Frame:
        return true;
      case Kind::Seconds:
        return Time::time >= until;
      case Kind::SecondsRealtime:
        return Time::realtimeSinceStartup >= until;
      case Kind::Until:
        return !predicate || predicate();
      default:
        return true;
    }
  }
};

// co_await WaitForFrame{}: go on next frame.
struct WaitForFrame {};
// co_await WaitForSeconds{s}: go on once s seconds of game time have passed.
struct WaitForSeconds {
  float seconds;
};
// co_await WaitForSecondsRealtime{s}: as above in real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds;
};
// co_await WaitUntil{pred}: go on at the first frame the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
};

namespace detail {
struct PromiseBase;
// A coroutine frame and its promise, seen through the common base.
struct RoutineRef {
  coro::coroutine_handle<> handle;
  PromiseBase* promise = nullptr;
  explicit operator bool() const { return promise != nullptr; }
};

struct PromiseBase {
  WaitState wait;
  RoutineRef child;
  std::exception_ptr exception;
  bool done = false;
  bool exceptionObserved = false;

  // Routines start at once: a task that never waits is complete when it is returned.
  coro::suspend_never initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept {
    done = true;
    return {};
  }
  void unhandled_exception() { exception = std::current_exception(); }

  template <typename W>
  struct WaitAwaiter {
    PromiseBase* promise;
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) { promise->wait = std::move(state); }
    void await_resume() const noexcept {}
  };
  WaitAwaiter<WaitForFrame> await_transform(WaitForFrame) {
    return {this, {WaitState::Kind::Frame, Time::frameCount, 0.0f, {}}};
  }
  WaitAwaiter<WaitForSeconds> await_transform(WaitForSeconds w) {
    return {this, {WaitState::Kind::Seconds, Time::frameCount, Time::time + w.seconds, {}}};
  }
  WaitAwaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w) {
    return {this,
            {WaitState::Kind::SecondsRealtime, Time::frameCount, Time::realtimeSinceStartup + w.seconds, {}}};
  }
  WaitAwaiter<WaitUntil> await_transform(WaitUntil w) {
    // A condition that already holds does not cost a frame.
    if (!w.predicate || w.predicate()) return {this, {WaitState::Kind::None, 0, 0.0f, {}}};
    return {this, {WaitState::Kind::Until, Time::frameCount - 1, 0.0f, std::move(w.predicate)}};
  }
  template <typename A>
  decltype(auto) await_transform(A&& awaitable) {
    return std::forward<A>(awaitable);
  }
};

// Logs a failure that no one read before its task was dropped.
void ReportUnobserved(PromiseBase& promise);

// Resumes the deepest waiting routine of a chain whose wait is over; returns true when the root finished.
bool StepChain(RoutineRef root);
}  // namespace detail

// A resumable routine that may produce a value. It runs as soon as it is called, up to its first wait, so it
// is complete when returned if it never waits; awaiting it (or handing it to StartCoroutine) resumes it
// after its waits. A failure nobody reads is logged when the task is dropped.
template <typename T = void>
class Task {
 public:
  struct promise_type : detail::PromiseBase {
    std::optional<T> value;
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    void return_value(T v) { value = std::move(v); }
  };

  Task() = default;
  explicit Task(coro::coroutine_handle<promise_type> h) : m_handle(h), m_started(true) {}
  Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)), m_started(o.m_started) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (m_handle) {
        detail::ReportUnobserved(m_handle.promise());
        m_handle.destroy();
      }
      m_handle = std::exchange(o.m_handle, nullptr);
      m_started = o.m_started;
    }
    return *this;
  }
  ~Task() {
    if (m_handle) {
      detail::ReportUnobserved(m_handle.promise());
      m_handle.destroy();
    }
  }

  // True once the routine has run to its end.
  bool IsDone() const { return !m_handle || m_handle.promise().done; }
  // The result of a finished task (rethrows its failure).
  T Result() {
    m_handle.promise().exceptionObserved = true;
    if (m_handle.promise().exception) std::rethrow_exception(m_handle.promise().exception);
    return std::move(*m_handle.promise().value);
  }

  bool await_ready() {
    Start();
    return IsDone();
  }
  template <typename P>
  void await_suspend(coro::coroutine_handle<P> parent) {
    parent.promise().child = Base();
  }
  T await_resume() { return Result(); }

  // Runs the routine up to its first wait, once.
  void Start() {
    if (m_handle && !m_started) {
      m_started = true;
      m_handle.resume();
    }
  }
  detail::RoutineRef Base() const { return {m_handle, m_handle ? &m_handle.promise() : nullptr}; }
  // Hands the frame over to the scheduler, which destroys it.
  detail::RoutineRef Release() {
    detail::RoutineRef r = Base();
    m_handle = nullptr;
    return r;
  }
  bool Started() const { return m_started; }

 private:
  coro::coroutine_handle<promise_type> m_handle;
  bool m_started = false;
};

template <>
class Task<void> {
 public:
  struct promise_type : detail::PromiseBase {
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    void return_void() {}
  };

  Task() = default;
  explicit Task(coro::coroutine_handle<promise_type> h) : m_handle(h), m_started(true) {}
  Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)), m_started(o.m_started) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (m_handle) {
        detail::ReportUnobserved(m_handle.promise());
        m_handle.destroy();
      }
      m_handle = std::exchange(o.m_handle, nullptr);
      m_started = o.m_started;
    }
    return *this;
  }
  ~Task() {
    if (m_handle) {
      detail::ReportUnobserved(m_handle.promise());
      m_handle.destroy();
    }
  }

  bool IsDone() const { return !m_handle || m_handle.promise().done; }
  void Result() {
    if (!m_handle) return;
    m_handle.promise().exceptionObserved = true;
    if (m_handle.promise().exception) std::rethrow_exception(m_handle.promise().exception);
  }
  bool await_ready() {
    Start();
    return IsDone();
  }
  template <typename P>
  void await_suspend(coro::coroutine_handle<P> parent) {
    parent.promise().child = Base();
  }
  void await_resume() { Result(); }
  void Start() {
    if (m_handle && !m_started) {
      m_started = true;
      m_handle.resume();
    }
  }
  detail::RoutineRef Base() const { return {m_handle, m_handle ? &m_handle.promise() : nullptr}; }
  // Hands the frame over to the scheduler, which destroys it.
  detail::RoutineRef Release() {
    detail::RoutineRef r = Base();
    m_handle = nullptr;
    return r;
  }
  bool Started() const { return m_started; }

 private:
  coro::coroutine_handle<promise_type> m_handle;
  bool m_started = false;
};

// Handle of a running routine, for StopCoroutine.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A routine run by the scene for a component, resumed once per frame after Update.
using Coroutine = Task<void>;

}  // namespace engine
