#pragma once

namespace engine {

// SIGTERM and SIGINT ask the running app to stop: the frame loop ends after the current frame and the
// usual quit path saves what is pending, headless or with a window (the window's own event pump is not
// needed to hear them). A second signal while the first is being handled ends the process at once, so a
// stuck quit can still be interrupted.
class StopSignals {
 public:
  // Takes over both signals for the object's life and forgets any signal of an earlier run; the previous
  // handlers come back when it goes.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the app to stop, or 0.
  static int Received();
};

}  // namespace engine
