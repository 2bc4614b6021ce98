/*
 * Checks text measuring, wrapping, best fit and rasterising against SDL_ttf opened directly on the
 * default font file. Most tests make a label on the fixture's canvas and compare its layout or its
 * drawn quad with what Reference measures at the same pixel size. The raster test also counts
 * entries in the shared texture cache, so it clears that cache before its first draw.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "UIFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTextureCache.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Measures with SDL_ttf directly, as a check on the layout's own numbers.
class Reference {
 public:
  // If the file cannot be opened, m_font stays null and ok() returns false; Width and Height need
  // an open font.
  explicit Reference(int px) {
    if (!TTF_WasInit()) TTF_Init();
    m_font = TTF_OpenFont(Resources::FilePath(Font::DEFAULT_PATH, ".ttf").c_str(), px);
  }
  ~Reference() {
    if (m_font) TTF_CloseFont(m_font);
  }
  int Width(const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(m_font, s.c_str(), &w, &h);
    return w;
  }
  // This is the height of the font as a whole, the same for every string.
  int Height() { return TTF_FontHeight(m_font); }
  bool ok() const { return m_font != nullptr; }

 private:
  TTF_Font* m_font;
};

class TextTest : public UIFixture {
 protected:
  // On the fixture's 1080 x 1920 screen one canvas unit is one pixel, so a label of size 40 can be
  // checked against Reference(40).
  Text* Label(const std::string& s, Vector2 size, int fontSize = 40) {
    GameObject* go = RectTransform::Create("Label", &canvasObject->transform());
    RT(go).SetSizeDelta(size);
    Text* t = go->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    return t;
  }
  // Puts the separator before each line but the first, so "a" and "b" joined with a space give "a
  // b".
  static std::string Join(const std::vector<std::string>& lines, const char* sep) {
    std::string all;
    for (size_t i = 0; i < lines.size(); i++) all += (i ? sep : "") + lines[i];
    return all;
  }
};

TEST_F(TextTest, MeasuresWithTheBundledFont) {
  ASSERT_TRUE(Font::Default()) << "assets/fonts/DejaVuSans.ttf is missing";
  Reference ref(40);
  ASSERT_TRUE(ref.ok());
  Text* t = Label("Hello, world", {1000, 200});
  EXPECT_FLOAT_EQ(t->preferredWidth(), static_cast<float>(ref.Width("Hello, world")));
  EXPECT_FLOAT_EQ(t->preferredHeight(), static_cast<float>(ref.Height()));
  // Bold comes from the bundled bold face and is wider.
  t->fontStyle = FontStyle::Bold;
  // The reference still measures the regular face, so this compares bold with regular at the same
  // size.
  EXPECT_GT(t->preferredWidth(), static_cast<float>(ref.Width("Hello, world")));
}

TEST_F(TextTest, WrapsAtWordsThenCharactersAndTruncatesBelowTheBox) {
  const std::string sentence = "the quick brown fox jumps over the lazy dog";
  Text* t = Label(sentence, {300, 1000});
  Reference ref(40);
  Text::Layout l = t->ComputeLayout();
  ASSERT_GT(l.lines.size(), 2u);
  for (const std::string& line : l.lines) {
    EXPECT_LE(ref.Width(line), 300) << line;
    EXPECT_NE(line.front(), ' ');
  }
  // Joining with single spaces restores the sentence, so a wrap uses up just the space it breaks
  // at and loses no word.
  EXPECT_EQ(Join(l.lines, " "), sentence);
  // Each line is as full as it can be: its first word of the next line would not fit.
  std::string withNext = l.lines[0] + " " + l.lines[1].substr(0, l.lines[1].find(' '));
  EXPECT_GT(ref.Width(withNext), 300);

  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->ComputeLayout().lines.size(), 1u);

  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  // The long word is wider than 300, so it breaks into at least two pieces, and the explicit
  // newline adds "ok" as a line of its own.
  t->SetText("Supercalifragilisticexpialidocious\nok");
  l = t->ComputeLayout();
  ASSERT_GE(l.lines.size(), 3u);
  EXPECT_EQ(l.lines.back(), "ok");
  l.lines.pop_back();
  // Joined without a separator, because a break inside a word drops no character.
  EXPECT_EQ(Join(l.lines, ""), "Supercalifragilisticexpialidocious");
  for (const std::string& line : l.lines) EXPECT_LE(ref.Width(line), 300);

  // A box two lines tall keeps two lines.
  t->SetText(sentence);
  // The second line starts one lineSkip below the first and needs one lineHeight itself. The
  // metrics come from the previous text's layout and still hold because the font size is
  // unchanged.
  RT(&t->gameObject()).SetSizeDelta({300, static_cast<float>(l.lineSkip + l.lineHeight)});
  EXPECT_EQ(t->ComputeLayout().lines.size(), 2u);
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_GT(t->ComputeLayout().lines.size(), 2u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = Label("Level Complete!", {400, 100});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 200;
  // Without wrapping the text stays on one line, so its full width has to fit the 400 units.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  Text::Layout l = t->ComputeLayout();
  int s = l.fontSize;
  // A size strictly between the limits shows that the box decided it, and that s + 1 was also
  // allowed.
  ASSERT_GT(s, 10);
  ASSERT_LT(s, 200);
  Reference fits(s), tooBig(s + 1);
  EXPECT_TRUE(fits.Width("Level Complete!") <= 400 && fits.Height() <= 100);
  EXPECT_TRUE(tooBig.Width("Level Complete!") > 400 || tooBig.Height() > 100);

  // Nothing fits: the smallest allowed size is used.
  RT(&t->gameObject()).SetSizeDelta({5, 5});
  EXPECT_EQ(t->ComputeLayout().fontSize, 10);
}

TEST_F(TextTest, RasterisesAtScreenPixelsAndCachesPerStringSizeAndColour) {
  // Half the 1080 x 1920 reference in both directions gives a canvas scale of 0.5. The fixture
  // last updated the canvases at full size, so they are updated again.
  SetScreen(540, 960);
  UISystem::Instance().UpdateCanvases();
  Text* t = Label("Coins", {600, 200}, 80);
  t->alignment = TextAnchor::MiddleCenter;
  TextTextureCache::Instance().Clear();
  DrawList first = Draw();
  ASSERT_EQ(first.size(), 1u);
  // Refers into the list held by first, which therefore has to outlive the later uses of c.
  const DrawCommand& c = first.commands()[0];
  ASSERT_TRUE(c.texture);
  // 80 canvas units at half scale: a 40 px font, drawn one texel per screen pixel.
  Reference ref(40);
  EXPECT_EQ(c.texture->width(), ref.Width("Coins"));
  // Corners 0 and 1 span the quad's width, corners 0 and 3 its height.
  EXPECT_NEAR(c.quad[1].position.x - c.quad[0].position.x, c.texture->width(), 1e-3f);
  EXPECT_NEAR(c.quad[3].position.y - c.quad[0].position.y, c.texture->height(), 1e-3f);
  // Centred on the screen centre.
  EXPECT_NEAR((c.quad[0].position.x + c.quad[1].position.x) * 0.5f, 270, 0.01f);
  EXPECT_NEAR((c.quad[0].position.y + c.quad[3].position.y) * 0.5f, 480, 0.01f);

  EXPECT_EQ(Draw().commands()[0].texture, c.texture);
  EXPECT_EQ(TextTextureCache::Instance().size(), 1u);
  // A fade changes only the vertex alpha; a new colour is a new raster.
  t->SetAlpha(0.5f);
  EXPECT_EQ(Draw().commands()[0].texture, c.texture);
  EXPECT_FLOAT_EQ(Draw().commands()[0].quad[0].color.a, 0.5f);
  t->SetColor({1, 0, 0, 1});
  EXPECT_NE(Draw().commands()[0].texture, c.texture);
  EXPECT_EQ(TextTextureCache::Instance().size(), 2u);
  // The colour is part of the raster, so a red text has no green in its pixels. The middle pixel
  // may fall between strokes, hence the check on its alpha first.
  Color32 px = Draw().commands()[0].texture->GetPixel(c.texture->width() / 2, c.texture->height() / 2);
  if (px.a > 0) {
    EXPECT_EQ(px.g, 0);
  }
}

TEST_F(TextTest, MissingFontIsReportedWithItsFile) {
  std::string error;
  // The path is given without an extension, and the error must name the file with .ttf added.
  EXPECT_FALSE(Font::LoadAsset("fonts/NoSuchFont", error));
  EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos) << error;
}

}  // namespace
