#include "engine/core/Coroutine.h"

namespace engine::detail {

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
  p->wait = {};
  link.handle.resume();
  return p->done;
}

}  // namespace engine::detail
