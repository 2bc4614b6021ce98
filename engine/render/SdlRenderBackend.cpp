/*
 * Draws a frame's commands through SDL, either to a window at once or to an off-screen surface
 * when the frame is needed. For a window, Draw batches neighbouring quads into triangles and
 * presents them. For a surface, Draw only stores the list, and Finish rasterises it, called
 * directly or by ReadFrame before a screenshot or capture. Upload keeps one SDL texture per
 * Texture and refreshes it when the version moves. The map of uploaded textures and the global
 * pointer to the open back end let either side go first without leaving a stale handle.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/SurfaceRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// The one open back end, so textures dying anywhere can drop their GPU copies from its list.
SdlRenderBackend* g_open = nullptr;

// Channels are clamped and then rounded, so 0.5 becomes 128 and values above 1 stay at 255.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Edges are rounded rather than sizes, so neighbouring pieces still meet: 0 to 10.4 and 10.4 to 20
// become 0 to 10 and 10 to 20, with no gap and no pixel drawn twice. Using floor(x + 0.5) sends
// halves the same way on both sides of zero.
SDL_Rect ClipToPixels(const Rect& r) {
  int x0 = static_cast<int>(std::floor(r.xMin() + 0.5f)), y0 = static_cast<int>(std::floor(r.yMin() + 0.5f));
  int x1 = static_cast<int>(std::floor(r.xMax() + 0.5f)), y1 = static_cast<int>(std::floor(r.yMax() + 0.5f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Clips are compared after rounding, so rectangles that differ by less than matters on screen can
// still share a batch.
bool SameClip(const DrawCommand& a, const DrawCommand& b) {
  if (a.clip != b.clip) return false;
  if (!a.clip) return true;
  SDL_Rect ra = ClipToPixels(a.clipRect), rb = ClipToPixels(b.clipRect);
  return ra.x == rb.x && ra.y == rb.y && ra.w == rb.w && ra.h == rb.h;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenWindow(int width, int height, const char* title,
                                                               std::string& error) {
  // SDL reads this hint when the video system starts, so it has to be set first.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("could not start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // A window taller or wider than the desktop (a portrait window on a laptop) shrinks to fit it, keeping
  // its shape, so its bottom bar and banner never sit below the screen's edge.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    // A 1080x1920 window on a usable area of 1920x1080 gets fit = 0.5625 and opens at 607x1080.
    // Both sides use the same factor, apart from the floor of 64.
    double fit = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    width = std::max(64, static_cast<int>(width * fit));
    height = std::max(64, static_cast<int>(height * fit));
  }
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  // Set before anything below can fail, so an early return destroys b and the destructor balances
  // the subsystem start above.
  b->m_ownsVideo = true;
  b->m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->m_window) {
    error = std::string("could not open the window: ") + SDL_GetError();
    return nullptr;
  }
  // Tried from best to plainest: accelerated with vsync, accelerated without it, then software.
  b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!b->m_renderer) b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_ACCELERATED);
  if (!b->m_renderer) b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!b->m_renderer) {
    error = std::string("could not create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // If the renderer can't be queried, filtering stays on nearest.
  const bool known = SDL_GetRendererInfo(b->m_renderer, &info) == 0;
  // GPU renderers filter smoothly; the software one stays on point sampling, its fast exact path.
  b->m_linearFiltering = known && !(info.flags & SDL_RENDERER_SOFTWARE);
  if (known && info.name) Log::Info(std::string("Drawing with the ") + info.name + " renderer");
  SDL_SetRenderDrawBlendMode(b->m_renderer, SDL_BLENDMODE_BLEND);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(b->m_window);
  Screen::dpi =
      (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) ? ddpi : 160.0f;
  // Set only once everything has succeeded, so a back end that failed halfway is never the open
  // one.
  g_open = b.get();
  return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenSurface(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "surface size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!b->m_surface) {
    error = std::string("could not allocate the frame surface: ") + SDL_GetError();
    return nullptr;
  }
  b->m_renderer = SDL_CreateSoftwareRenderer(b->m_surface);
  if (!b->m_renderer) {
    error = std::string("could not create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(b->m_renderer, SDL_BLENDMODE_BLEND);
  b->m_software = true;
  // The rasterizer and the SDL renderer write to the same surface, which is why DrawToSurface
  // flushes SDL's work before going on.
  b->m_raster = std::make_unique<SurfaceRasterizer>(b->m_surface);
  Screen::dpi = 160.0f;
  g_open = b.get();
  return b;
}

// The order matters. Textures are released while their renderer still exists, the renderer goes
// before the surface or window it draws to, and the video system stops last. Textures that outlive
// the back end have had their handles cleared, so they won't release them a second time.
SdlRenderBackend::~SdlRenderBackend() {
  ReleaseAll();
  if (g_open == this) g_open = nullptr;
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Upload stores this as the texture's release callback. The map entry must go too, or ReleaseAll
// would later destroy the same handle again and write to a Texture that may be gone.
void SdlRenderBackend::ReleaseHandle(void* handle) {
  auto* t = static_cast<SDL_Texture*>(handle);
  if (g_open) g_open->m_uploaded.erase(t);
  SDL_DestroyTexture(t);
}

// The handles are destroyed directly rather than through ReleaseHandle, which would erase from the
// map during this loop. With handle and version reset, the next Upload starts afresh.
void SdlRenderBackend::ReleaseAll() {
  for (auto& [handle, texture] : m_uploaded) {
    SDL_DestroyTexture(handle);
    texture->backendHandle = nullptr;
    texture->backendRelease = nullptr;
    texture->backendVersion = 0;
  }
  m_uploaded.clear();
}

// Returns the SDL texture for this version of the pixels, creating it on first use. The texture
// must belong to the current renderer, which holds because ReleaseAll clears the handles when a
// renderer goes or its device is reset.
SDL_Texture* SdlRenderBackend::Upload(Texture& texture) {
  auto* handle = static_cast<SDL_Texture*>(texture.backendHandle);
  if (handle && texture.backendVersion == texture.version()) return handle;
  if (!handle) {
    // Files never change after loading; textures drawn on the CPU stream their pixels up.
    int access = texture.sourcePath().empty() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    handle = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, access, std::max(texture.width(), 1),
                               std::max(texture.height(), 1));
    if (!handle) {
      Log::Error("Could not upload texture '" + texture.name() + "': " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, m_linearFiltering ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture.backendHandle = handle;
    texture.backendRelease = &SdlRenderBackend::ReleaseHandle;
    // The map holds plain pointers and doesn't keep textures alive; ReleaseHandle takes an entry
    // out again.
    m_uploaded[handle] = &texture;
  }
  // Rows are passed as tightly packed, four bytes per pixel. An existing SDL texture is refilled
  // in place, so its size is fixed when it is created.
  if (texture.pixels()) SDL_UpdateTexture(handle, nullptr, texture.pixels(), texture.width() * 4);
  texture.backendVersion = texture.version();
  return handle;
}

namespace {
// An axis-aligned quad of one colour with texture coordinates inside the texture: the software renderer
// copies it as a rectangle (exact, and much faster than two triangles).
bool AsRectangle(const DrawCommand& c, SDL_Rect& dst, SDL_Rect& src, SDL_RendererFlip& flip) {
  // Corners 0 and 1 must share a y, as must 2 and 3, while 0 and 3 share an x, as do 1 and 2. The
  // comparison is exact, so even a slightly turned quad is refused. When this returns false, dst,
  // src and flip may be unset or half filled.
  const auto& q = c.quad;
  if (q[0].position.y != q[1].position.y || q[2].position.y != q[3].position.y ||
      q[0].position.x != q[3].position.x || q[1].position.x != q[2].position.x)
    return false;
  for (const DrawVertex& v : q) {
    if (!(v.color == q[0].color)) return false;
    // A source rectangle can't reach beyond the texture, so coordinates outside 0 to 1 are left to
    // the other drawing paths.
    if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
  }
  // An image turned a quarter on its quad changes v along the top edge, which flips alone can't
  // express.
  if (q[0].uv.y != q[1].uv.y || q[0].uv.x != q[3].uv.x) return false;
  int x0 = static_cast<int>(std::lround(q[0].position.x)),
      x1 = static_cast<int>(std::lround(q[1].position.x));
  int y0 = static_cast<int>(std::lround(q[0].position.y)),
      y1 = static_cast<int>(std::lround(q[3].position.y));
  flip = SDL_FLIP_NONE;
  // A negative width means a mirrored quad: x from 30 to 10 becomes x = 10, width 20, flipped
  // horizontally.
  if (x1 < x0) {
    std::swap(x0, x1);
    flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_HORIZONTAL);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
  }
  dst = {x0, y0, x1 - x0, y1 - y0};
  src = {0, 0, 0, 0};
  if (c.texture) {
    float w = static_cast<float>(c.texture->width()), h = static_cast<float>(c.texture->height());
    int u0 = static_cast<int>(std::lround(q[0].uv.x * w)), u1 = static_cast<int>(std::lround(q[1].uv.x * w));
    int v0 = static_cast<int>(std::lround(q[0].uv.y * h)), v1 = static_cast<int>(std::lround(q[3].uv.y * h));
    // Texture coordinates running backwards mirror the image as well.
    if (u1 < u0) {
      std::swap(u0, u1);
      // Exclusive or makes two mirrors cancel: a quad flipped in x whose u also runs backwards is
      // drawn unflipped.
      flip = static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_HORIZONTAL);
    }
    if (v1 < v0) {
      std::swap(v0, v1);
      flip = static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_VERTICAL);
    }
    src = {u0, v0, u1 - u0, v1 - v0};
    // A source that rounds to less than one texel can't be copied as a rectangle, so the caller
    // takes another path.
    if (src.w <= 0 || src.h <= 0) return false;
  }
  return true;
}
}  // namespace

// Sends the collected quads and empties both arrays, so the next batch counts its indices from
// zero. With nothing collected it does nothing, so callers needn't check.
void SdlRenderBackend::FlushGeometry(SDL_Texture* texture) {
  if (m_indices.empty()) return;
  SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                     m_indices.data(), static_cast<int>(m_indices.size()));
  m_vertices.clear();
  m_indices.clear();
}

void SdlRenderBackend::Draw(const DrawList& list, Color background) {
  if (m_surface) {
    // The list is copied because the pipeline clears and refills its own for the next frame. A
    // second Draw before Finish replaces the waiting frame, so frames nobody reads cost no
    // rasterising.
    m_pendingList = list;
    m_pendingBackground = background;
    m_pending = true;
    return;
  }
  SDL_Color bg = ToSdl(background);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(m_renderer);

  const auto& commands = list.commands();
  size_t i = 0;
  while (i < commands.size()) {
    // Consecutive quads with one texture and one clip go down together.
    const DrawCommand& first = commands[i];
    // Only neighbours are joined, which keeps the painting order: textures A, A, B, A make three
    // batches, not two.
    size_t j = i;
    while (j < commands.size() && commands[j].texture == first.texture && SameClip(commands[j], first)) j++;
    SDL_Texture* texture = first.texture ? Upload(*first.texture) : nullptr;
    SDL_Rect clip = first.clip ? ClipToPixels(first.clipRect) : SDL_Rect{0, 0, 0, 0};
    // The whole run is skipped when its texture can't be uploaded or its clip rounds to nothing,
    // since every command in it shares both.
    if ((first.texture && !texture) || (first.clip && (clip.w <= 0 || clip.h <= 0))) {
      i = j;
      continue;
    }
    SDL_RenderSetClipRect(m_renderer, first.clip ? &clip : nullptr);
    for (size_t k = i; k < j; k++) {
      const DrawCommand& c = commands[k];
      SDL_Rect dst, src;
      SDL_RendererFlip flip;
      // The software fallback renderer copies rectangles exactly; triangles it rasterises loosely.
      if (m_software && AsRectangle(c, dst, src, flip)) {
        // Triangles collected so far must be drawn before this rectangle, or it would end up
        // beneath quads that come earlier in the list.
        FlushGeometry(texture);
        SDL_Color col = ToSdl(c.quad[0].color);
        if (texture) {
          SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
          SDL_SetTextureAlphaMod(texture, col.a);
          SDL_RenderCopyEx(m_renderer, texture, &src, &dst, 0.0, nullptr, flip);
        } else {
          SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
          SDL_RenderFillRect(m_renderer, &dst);
        }
        continue;
      }
      AppendQuad(c);
    }
    FlushGeometry(texture);
    if (texture) {
      // Geometry colours come per vertex; leave the texture unmodulated for the next batch.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    i = j;
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_RenderPresent(m_renderer);
}

// Splits the quad into two triangles along the diagonal from corner 0 to corner 2. The second quad
// of a batch has base 4 and adds 4, 5, 6 and 4, 6, 7.
void SdlRenderBackend::AppendQuad(const DrawCommand& c) {
  int base = static_cast<int>(m_vertices.size());
  for (const DrawVertex& v : c.quad)
    m_vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  for (int n : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + n);
}

// Each command takes the first route that fits: a rectangle copy, then a parallelogram, then SDL
// triangles. The first two need a single colour over the whole quad. Commands are handled one at a
// time, so list order is kept across the routes.
void SdlRenderBackend::DrawToSurface(const DrawList& list, Color background) {
  SDL_Color bg = ToSdl(background);
  SDL_FillRect(m_surface, nullptr, SDL_MapRGBA(m_surface->format, bg.r, bg.g, bg.b, bg.a));
  SurfaceRasterizer& raster = *m_raster;
  raster.BeginFrame();
  for (const DrawCommand& c : list.commands()) {
    SDL_Rect clip = c.clip ? ClipToPixels(c.clipRect) : SDL_Rect{0, 0, 0, 0};
    if (c.clip && (clip.w <= 0 || clip.h <= 0)) continue;
    const SDL_Rect* clipPtr = c.clip ? &clip : nullptr;
    SDL_Rect dst, src;
    SDL_RendererFlip flip;
    bool uniform = true;
    for (const DrawVertex& v : c.quad) uniform = uniform && v.color == c.quad[0].color;
    if (uniform && AsRectangle(c, dst, src, flip)) {
      raster.Rectangle(c.texture.get(), src, dst, flip, ToSdl(c.quad[0].color), clipPtr);
      continue;
    }
    if (uniform && raster.Parallelogram(c, ToSdl(c.quad[0].color), clipPtr)) continue;
    // Anything else (per-corner colours, a quad that is no parallelogram) goes to SDL's triangles.
    SDL_Texture* texture = c.texture ? Upload(*c.texture) : nullptr;
    // Without its texture the quad would come out as a plain coloured shape, so it is left out.
    if (c.texture && !texture) continue;
    SDL_RenderSetClipRect(m_renderer, clipPtr);
    // The quad is flushed at once instead of batched, because the next command may bypass SDL's
    // renderer.
    AppendQuad(c);
    FlushGeometry(texture);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Later quads draw into the surface directly, so this one must land first.
    SDL_RenderFlush(m_renderer);
  }
}

// Calling this again without a new Draw does nothing, so the frame loop and ReadFrame may both
// call it. Clearing the list afterwards drops what the stored commands hold.
void SdlRenderBackend::Finish() {
  if (!m_pending) return;
  m_pending = false;
  DrawToSurface(m_pendingList, m_pendingBackground);
  m_pendingList.Clear();
}

// Returns a new RGBA surface that the caller must free, or nullptr with error set. Finish comes
// first, so a waiting off-screen frame is drawn before it is copied.
SDL_Surface* SdlRenderBackend::ReadFrame(std::string& error) {
  Finish();
  if (m_surface) {
    // The frame surface is ARGB8888, so it is converted to the byte order that Upload also uses
    // for textures.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) error = std::string("could not copy the frame: ") + SDL_GetError();
    return copy;
  }
  int w = 0, h = 0;
  DrawableSize(w, h);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!frame) {
    error = std::string("could not allocate the frame: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
    error = std::string("could not read the frame back: ") + SDL_GetError();
    SDL_FreeSurface(frame);
    return nullptr;
  }
  return frame;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath, std::string& error) {
  SDL_Surface* frame = ReadFrame(error);
  if (!frame) return false;
  bool ok = IMG_SavePNG(frame, pngPath.c_str()) == 0;
  if (!ok) error = pngPath + ": could not write the screenshot: " + IMG_GetError();
  SDL_FreeSurface(frame);
  return ok;
}

std::shared_ptr<Texture> SdlRenderBackend::CaptureFrame(std::string& error) {
  SDL_Surface* frame = ReadFrame(error);
  if (!frame) return nullptr;
  auto texture = Texture::Create(frame->w, frame->h);
  if (texture) {
    // Rows are copied one by one, because the surface's pitch may be larger than its width times
    // four.
    for (int y = 0; y < frame->h; y++)
      std::memcpy(texture->pixels() + static_cast<size_t>(y) * frame->w,
                  static_cast<const uint8_t*>(frame->pixels) + static_cast<size_t>(y) * frame->pitch,
                  static_cast<size_t>(frame->w) * 4);
    texture->SetName("frame");
    texture->MarkDirty();
  }
  SDL_FreeSurface(frame);
  return texture;
}

// closeRequested is only ever set to true here, so an earlier request stands until the pipeline
// clears it. Off-screen surfaces have no window events and return at once.
void SdlRenderBackend::PumpWindowEvents(bool& closeRequested) {
  if (!m_window) return;
  // SDL_PeepEvents doesn't gather new events itself, so they are pumped into the queue first.
  SDL_PumpEvents();
  SDL_Event e;
  // Only quit, window and render-reset events are taken; pointer and key events stay queued for input.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) closeRequested = true;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
  bool reset = false;
  // The two reset events have neighbouring type numbers, so one range takes both.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0)
    reset = true;
  // A lost device loses its textures; they upload again on next use.
  if (reset) ReleaseAll();
}

void SdlRenderBackend::DrawableSize(int& width, int& height) {
  if (m_surface) {
    width = m_surface->w;
    height = m_surface->h;
    return;
  }
  // If the renderer can't report its output size, the window size stands in; on a high-DPI display
  // that may be smaller than the real pixel size.
  if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0)
    SDL_GetWindowSize(m_window, &width, &height);
}

// A 540x960 window with a 1080x1920 drawable maps (100, 50) to (200, 100). An empty window size
// returns the point unchanged instead of dividing by zero.
Vector2 SdlRenderBackend::WindowToDrawable(Vector2 windowPoint) {
  if (!m_window) return windowPoint;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(m_window, &ww, &wh);
  DrawableSize(dw, dh);
  if (ww <= 0 || wh <= 0) return windowPoint;
  return {windowPoint.x * dw / ww, windowPoint.y * dh / wh};
}

bool SdlRenderBackend::ToggleFullscreen() {
  if (!m_window) return false;
  // Holds the state before the switch, so the log line below names the opposite one.
  bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Error(std::string("Could not switch full screen: ") + SDL_GetError());
    return false;
  }
  Log::Info(full ? "Window: windowed" : "Window: full screen");
  return true;
}

bool SdlRenderBackend::SetIcon(const std::string& pngPath, std::string& error) {
  // With no window there is nothing to show the icon on, and this counts as success so that
  // headless runs log no error.
  if (!m_window) return true;
  SDL_Surface* icon = IMG_Load(pngPath.c_str());
  if (!icon) {
    error = pngPath + ": could not load the window icon: " + IMG_GetError();
    return false;
  }
  SDL_SetWindowIcon(m_window, icon);
  // SDL keeps its own copy of the icon, so the loaded surface can be freed right away.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace engine
