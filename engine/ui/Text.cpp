/*
 * Lays out a string in its rectangle and draws each line as one textured quad. CachedLayout picks
 * the font size, wraps and truncates through LayoutFor and LayoutAt, and keeps the last result;
 * PopulateMesh places those lines and renders their textures again only when the layout or colour
 * changed. Measuring is done in pixels at the canvas scale, while sizes and positions handed out
 * are in canvas units. The preferred sizes bypass the cache and measure afresh.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Text)

namespace {
// Pixels a line may exceed its box by before it counts as not fitting (rounding of the pixel size).
constexpr float FIT_SLACK = 0.5f;

// Index just past the UTF-8 character starting at i.
size_t NextChar(const std::string& s, size_t i) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so they are skipped: from the start of a
  // two-byte character the result is 2. Called at the end of the string it returns size + 1, which
  // ends the loop in Wrap.
  i++;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i++;
  return i;
}
}  // namespace

Text::Text() {
  SetColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f});
}

void Text::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  MeshChanged();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  if (font == m_font) return;
  m_font = std::move(font);
  MeshChanged();
}

uint64_t Text::meshVersion() {
  // The public fields have no setters to report a change, so they are compared with a snapshot
  // here. A new field that affects drawing must be added to Fields, and to LayoutKey as well if it
  // affects layout.
  Fields now{fontSize,
             fontStyle,
             alignment,
             horizontalOverflow,
             verticalOverflow,
             lineSpacing,
             resizeTextForBestFit,
             resizeTextMinSize,
             resizeTextMaxSize};
  if (!(now == m_seenFields)) {
    m_seenFields = now;
    MeshChanged();
  }
  return Graphic::meshVersion();
}

std::shared_ptr<Font> Text::font() const {
  return m_font ? m_font : Font::Default();
}

float Text::CanvasScale() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

std::vector<std::string> Text::Wrap(Font& f, int px, bool bold, float maxWidth) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = m_text.find('\n', start);
    // Each line break closes a paragraph, so "ab\n" gives "ab" and an empty line, and an empty
    // text gives one empty line.
    std::string paragraph = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (maxWidth <= 0.0f) {
      lines.push_back(paragraph);
    } else {
      std::string current;
      size_t i = 0;
      // Reaching i == size is intended: an empty paragraph, or one ending in a space, still yields
      // a last, empty word.
      while (i <= paragraph.size()) {
        size_t space = paragraph.find(' ', i);
        std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (f.MeasureWidth(candidate, px, bold) <= maxWidth) {
          current = candidate;
        } else {
          // Nothing is pushed when the very first word is too wide, which would otherwise leave a
          // blank line above it.
          if (!current.empty()) lines.push_back(current);
          current = word;
          // A word wider than the line breaks between characters.
          while (f.MeasureWidth(current, px, bold) > maxWidth) {
            // At least one character is taken even if it alone is too wide, so every pass shortens
            // the word. With 10-pixel characters and a width of 35, a ten-character word splits
            // into 3, 3, 3 and 1, the last staying open for the next word.
            size_t cut = NextChar(current, 0);
            for (size_t next = NextChar(current, cut);
                 next <= current.size() && f.MeasureWidth(current.substr(0, next), px, bold) <= maxWidth;
                 next = NextChar(current, next))
              cut = next;
            // Only a single character too wide for the line gets here; it is kept whole, since
            // cutting it again would never end.
            if (cut >= current.size()) break;
            lines.push_back(current.substr(0, cut));
            current = current.substr(cut);
          }
        }
        if (space == std::string::npos) break;
        i = space + 1;
      }
      lines.push_back(current);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

Text::Layout Text::LayoutAt(Font& f, int size, float scale, bool wrap, bool truncate) const {
  Layout l;
  bool bold = fontStyle == FontStyle::Bold;
  l.fontSize = size;
  l.scale = scale;
  // A size of 14 at scale 1.5 becomes 21 pixels; tiny scales still give 1.
  l.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  Rect r = rectTransform().rect();
  float maxWidth = wrap ? r.width * scale + FIT_SLACK : 0.0f;
  // Wrap reads zero as no wrapping, so a box with no width is raised to 1 pixel to keep wrapping
  // on.
  l.lines = Wrap(f, l.pixelSize, bold, wrap ? std::max(1.0f, maxWidth) : 0.0f);
  l.lineSkip = static_cast<int>(std::lround(f.LineSkip(l.pixelSize, bold) * lineSpacing));
  l.lineHeight = f.LineHeight(l.pixelSize, bold);
  if (truncate) {
    // A line is kept only if its whole height fits. With a skip of 20, a height of 18 and 50.5
    // pixels of room, the lines end at 18, 38 and 58, so two stay.
    float room = r.height * scale + FIT_SLACK;
    size_t keep = 0;
    while (keep < l.lines.size() && static_cast<float>(keep) * l.lineSkip + l.lineHeight <= room) keep++;
    l.lines.resize(keep);
  }
  int widest = 0;
  for (const std::string& line : l.lines) {
    l.lineWidths.push_back(f.MeasureWidth(line, l.pixelSize, bold));
    widest = std::max(widest, l.lineWidths.back());
  }
  // The last line counts its own height rather than a skip: three lines of the sizes above take 2
  // * 20 + 18 = 58. The empty case is separate because size() - 1 would wrap around.
  float heightPx =
      l.lines.empty() ? 0.0f : static_cast<float>(l.lines.size() - 1) * l.lineSkip + l.lineHeight;
  l.width = widest / scale;
  l.height = heightPx / scale;
  return l;
}

Text::Layout Text::ComputeLayout(float scale) {
  return CachedLayout(scale);
}

const Text::Layout& Text::CachedLayout(float scale) {
  // Static, so that a reference to an empty layout can be returned.
  static const Layout NONE;
  std::shared_ptr<Font> f = font();
  if (!f || scale <= 0.0f) return NONE;
  Rect box = rectTransform().rect();
  // Alignment and colour are left out because they only matter when drawing. Holding the font
  // pointer keeps that font alive, so a new font cannot appear equal by reusing its address.
  LayoutKey key{m_text,
                f,
                fontSize,
                fontStyle,
                horizontalOverflow,
                verticalOverflow,
                lineSpacing,
                resizeTextForBestFit,
                resizeTextMinSize,
                resizeTextMaxSize,
                box.width,
                box.height,
                scale};
  if (m_hasCachedLayout && key == m_cachedKey) return m_cachedLayout;
  // Only one layout is kept, so a call with a different scale replaces it and changes what earlier
  // returned references show.
  m_cachedLayout = LayoutFor(*f, scale);
  m_cachedKey = std::move(key);
  m_hasCachedLayout = true;
  m_layoutGeneration++;
  return m_cachedLayout;
}

Text::Layout Text::LayoutFor(Font& font, float scale) const {
  Font* f = &font;
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
  int size = fontSize;
  if (resizeTextForBestFit) {
    // Largest size whose whole text fits the box; the smallest allowed when none does.
    Rect r = rectTransform().rect();
    // Measured without truncation, since dropping lines would make a text that is too tall seem to
    // fit.
    auto fits = [&](int s) {
      Layout l = LayoutAt(*f, s, scale, wrap, false);
      return l.height * scale <= r.height * scale + FIT_SLACK &&
             l.width * scale <= r.width * scale + FIT_SLACK;
    };
    int lo = std::max(1, static_cast<int>(resizeTextMinSize));
    int hi = std::max(lo, static_cast<int>(resizeTextMaxSize));
    size = lo;
    // Binary search, relying on larger sizes not fitting once a smaller one fails. For 10 to 40
    // with 22 the largest that fits, it tries 25, 17, 21, 23 and 22. If none fits, size stays at
    // the minimum.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  return LayoutAt(*f, size, scale, wrap, truncate);
}

Text::Layout Text::ComputeLayout() {
  return ComputeLayout(CanvasScale());
}

float Text::preferredWidth() {
  std::shared_ptr<Font> f = font();
  if (!f) return 0.0f;
  float scale = CanvasScale();
  // Uses fontSize even when best fit is on, so the answer does not depend on the current box.
  return LayoutAt(*f, fontSize, scale, false, false).width;
}

float Text::preferredHeight() {
  std::shared_ptr<Font> f = font();
  if (!f) return 0.0f;
  float scale = CanvasScale();
  // Not truncated, so a text taller than its box reports the full height it needs.
  return LayoutAt(*f, fontSize, scale, horizontalOverflow == HorizontalWrapMode::Wrap, false).height;
}

void Text::PopulateMesh(UIMesh& mesh) {
  std::shared_ptr<Font> f = font();
  if (!f || m_text.empty()) return;
  float scale = mesh.scaleFactor > 0.0f ? mesh.scaleFactor : 1.0f;
  const Layout& l = CachedLayout(scale);
  Rect r = rectTransform().rect();
  Vector2 align = AnchorFractions(alignment);
  // The y axis points up. In a box from 0 to 100, a block 40 high starts at 100 for upper, 70 for
  // middle and 40 for lower anchors.
  float top = r.yMax() - (r.height - l.height) * align.y;
  Color c = color();
  Color t = tint();
  // Glyphs are rasterised in the text's colour; tint and fades travel as the vertex colour.
  Color vertex{t.r, t.g, t.b, c.a * t.a * crossFadeAlpha()};
  // Alpha is fixed at 1 because the text's own alpha is already in the vertex colour, so fading a
  // text does not render its lines again.
  Color32 rgb = Color32::From({c.r, c.g, c.b, 1.0f});
  bool bold = fontStyle == FontStyle::Bold;
  // The lines are rendered again only when the layout or the colour changed.
  if (m_lineTexturesGeneration != m_layoutGeneration || m_lineTexturesRGB[0] != rgb.r ||
      m_lineTexturesRGB[1] != rgb.g || m_lineTexturesRGB[2] != rgb.b ||
      m_lineTextures.size() != l.lines.size()) {
    m_lineTextures.clear();
    for (const std::string& line : l.lines) m_lineTextures.push_back(f->Render(line, l.pixelSize, bold, rgb));
    m_lineTexturesGeneration = m_layoutGeneration;
    m_lineTexturesRGB[0] = rgb.r;
    m_lineTexturesRGB[1] = rgb.g;
    m_lineTexturesRGB[2] = rgb.b;
  }
  for (size_t i = 0; i < l.lines.size(); i++) {
    const std::shared_ptr<Texture>& texture = m_lineTextures[i];
    // A line without a texture still takes up its row, because positions come from the index.
    if (!texture) continue;
    float w = texture->width() / scale, h = texture->height() / scale;
    // Each line is aligned by itself: 120 pixels at scale 2 is 60 units, so centred in a box 200
    // wide it starts 70 from the left.
    float x = r.x + (r.width - l.lineWidths[i] / scale) * align.x;
    float lineTop = top - static_cast<float>(i) * l.lineSkip / scale;
    // The rectangle's y is its bottom edge, hence the height subtracted from the top.
    mesh.AddRect(texture, {x, lineTop - h, w, h}, {0, 0}, {1, 1}, vertex);
  }
}

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("text", m_text);
  v("font", m_font);
  v("fontSize", fontSize);
  v("fontStyle", fontStyle);
  v("alignment", alignment);
  v("horizontalOverflow", horizontalOverflow);
  v("verticalOverflow", verticalOverflow);
  v("lineSpacing", lineSpacing);
  v("resizeTextForBestFit", resizeTextForBestFit);
  v("resizeTextMinSize", resizeTextMinSize);
  v("resizeTextMaxSize", resizeTextMaxSize);
  // Reading writes the text and font directly, bypassing the setters, so the mesh has to be marked
  // as changed here.
  if (v.IsReading()) MeshChanged();
}

}  // namespace engine
