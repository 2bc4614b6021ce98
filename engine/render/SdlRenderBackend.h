#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SurfaceRasterizer.h"

namespace engine {

// The SDL2 back end: a window with the accelerated renderer (vsync when available, software as a
// fallback), or an off-screen RGBA surface drawn by the software renderer (identical pixels every run).
// Window quads go through SDL_RenderGeometry (a software fallback renderer copies axis-aligned ones as
// rectangles, which it does exactly). The headless surface is drawn by SurfaceRasterizer, with SDL's
// triangles only for quads it does not take (per-corner colours, non-parallelograms);
// textures are uploaded on first use and re-uploaded when their version moves.
class SdlRenderBackend final : public RenderBackend {
 public:
  // Opens a resizable, high-DPI aware window; nullptr with the reason in error.
  static std::unique_ptr<SdlRenderBackend> OpenWindow(int width, int height, const char* title,
                                                      std::string& error);
  // Creates an off-screen surface with the software renderer; nullptr with the reason in error.
  static std::unique_ptr<SdlRenderBackend> OpenSurface(int width, int height, std::string& error);
  ~SdlRenderBackend() override;

  void Draw(const DrawList& list, Color background) override;
  void Finish() override;
  bool SaveScreenshot(const std::string& pngPath, std::string& error) override;
  std::shared_ptr<Texture> CaptureFrame(std::string& error) override;
  void PumpWindowEvents(bool& closeRequested) override;
  void DrawableSize(int& width, int& height) override;
  Vector2 WindowToDrawable(Vector2 windowPoint) override;
  bool ToggleFullscreen() override;
  bool SetIcon(const std::string& pngPath, std::string& error) override;

 private:
  SdlRenderBackend() = default;
  // The GPU copy of a texture, uploaded or refreshed as needed.
  SDL_Texture* Upload(Texture& texture);
  // Draws the pending batch of triangles.
  void FlushGeometry(SDL_Texture* texture);
  // Queues one quad as two triangles of the pending batch.
  void AppendQuad(const DrawCommand& command);
  // The headless frame: quads drawn into the surface by SurfaceRasterizer, others through SDL.
  void DrawToSurface(const DrawList& list, Color background);
  // Destroys every GPU copy and detaches it from its texture.
  void ReleaseAll();
  static void ReleaseHandle(void* handle);
  // Reads the drawn pixels into a new RGBA surface (caller frees).
  SDL_Surface* ReadFrame(std::string& error);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_surface = nullptr;
  bool m_ownsVideo = false;
  bool m_linearFiltering = false;
  // The software renderer copies axis-aligned quads as rectangles.
  bool m_software = false;
  // Draws the headless frames.
  std::unique_ptr<SurfaceRasterizer> m_raster;
  // The headless frame not drawn yet: nobody looks at a surface until a frame is read, and drawing
  // every frame would make long headless runs spend most of their time in the rasteriser.
  DrawList m_pendingList;
  Color m_pendingBackground;
  bool m_pending = false;
  std::unordered_map<SDL_Texture*, Texture*> m_uploaded;
  // One batch of quads sharing a texture and clip, reused from frame to frame.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
