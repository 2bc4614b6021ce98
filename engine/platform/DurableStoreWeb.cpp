#include <emscripten/emscripten.h>

#include "engine/platform/DurableStore.h"

namespace engine {

namespace {
// The page's store (web/pre.js) queues the copy: one runs at a time, a change during it runs another.
EM_JS(void, CommitDataFolder, (), { Module["neatlyStore"].commit(); });
}  // namespace

void DurableStore::Commit() {
  CommitDataFolder();
}

}  // namespace engine
