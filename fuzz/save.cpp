// The level progress record ("save.json").
#include <cstddef>
#include <cstdint>

#include "fuzz/RecordRoundTrip.h"
#include "game/persistence/SaveData.h"

// Runs the shared record round trip on SaveData: refused text returns early, accepted text must
// survive rewriting.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordRoundTrip<neatly::SaveData>("save.json", data, size);
  return 0;
}
