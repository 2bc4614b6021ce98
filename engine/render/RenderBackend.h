#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

// Where frames go: a desktop window or an off-screen surface. The render pipeline owns one at a time;
// without one, frames are built (for tests) but drawn nowhere.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Clears to background, draws every command of list in order and shows the result.
  virtual void Draw(const DrawList& list, Color background) = 0;
  // Completes a frame whose drawing was put off (off-screen surfaces draw only frames that are read).
  virtual void Finish() {}
  // Writes the last drawn frame as a PNG; false with the reason in error.
  virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;
  // The last drawn frame as a texture (nullptr with the reason in error).
  virtual std::shared_ptr<Texture> CaptureFrame(std::string& error) = 0;
  // Takes the window and quit events off the queue, leaving input events for the input module.
  virtual void PumpWindowEvents(bool& closeRequested) = 0;
  // Size of the drawable area in pixels.
  virtual void DrawableSize(int& width, int& height) = 0;
  // Converts a window point (SDL mouse coordinates) to drawable pixels, origin top-left.
  virtual Vector2 WindowToDrawable(Vector2 windowPoint) = 0;
  // Switches a window between full screen and windowed; false when there is no window to switch.
  virtual bool ToggleFullscreen() { return false; }
  // Shows this picture (a PNG file) as the window's icon; false with the reason in error.
  virtual bool SetIcon(const std::string& pngPath, std::string& error) {
    (void)pngPath;
    (void)error;
    return true;
  }
};

}  // namespace engine
