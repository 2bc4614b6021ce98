#include <gtest/gtest.h>

#include <algorithm>

#include "UIFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageGeometry.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Extent ExtentOf(const std::vector<UIQuad>& quads) {
  Extent e;
  for (const UIQuad& q : quads)
    for (const Vector2& p : q.position) {
      e.x0 = std::min(e.x0, p.x);
      e.y0 = std::min(e.y0, p.y);
      e.x1 = std::max(e.x1, p.x);
      e.y1 = std::max(e.y1, p.y);
    }
  return e;
}

// True when some quad of the fill covers the point (quads are convex, corners in either winding).
bool Covers(const std::vector<UIQuad>& quads, Vector2 p) {
  for (const UIQuad& q : quads) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; i++) {
      Vector2 a = q.position[i], b = q.position[(i + 1) % 4];
      if ((b - a).sqrMagnitude() < 1e-12f) continue;
      float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cross > 1e-6f) pos = true;
      if (cross < -1e-6f) neg = true;
    }
    if (!(pos && neg)) return true;
  }
  return false;
}

TEST(ImageGeometryTest, FillTable) {
  const Rect rect{-50, -50, 100, 100};
  const UVRect uv{};
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    // A point inside the fill and one outside it (skipped when the fill is empty or full).
    Vector2 in, out;
  };
  const Case cases[] = {
      {"horizontal 0", FillMethod::Horizontal, FillOrigin::LEFT, true, 0.0f, 0, {}, {}},
      {"horizontal 0.25 from left",
       FillMethod::Horizontal,
       FillOrigin::LEFT,
       true,
       0.25f,
       2500,
       {-40, 0},
       {-20, 0}},
      {"horizontal 0.5 from right",
       FillMethod::Horizontal,
       FillOrigin::RIGHT,
       true,
       0.5f,
       5000,
       {10, 40},
       {-10, 40}},
      {"horizontal 1", FillMethod::Horizontal, FillOrigin::LEFT, true, 1.0f, 10000, {}, {}},
      {"vertical 0.25 from bottom",
       FillMethod::Vertical,
       FillOrigin::BOTTOM,
       true,
       0.25f,
       2500,
       {0, -40},
       {0, -20}},
      {"vertical 0.5 from top", FillMethod::Vertical, FillOrigin::TOP, true, 0.5f, 5000, {0, 10}, {0, -10}},
      {"radial 0", FillMethod::Radial360, FillOrigin::RADIAL_BOTTOM, true, 0.0f, 0, {}, {}},
      {"radial 0.125 from bottom, clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_BOTTOM,
       true,
       0.125f,
       1250,
       {-20, -40},
       {20, -40}},
      {"radial 0.25 from bottom, clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_BOTTOM,
       true,
       0.25f,
       2500,
       {-30, -30},
       {30, -30}},
      {"radial 0.25 from bottom, counter-clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_BOTTOM,
       false,
       0.25f,
       2500,
       {30, -30},
       {-30, -30}},
      {"radial 0.5 from top, clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_TOP,
       true,
       0.5f,
       5000,
       {30, 0},
       {-30, 0}},
      {"radial 0.75 from left, clockwise",
       FillMethod::Radial360,
       FillOrigin::RADIAL_LEFT,
       true,
       0.75f,
       7500,
       {30, 30},
       {-30, -30}},
      {"radial 1", FillMethod::Radial360, FillOrigin::RADIAL_RIGHT, true, 1.0f, 10000, {}, {}},
      {"amount above 1 clamps", FillMethod::Vertical, FillOrigin::BOTTOM, true, 3.0f, 10000, {}, {}},
  };
  for (const Case& c : cases) {
    auto quads = ImageGeometry::Filled(rect, uv, c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(ImageGeometry::Area(quads), c.area, 0.5f) << c.name;
    if (c.area == 0) {
      EXPECT_TRUE(quads.empty()) << c.name;
    }
    if (c.area > 0 && c.area < 10000) {
      EXPECT_TRUE(Covers(quads, c.in)) << c.name;
      EXPECT_FALSE(Covers(quads, c.out)) << c.name;
    }
    Extent e = ExtentOf(quads);
    if (!quads.empty()) {
      EXPECT_GE(e.x0, rect.xMin() - 1e-3f) << c.name;
      EXPECT_LE(e.x1, rect.xMax() + 1e-3f) << c.name;
      EXPECT_GE(e.y0, rect.yMin() - 1e-3f) << c.name;
      EXPECT_LE(e.y1, rect.yMax() + 1e-3f) << c.name;
    }
  }
}

