#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FieldVisitor;

// What a text does with lines wider than its rectangle.
enum class HorizontalWrapMode { Wrap, Overflow };
// What a text does with lines below its rectangle.
enum class VerticalWrapMode { Truncate, Overflow };
// Regular or bold glyphs.
enum class FontStyle { Normal, Bold };

// A label drawn with a TrueType font: size, colour, alignment in its rectangle, word wrapping, and an
// optional best fit that picks the largest size (within limits) at which the text fits.
class Text : public Graphic {
 public:
  const char* TypeName() const override { return "Text"; }

  // How the text was laid out at one scale: lines in pixels of the canvas's pixel size.
  struct Layout {
    // Font size in canvas units (the best fit's choice when on) and in pixels.
    int fontSize = 0;
    int pixelSize = 0;
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int lineSkip = 0;
    int lineHeight = 0;
    // Canvas pixels per unit the layout was made for.
    float scale = 1.0f;
    // Size of the block of lines in canvas units.
    float width = 0.0f;
    float height = 0.0f;
  };

  // A dark grey label in the default font.
  Text();

  // The string shown (UTF-8, line breaks allowed).
  const std::string& text() const { return m_text; }
  void SetText(std::string text);
  // The font (the default one when none is set or it failed to load).
  std::shared_ptr<Font> font() const;
  void SetFont(std::shared_ptr<Font> font);
  // Size in canvas units.
  int32_t fontSize = 14;
  // Glyph style, placement in the box, and what happens to lines that do not fit it.
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Multiplies the distance between baselines.
  float lineSpacing = 1.0f;
  // Best fit: the size is chosen in [min, max] instead of fontSize.
  bool resizeTextForBestFit = false;
  int32_t resizeTextMinSize = 10;
  int32_t resizeTextMaxSize = 40;

  // The layout in the current rectangle at a scale (canvas pixels per unit).
  Layout ComputeLayout(float scale);
  // The layout at the scale of its canvas.
  Layout ComputeLayout();
  // Width of the widest line without wrapping, in canvas units.
  float preferredWidth() override;
  // Height of the lines wrapped to the current width, in canvas units.
  float preferredHeight() override;

  void PopulateMesh(UIMesh& mesh) override;
  // Also moves when one of the public fields above was changed since the last call.
  uint64_t meshVersion() override;

  void Reflect(FieldVisitor& v) override;

 private:
  // Lines of the text at a pixel size: split at line breaks, and wrapped to maxWidth pixels when it is
  // positive (words longer than a line break between characters).
  std::vector<std::string> Wrap(Font& font, int pixelSize, bool bold, float maxWidth) const;
  Layout LayoutAt(Font& font, int size, float scale, bool wrap, bool truncate) const;
  float CanvasScale() const;
  // The layout worked out from scratch (ComputeLayout reuses the last one while nothing changed).
  Layout LayoutFor(Font& font, float scale) const;
  // The layout for this scale, kept until something it depends on changes (empty without a font).
  const Layout& CachedLayout(float scale);

  std::string m_text;
  std::shared_ptr<Font> m_font;

  // The public fields as meshVersion last saw them.
  struct Fields {
    int32_t fontSize;
    FontStyle fontStyle;
    TextAnchor alignment;
    HorizontalWrapMode horizontalOverflow;
    VerticalWrapMode verticalOverflow;
    float lineSpacing;
    bool resizeTextForBestFit;
    int32_t resizeTextMinSize, resizeTextMaxSize;
    bool operator==(const Fields&) const = default;
  };
  Fields m_seenFields{};

  // Everything a layout depends on. A text is drawn every frame but rarely changes, so the last
  // layout is kept and reused while these stay the same.
  struct LayoutKey {
    std::string text;
    std::shared_ptr<Font> font;
    int32_t fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 0.0f;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 0.0f;
    bool operator==(const LayoutKey&) const = default;
  };
  bool m_hasCachedLayout = false;
  LayoutKey m_cachedKey;
  Layout m_cachedLayout;
  // Counts the layouts worked out, so the line pictures below know when theirs is gone.
  uint64_t m_layoutGeneration = 0;
  // The rendered lines of the cached layout in the colour they were rendered in.
  std::vector<std::shared_ptr<Texture>> m_lineTextures;
  uint64_t m_lineTexturesGeneration = 0;
  uint8_t m_lineTexturesRGB[3] = {0, 0, 0};
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::HorizontalWrapMode> {
  static constexpr EnumEntry<engine::HorizontalWrapMode> ENTRIES[] = {
      {engine::HorizontalWrapMode::Wrap, "Wrap"}, {engine::HorizontalWrapMode::Overflow, "Overflow"}};
};
template <>
struct engine::EnumTraits<engine::VerticalWrapMode> {
  static constexpr EnumEntry<engine::VerticalWrapMode> ENTRIES[] = {
      {engine::VerticalWrapMode::Truncate, "Truncate"}, {engine::VerticalWrapMode::Overflow, "Overflow"}};
};
template <>
struct engine::EnumTraits<engine::FontStyle> {
  static constexpr EnumEntry<engine::FontStyle> ENTRIES[] = {{engine::FontStyle::Normal, "Normal"},
                                                             {engine::FontStyle::Bold, "Bold"}};
};
