#include "engine/platform/DurableStore.h"

namespace engine {

void DurableStore::Commit() {
  // Files has already flushed the file and synced its folder.
}

}  // namespace engine
