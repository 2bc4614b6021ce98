#include <emscripten/emscripten.h>

#include <utility>

#include "engine/platform/MainLoop.h"

namespace engine {

namespace {

struct LoopState {
  std::function<bool()> frame;
  std::function<void()> done;
};

LoopState& State() {
  static LoopState state;
  return state;
}

void OneFrame() {
  LoopState& s = State();
  if (s.frame()) return;
  emscripten_cancel_main_loop();
  // Moved out first: done may start another run.
  auto done = std::move(s.done);
  s = {};
  done();
}

}  // namespace

bool MainLoop::ReturnsEarly() {
  return true;
}

void MainLoop::Run(std::function<bool()> frame, std::function<void()> done, bool /*paced*/) {
  State() = {std::move(frame), std::move(done)};
  // Frames come from requestAnimationFrame, which the browser paces to the display; the fixed
  // steps inside a frame still follow the time that passed.
  emscripten_set_main_loop(OneFrame, 0, 0);
}

}  // namespace engine
