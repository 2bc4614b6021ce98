/*
 * Runs a frame from scene to back end around one shared state, which holds the back end, the last
 * draw list, the overlay passes and the camera that drew. RenderFrame collects underlays, world
 * and overlays into the list, shifts the whole list into the game column and hands it over.
 * RunPostRender later calls that camera's hooks. Both are registered with the frame hooks when the
 * program starts, while the open, close and window calls work on the same state between frames.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {
struct Overlay {
  int key;
  int order;
  RenderPipeline::OverlayPass pass;
  bool beneath = false;  // drawn before the world
};

// Runs the passes on one side of the world that are present at the start, in order (passes may add or
// remove passes).
void RunPasses(std::vector<Overlay>& overlays, bool beneath, DrawList& list) {
  // Passes are looked up again by key, because a pass may change the vector while this loop runs.
  // One removed by an earlier pass is skipped, and one added meanwhile waits for the next run.
  std::vector<int> keys;
  for (const Overlay& o : overlays)
    if (o.beneath == beneath) keys.push_back(o.key);
  for (int key : keys)
    for (const Overlay& o : overlays)
      if (o.key == key) {
        // The function is copied first, since the pass may remove itself or make the vector
        // reallocate while it runs. The break below then leaves the loop before the iterators are
        // used again.
        RenderPipeline::OverlayPass pass = o.pass;
        pass(list);
        break;
      }
}

struct PipelineState {
  std::unique_ptr<RenderBackend> backend;
  DrawList lastFrame;
  std::vector<Overlay> overlays;
  int nextOverlayKey = 1;
  bool closeRequested = false;
  bool overlaysShown = true;
  Ref<Camera> renderedCamera;
};

// Built on first use, so code that runs during static initialisation can already add passes.
PipelineState& State() {
  static PipelineState state;
  return state;
}

void TrackDrawableSize() {
  auto& s = State();
  if (!s.backend) return;
  int w = 0, h = 0;
  s.backend->DrawableSize(w, h);
  // An empty size is ignored, so Screen keeps its last usable size.
  if (w > 0 && h > 0) Screen::SetDrawableSize(w, h);
}

// Moves a frame built in column pixels to its place in the drawable area. Nothing is clipped to the
// column: the world spills into the bands beside it, so rooms fill a wide window, and so may canvas pieces
// made to (dimmers and backdrops stretched over the whole window).
void PlaceInColumn(DrawList& list) {
  // A 1920x1080 drawable has a column 810 wide that starts at x = 555, so each quad moves 555
  // pixels right.
  if (Screen::columnX == 0 && Screen::columnY == 0) return;
  list.Offset({static_cast<float>(Screen::columnX), static_cast<float>(Screen::columnY)});
}

// Screen rectangles (pixels, origin top-left) of the scene's active masks, snapped to whole pixels.
std::vector<Rect> MaskRects(const Scene& scene, const Camera& camera) {
  std::vector<Rect> rects;
  // Most frames have no mask at all.
  if (SpriteMask::Live().size() == 0) return rects;
  float h = static_cast<float>(camera.pixelHeight());
  for (SpriteMask* m : SpriteMask::Live().In(scene)) {
    Bounds b = m->bounds();
    // Both corners are mapped and then sorted, because a flipped view can swap which one is
    // smaller. Masks that round to no width or height are dropped below.
    Vector3 a = camera.WorldToScreenPoint(b.min()), c = camera.WorldToScreenPoint(b.max());
    float x0 = std::round(std::min(a.x, c.x)), x1 = std::round(std::max(a.x, c.x));
    float y0 = std::round(h - std::max(a.y, c.y)), y1 = std::round(h - std::min(a.y, c.y));
    if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return rects;
}

// The initialiser runs for its side effect of registering the two hooks; the bool only gives it
// something to initialise.
[[maybe_unused]] const bool g_registered = [] {
  FrameHooks::Register(FramePhase::Render, 0, [](Scene& scene) { RenderPipeline::RenderFrame(scene); });
  FrameHooks::Register(FramePhase::PostRender, 0, [](Scene&) { RenderPipeline::RunPostRender(); });
  return true;
}();
}  // namespace

void RenderPipeline::SetOverlaysShown(bool shown) {
  State().overlaysShown = shown;
}

int RenderPipeline::AddUnderlayPass(int order, OverlayPass pass) {
  // The pass goes in as an overlay and is then marked, so both kinds share one key sequence and
  // one sorted list. The key finds it because sorting may have moved it.
  int key = AddOverlayPass(order, std::move(pass));
  for (Overlay& o : State().overlays)
    if (o.key == key) o.beneath = true;
  return key;
}

int RenderPipeline::AddOverlayPass(int order, OverlayPass pass) {
  auto& s = State();
  int key = s.nextOverlayKey++;
  s.overlays.push_back({key, order, std::move(pass), false});
  // The sort is stable, so passes of equal order draw in the order they were added.
  std::stable_sort(s.overlays.begin(), s.overlays.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return key;
}

void RenderPipeline::RemoveOverlayPass(int key) {
  auto& o = State().overlays;
  o.erase(std::remove_if(o.begin(), o.end(), [key](const Overlay& e) { return e.key == key; }), o.end());
}

bool RenderPipeline::OpenWindow(int width, int height, const char* title) {
  // The old back end goes first, so only one exists at a time. If opening then fails, nothing is
  // open.
  Close();
  std::string error;
  auto backend = SdlRenderBackend::OpenWindow(width, height, title, error);
  if (!backend) {
    Log::Error("Could not open the window: " + error);
    return false;
  }
  State().backend = std::move(backend);
  TrackDrawableSize();
  return true;
}

bool RenderPipeline::OpenHeadless(int width, int height) {
  Close();
  std::string error;
  auto backend = SdlRenderBackend::OpenSurface(width, height, error);
  if (!backend) {
    Log::Error("Could not open the headless surface: " + error);
    return false;
  }
  State().backend = std::move(backend);
  TrackDrawableSize();
  return true;
}

void RenderPipeline::Close() {
  auto& s = State();
  s.backend.reset();
  // A close request belongs to the window that got it and must not carry over to the next one.
  s.closeRequested = false;
}

bool RenderPipeline::IsOpen() {
  return State().backend != nullptr;
}

void RenderPipeline::PumpWindowEvents() {
  auto& s = State();
  if (!s.backend) return;
  s.backend->PumpWindowEvents(s.closeRequested);
  TrackDrawableSize();
}

bool RenderPipeline::CloseRequested() {
  return State().closeRequested;
}

Vector2 RenderPipeline::WindowPointToScreen(Vector2 windowPoint) {
  auto& s = State();
  Vector2 p = s.backend ? s.backend->WindowToDrawable(windowPoint) : windowPoint;
  return DrawableToScreen(p);
}

Vector2 RenderPipeline::DrawableToScreen(Vector2 drawablePoint) {
  // With columnX = 555, columnY = 0 and height = 1080, the drawable point (655, 80) becomes (100,
  // 1000).
  return {drawablePoint.x - static_cast<float>(Screen::columnX),
          static_cast<float>(Screen::height) - (drawablePoint.y - static_cast<float>(Screen::columnY))};
}

bool RenderPipeline::ToggleFullscreen() {
  auto& s = State();
  if (!s.backend || !s.backend->ToggleFullscreen()) return false;
  TrackDrawableSize();
  return true;
}

bool RenderPipeline::SetWindowIcon(const std::string& pngPath) {
  auto& s = State();
  if (!s.backend) return false;
  std::string error;
  if (!s.backend->SetIcon(pngPath, error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

bool RenderPipeline::SaveScreenshot(const std::string& pngPath) {
  auto& s = State();
  if (!s.backend) {
    Log::Error("Could not write the screenshot " + pngPath + ": no window or headless surface is open");
    return false;
  }
  std::string error;
  if (!s.backend->SaveScreenshot(pngPath, error)) {
    Log::Error("Could not write the screenshot: " + error);
    return false;
  }
  return true;
}

std::shared_ptr<Texture> RenderPipeline::CaptureFrame() {
  auto& s = State();
  if (!s.backend) {
    Log::Error("Could not capture the frame: no window or headless surface is open");
    return nullptr;
  }
  std::string error;
  auto frame = s.backend->CaptureFrame(error);
  if (!frame) Log::Error("Could not capture the frame: " + error);
  return frame;
}

const DrawList& RenderPipeline::LastFrame() {
  return State().lastFrame;
}

void RenderPipeline::RenderFrame(Scene& scene) {
  auto& s = State();
  TrackDrawableSize();
  s.lastFrame.Clear();
  Camera* camera = Camera::main();
  // A main camera from another scene doesn't count. The frame then has a black background and no
  // world, but underlays and overlays are still built.
  if (camera && &camera->gameObject().scene() != &scene) camera = nullptr;
  Color background = camera ? camera->backgroundColor() : Color::black();
  // Underlays run whatever overlaysShown says; that flag only holds back the passes above the
  // world.
  RunPasses(s.overlays, true, s.lastFrame);
  if (camera) {
    RenderContext context(s.lastFrame, *camera, MaskRects(scene, *camera));
    for (Renderer2D* r : DrawOrder::Collect(scene, camera)) r->Draw(context);
  }
  if (s.overlaysShown) RunPasses(s.overlays, false, s.lastFrame);
  // This comes after every pass, since world and canvases are all built in column pixels and must
  // move together, once.
  PlaceInColumn(s.lastFrame);
  if (s.backend) s.backend->Draw(s.lastFrame, background);
  // Kept for RunPostRender; a frame without a camera stores null, so no hooks run for it.
  s.renderedCamera = camera;
}

void RenderPipeline::FinishFrame() {
  auto& s = State();
  if (s.backend) s.backend->Finish();
}

void RenderPipeline::RunPostRender() {
  auto& s = State();
  // The camera is taken and cleared before its hooks run, so they run at most once per rendered
  // frame. A camera disabled since the drawing is skipped.
  Camera* camera = s.renderedCamera.Get();
  s.renderedCamera = nullptr;
  if (camera && camera->isActiveAndEnabled()) camera->RunPostRenderHooks();
}

}  // namespace engine