TEST(ImageGeometryTest, FillCarriesMatchingTextureCoordinates) {
  // A sprite region in the right half of its texture, as the sprite sheet stores it (origin top-left).
  UVRect uv{0.5f, 0.0f, 1.0f, 1.0f};
  auto quads =
      ImageGeometry::Filled({0, 0, 200, 100}, uv, FillMethod::Horizontal, FillOrigin::LEFT, 0.5f, true);
  ASSERT_EQ(quads.size(), 1u);
  // Top-left corner of the image: u at the region's left, v at the top.
  EXPECT_TRUE(quads[0].position[0] == Vector2(0, 100));
  EXPECT_TRUE(quads[0].uv[0] == Vector2(0.5f, 0.0f));
  // Bottom-right of the filled half: halfway across the region, at the bottom.
  EXPECT_TRUE(quads[0].position[2] == Vector2(100, 0));
  EXPECT_TRUE(quads[0].uv[2] == Vector2(0.75f, 1.0f));
}

TEST(ImageGeometryTest, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
  Vector4 border{10, 10, 10, 10};
  Vector4 uvBorder{0.1f, 0.1f, 0.1f, 0.1f};
  auto quads = ImageGeometry::Sliced({0, 0, 200, 100}, {}, border, uvBorder, true);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_NEAR(ImageGeometry::Area(quads), 20000, 0.5f);
  // The lower-left corner piece keeps its border size and texture corner.
  EXPECT_TRUE(quads[0].position[3] == Vector2(0, 0));
  EXPECT_TRUE(quads[0].position[1] == Vector2(10, 10));
  EXPECT_TRUE(quads[0].uv[3] == Vector2(0, 1));
  EXPECT_TRUE(quads[0].uv[1] == Vector2(0.1f, 0.9f));

  EXPECT_EQ(ImageGeometry::Sliced({0, 0, 200, 100}, {}, border, uvBorder, false).size(), 8u);
  // A rect narrower than both borders: the borders shrink to meet; nothing is drawn inside out.
  auto narrow = ImageGeometry::Sliced({0, 0, 10, 100}, {}, border, uvBorder, true);
  EXPECT_NEAR(ImageGeometry::Area(narrow), 1000, 0.5f);
  Extent e = ExtentOf(narrow);
  EXPECT_NEAR(e.x1, 10, 1e-4f);
}

class ImageTest : public UIFixture {};

TEST_F(ImageTest, SpriteSizesPreserveAspectAndDrawsThroughTheCanvas) {
  auto texture = Texture::Create(400, 200);
  // 200 x 100 pixels at 200 pixels per unit; the canvas counts 100 units per sprite unit.
  auto sprite = Sprite::Create(texture, Rect{200, 0, 200, 100}, {0.5f, 0.5f}, 200.0f);
  GameObject* go = Panel("Icon", nullptr, {0, 0}, {300, 300});
  Image* image = go->GetComponent<Image>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  EXPECT_TRUE(RT(go).sizeDelta() == Vector2(100, 50));

  RT(go).SetSizeDelta({300, 300});
  image->preserveAspect = true;
  Rect r = image->DrawRect();
  EXPECT_NEAR(r.width, 300, 1e-3f);
  EXPECT_NEAR(r.height, 150, 1e-3f);
  EXPECT_NEAR(r.y, -75, 1e-3f);

  image->type = Image::Type::Filled;
  image->fillMethod = FillMethod::Vertical;
  image->SetFillAmount(0.5f);
  image->SetColor({1, 0, 0, 1});
  DrawList list = Draw();
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& cmd = list.commands()[0];
  EXPECT_EQ(cmd.texture, texture);
  // Draw lists run y down from the top of the screen: the lower half of a 300 x 150 box at the centre.
  EXPECT_NEAR(cmd.quad[0].position.x, 390, 1e-3f);
  EXPECT_NEAR(cmd.quad[0].position.y, 960, 1e-3f);
  EXPECT_NEAR(cmd.quad[2].position.y, 960 + 75, 1e-3f);
  EXPECT_NEAR(cmd.quad[0].uv.y, 0.25f, 1e-4f);
  EXPECT_NEAR(cmd.quad[0].uv.x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(cmd.quad[0].color.g, 0.0f);
  EXPECT_FALSE(cmd.clip);
}

}  // namespace
