// The economy record ("storageGameData").
#include <cstddef>
#include <cstdint>

#include "fuzz/RecordRoundTrip.h"
#include "game/persistence/StorageGameData.h"

// Feeds the input to RecordRoundTrip as a StorageGameData; text the reader rejects counts as a
// pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordRoundTrip<neatly::StorageGameData>("storageGameData", data, size);
  return 0;
}
