/*
 * Runs frames back to back on the calling thread until one returns false, then calls done; when
 * paced, it sleeps off the rest of each 1/60 s slot.
 */
#include <chrono>
#include <thread>

#include "engine/platform/MainLoop.h"

namespace engine {

namespace {
constexpr double TARGET_FRAME_SECONDS = 1.0 / 60.0;
}

bool MainLoop::ReturnsEarly() {
  return false;
}

void MainLoop::Run(std::function<bool()> frame, std::function<void()> done, bool paced) {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    auto start = Clock::now();
    if (!frame()) break;
    if (!paced) continue;
    auto spent = std::chrono::duration<double>(Clock::now() - start).count();
    // A 10 ms frame sleeps about 6.7 ms; a 20 ms frame does not sleep.
    if (spent < TARGET_FRAME_SECONDS)
      std::this_thread::sleep_for(std::chrono::duration<double>(TARGET_FRAME_SECONDS - spent));
  }
  done();
}

}  // namespace engine
