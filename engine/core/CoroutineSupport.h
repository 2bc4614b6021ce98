#pragma once

// The compiler's coroutine support types under one name. Standard libraries from before C++20 was
// finished (the one the browser build uses among them) ship the same types as
// std::experimental in <experimental/coroutine>; the engine names them through engine::coro.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
