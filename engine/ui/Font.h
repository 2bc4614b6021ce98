#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

// A TrueType font asset ("fonts/DejaVuSans" is assets/fonts/DejaVuSans.ttf), opened at each pixel size
// it is asked for. Bold uses the companion file "<name>-Bold.ttf" when there is one, else a synthetic
// bold.
class Font {
 public:
  // Closes the sizes it opened.
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font every text uses unless it names another.
  static constexpr const char* DEFAULT_PATH = "fonts/DejaVuSans";

  // Loads a font asset (cached by path); nullptr with a message naming the file when it is missing or
  // unreadable.
  static std::shared_ptr<Font> LoadAsset(const std::string& resourcePath, std::string& error);
  // The default font, or nullptr (logged once) when its file is missing.
  static std::shared_ptr<Font> Default();
  // The resource path it was loaded from.
  const std::string& assetPath() const { return m_assetPath; }

  // Width in pixels of one line of UTF-8 text at a pixel size.
  int MeasureWidth(const std::string& text, int pixelSize, bool bold);
  // Pixels from one baseline to the next.
  int LineSkip(int pixelSize, bool bold);
  // Height in pixels of one rendered line.
  int LineHeight(int pixelSize, bool bold);
  // A line rasterised in a colour (alpha from the glyph coverage); cached per string, size and colour.
  // nullptr for empty text.
  std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, bool bold, Color32 color);

 private:
  Font(std::string assetPath, std::string file, std::string boldFile);
  _TTF_Font* Open(int pixelSize, bool bold);

  std::string m_assetPath;
  std::string m_file;
  std::string m_boldFile;
  std::map<std::pair<int, bool>, _TTF_Font*> m_open;

  // Measured widths per string, pixel size and weight.
  struct MeasureKey {
    std::string text;
    int pixelSize;
    bool bold;
    bool operator==(const MeasureKey&) const = default;
  };
  struct MeasureKeyHash {
    size_t operator()(const MeasureKey& k) const {
      return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pixelSize) << 1) ^ (k.bold ? 1u : 0u);
    }
  };
  static constexpr size_t MAX_CACHED_WIDTHS = 4096;
  std::unordered_map<MeasureKey, int, MeasureKeyHash> m_widths;
};

}  // namespace engine
