#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Scene;
class Texture;

// Builds each frame's draw list and hands it to the back end (the window, or the headless surface).
// Order: the main camera's world (every Renderer2D sorted by sorting layer, order, distance), then the
// overlay passes in ascending order (canvases), then the main camera's post-render hooks. The frame
// loop runs it in FramePhase::Render (draw and present) and FramePhase::PostRender (the hooks).
//
// Events: PumpWindowEvents takes only SDL_QUIT, SDL_WINDOWEVENT and the render-reset events off the
// queue (SDL_PeepEvents by type range); pointer, touch, keyboard and text events stay queued for the
// input module, which must read them after this call each frame.
class RenderPipeline {
 public:
  using OverlayPass = std::function<void(DrawList& list)>;
  // Adds a pass drawn above the world (UI canvases); lower order draws first. Returns a key.
  static int AddOverlayPass(int order, OverlayPass pass);
  // Adds a pass drawn before the world (a backdrop canvas); lower order draws first. Returns a key for
  // RemoveOverlayPass.
  static int AddUnderlayPass(int order, OverlayPass pass);
  // Removes a pass added by AddOverlayPass or AddUnderlayPass.
  static void RemoveOverlayPass(int key);
  // Whether the passes above the world are drawn (on by default); pictures of the world alone turn them off.
  static void SetOverlaysShown(bool shown);

  // Opens the desktop window (width x height), high-DPI aware; false with the reason logged.
  static bool OpenWindow(int width, int height, const char* title);
  // Draws into an off-screen surface of this size with the software renderer (headless runs and tests).
  static bool OpenHeadless(int width, int height);
  // Closes whatever was opened.
  static void Close();
  // True when a window or headless surface is open; without one, frames are built but drawn nowhere.
  static bool IsOpen();
  // Handles window events (resize, close); the input module reads pointer and keys itself.
  static void PumpWindowEvents();
  // True once the window was asked to close (its close button, or the system's quit request).
  static bool CloseRequested();
  // Converts an SDL window point (mouse coordinates) to screen pixels: the game column's, origin
  // bottom-left (a point in the bands beside the column falls outside 0..Screen::width).
  static Vector2 WindowPointToScreen(Vector2 windowPoint);
  // Converts a drawable pixel (origin top-left) to screen pixels of the game column, origin bottom-left.
  static Vector2 DrawableToScreen(Vector2 drawablePoint);
  // Switches the window between full screen and windowed; false when there is no window.
  static bool ToggleFullscreen();
  // Shows a PNG as the window's icon; false with the reason logged (true and nothing done headless).
  static bool SetWindowIcon(const std::string& pngPath);
  // Writes the last drawn frame as a PNG; false with the reason logged.
  static bool SaveScreenshot(const std::string& pngPath);
  // The last drawn frame as an RGBA texture (nullptr with the reason logged when nothing is open).
  static std::shared_ptr<Texture> CaptureFrame();
  // The draw list of the last frame (tests inspect it).
  static const DrawList& LastFrame();

  // Builds and draws one frame of scene now (the frame loop calls it in its render phase).
  static void RenderFrame(Scene& scene);
  // Makes sure the last rendered frame is fully drawn (headless frames are drawn when read).
  static void FinishFrame();
  // Runs the post-render hooks of the camera that drew the last frame (the frame loop calls it).
  static void RunPostRender();
};

}  // namespace engine
