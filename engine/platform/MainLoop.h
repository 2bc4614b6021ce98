#pragma once

#include <functional>

namespace engine {

// Drives the frames of a run. On the desktop Run loops until frame returns false, paced to about
// 60 frames a second unless paced is false, and calls done before it returns. In a browser the page
// must get control back between frames, so Run hands frame to the browser's animation frames and
// returns at once; done is called after the last frame.
class MainLoop {
 public:
  // True where Run returns before the last frame (the browser).
  static bool ReturnsEarly();
  static void Run(std::function<bool()> frame, std::function<void()> done, bool paced);
};

}  // namespace engine
