/*
 * Loads fonts by asset path, measures strings and renders them into textures through SDL_ttf.
 * LoadAsset shares one Font per path while somebody holds it; each Font then opens a handle per
 * pixel size and weight on first use through Open, which measuring, line metrics and rendering all
 * go through. Measured widths are cached in the font, rendered textures in the shared
 * TextTextureCache. On failure these return zero, the pixel size or null.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/TextTextureCache.h"

namespace engine {

namespace {
// Weak pointers let a font be freed once nobody uses it; its expired entry fails to lock and the
// path is loaded afresh.
std::map<std::string, std::weak_ptr<Font>>& Loaded() {
  static std::map<std::string, std::weak_ptr<Font>> loaded;
  return loaded;
}

bool EnsureTtf(std::string& error) {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  error = std::string("SDL_ttf could not start: ") + TTF_GetError();
  return false;
}
}  // namespace

Font::Font(std::string assetPath, std::string file, std::string boldFile)
    : m_assetPath(std::move(assetPath)), m_file(std::move(file)), m_boldFile(std::move(boldFile)) {}

Font::~Font() {
  // Once SDL_ttf has shut down, closing its fonts is no longer valid, so they are left alone.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : m_open)
    if (font) TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::LoadAsset(const std::string& resourcePath, std::string& error) {
  if (auto cached = Loaded()[resourcePath].lock()) return cached;
  // Refuses two dots anywhere, so a name such as a..b is turned down too.
  if (resourcePath.find("..") != std::string::npos) {
    error = "font path '" + resourcePath + "' leaves the assets folder";
    return nullptr;
  }
  std::string file = Resources::FilePath(resourcePath, ".ttf");
  if (!std::filesystem::is_regular_file(file)) {
    error = file + ": missing font '" + resourcePath + "'";
    return nullptr;
  }
  if (!EnsureTtf(error)) return nullptr;
  // Opening once here reports an unreadable file at load time rather than at the first draw.
  TTF_Font* probe = TTF_OpenFont(file.c_str(), 12);
  if (!probe) {
    error = file + ": unreadable font: " + TTF_GetError();
    return nullptr;
  }
  TTF_CloseFont(probe);
  // The bold companion is optional; an empty path makes Open embolden the regular face instead.
  std::string bold = Resources::FilePath(resourcePath + "-Bold", ".ttf");
  if (!std::filesystem::is_regular_file(bold)) bold.clear();
  auto font = std::shared_ptr<Font>(new Font(resourcePath, file, bold));
  Loaded()[resourcePath] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // Texts fall back to it every frame; keep it loaded and report a missing file once.
  static std::shared_ptr<Font> font;
  static bool reported = false;
  // A failed load is tried again on the next call; only the message is held back.
  if (font) return font;
  std::string error;
  font = LoadAsset(DEFAULT_PATH, error);
  if (!font && !reported) {
    Log::Error("Text: the default font cannot be loaded: " + error);
    reported = true;
  }
  return font;
}

TTF_Font* Font::Open(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = m_open.find(key);
  if (it != m_open.end()) return it->second;
  std::string error;
  TTF_Font* font = nullptr;
  if (EnsureTtf(error)) {
    bool companion = bold && !m_boldFile.empty();
    font = TTF_OpenFont((companion ? m_boldFile : m_file).c_str(), pixelSize);
    if (font && bold && !companion) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font) error = TTF_GetError();
  }
  if (!font) Log::Error(m_file + ": cannot open the font at " + std::to_string(pixelSize) + " px: " + error);
  // A failure is stored as null too, so a size that cannot open is logged once and not retried.
  m_open[key] = font;
  return font;
}

int Font::MeasureWidth(const std::string& text, int pixelSize, bool bold) {
  if (text.empty()) return 0;
  // Texts are laid out again every frame they draw; shaping the same string twice gives the same width.
  MeasureKey key{text, pixelSize, bold};
  if (auto it = m_widths.find(key); it != m_widths.end()) return it->second;
  TTF_Font* font = Open(pixelSize, bold);
  // Failures return before the cache is filled, so their zero is not remembered as a width.
  if (!font) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  // Counters and timers show ever new strings; the cache starts over rather than growing for hours.
  if (m_widths.size() >= MAX_CACHED_WIDTHS) m_widths.clear();
  m_widths.emplace(std::move(key), w);
  return w;
}

int Font::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = Open(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

int Font::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Open(pixelSize, bold);
  return font ? TTF_FontHeight(font) : pixelSize;
}

std::shared_ptr<Texture> Font::Render(const std::string& text, int pixelSize, bool bold, Color32 color) {
  if (text.empty()) return nullptr;
  char colour[12];
  // Alpha is left out because glyphs are rendered opaque, so colours differing only in alpha share
  // one texture. Six hex digits and the terminator fit in the 12 bytes.
  std::snprintf(colour, sizeof colour, "%02x%02x%02x", color.r, color.g, color.b);
  std::string key =
      m_assetPath + '|' + (bold ? "b" : "r") + '|' + std::to_string(pixelSize) + '|' + colour + '|' + text;
  TextTextureCache& cache = TextTextureCache::Instance();
  if (auto hit = cache.Find(key)) return hit;

  TTF_Font* font = Open(pixelSize, bold);
  if (!font) return nullptr;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
  if (!glyphs) {
    Log::Error(m_file + ": cannot render \"" + text + "\": " + TTF_GetError());
    return nullptr;
  }
  // RGBA32 means bytes in the order R, G, B, A whatever the machine's endianness, four per pixel
  // as the copy below assumes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) {
    Log::Error(m_file + ": cannot convert rendered text: " + SDL_GetError());
    return nullptr;
  }
  auto texture = Texture::Create(rgba->w, rgba->h);
  if (texture) {
    texture->SetName("text \"" + text + "\"");
    SDL_LockSurface(rgba);
    uint32_t* dst = texture->pixels();
    // Rows are copied one at a time because the surface's pitch may exceed width times 4, while
    // the texture's rows are packed.
    for (int y = 0; y < rgba->h; y++)
      std::memcpy(dst + static_cast<size_t>(y) * rgba->w,
                  static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    texture->MarkDirty();
    cache.Store(key, texture);
  }
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
