#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// Builds each frame's draw list and hands it to the back end (the window, or the headless surface).
// Order: the main camera's world (every Renderer2D sorted by sorting layer, order, distance), then the
// overlay passes in ascending order (canvases), then the cameras' post-render hooks.
class RenderPipeline {
 public:
  using OverlayPass = std::function<void(DrawList& list)>;
  // Adds a pass drawn above the world (UI canvases); lower order draws first. Returns a key.
  static int AddOverlayPass(int order, OverlayPass pass);
  static void RemoveOverlayPass(int key);

  // Opens the desktop window (width x height), high-DPI aware; false with the reason logged.
  static bool OpenWindow(int width, int height, const char* title);
  // Draws into an off-screen surface of this size with the software renderer (headless runs and tests).
  static bool OpenHeadless(int width, int height);
  // Closes whatever was opened.
  static void Close();
  // True when a window or headless surface is open; without one, frames draw nothing.
  static bool IsOpen();
  // Handles window events (resize, close); the input module reads pointer and keys itself.
  static void PumpWindowEvents();
  // Writes the last drawn frame as a PNG; false with the reason logged.
  static bool SaveScreenshot(const std::string& pngPath);
  // The draw list of the last frame (tests inspect it).
  static const DrawList& LastFrame();
};

}  // namespace engine
