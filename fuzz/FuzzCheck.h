#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken promise found by a fuzz target: printed, then the process aborts so the fuzzer keeps the input.
inline void FuzzCheck(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// Every target runs without a display or sound device, as the headless game does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return 0;
}
