/*
 * Advances a chain of nested coroutines and logs failures nobody read. StepChain follows the child
 * links down to the deepest routine; when that one finishes, its parent resumes within the same
 * call.
 */
#include "engine/core/Coroutine.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void ReportUnobserved(PromiseBase& promise) {
  if (!promise.exception || promise.exceptionObserved) return;
  promise.exceptionObserved = true;
  try {
    std::rethrow_exception(promise.exception);
  } catch (const std::exception& e) {
    Log::Error(std::string("Task failed: ") + e.what());
  } catch (...) {
    Log::Error("Task failed with an unknown error");
  }
}

bool StepChain(RoutineRef link) {
  PromiseBase* p = link.promise;
  if (p->done) return true;
  if (p->child) {
    if (!StepChain(p->child)) return false;
    // The awaited routine finished: the awaiting one goes on in the same frame.
    p->child = {};
    link.handle.resume();
    return p->done;
  }
  if (!p->wait.Ready()) return false;
  // Cleared before resuming, because the resumed body may store its next wait here.
  p->wait = {};
  link.handle.resume();
  return p->done;
}

}  // namespace engine::detail
