/*
 * Checks how sprite masks limit what sprite renderers draw, by reading the draw commands of a
 * frame instead of its pixels. Each test places masks and sprites in world units, renders the
 * scene and compares the clip rectangles with pixel boxes worked out by hand. A masked sprite may
 * yield no command, one, or several with separate clips, depending on the masks active at that
 * moment. The last test covers the rectangle subtraction on its own.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

// The camera shows 96 pixels per unit on the 540 x 960 screen; the world origin is pixel (270, 480).
class SpriteMaskTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Sprites made without a sidecar use 200 pixels per unit, so 400 pixels give 2 units, or 192
    // pixels on screen.
    square = Sprite::Create(Texture::Create(400, 400));  // 2 x 2 units
  }
  // A mask of w x h units centred at (x, y): a unit square scaled by its transform.
  SpriteMask* Mask(float x, float y, float w, float h) {
    // No sprite is set on the mask, so its box is the unit square and the scale is its size in
    // units.
    GameObject* g = GameObject::Create("Mask");
    g->transform().SetPosition({x, y, 0});
    g->transform().SetLocalScale({w, h, 1});
    return g->AddComponent<SpriteMask>();
  }
  static std::vector<DrawCommand> Frame(Scene& scene) {
    RenderPipeline::RenderFrame(scene);
    // The commands are returned by value, so a test can keep them after rendering another frame.
    return RenderPipeline::LastFrame().commands();
  }
  static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }
  std::shared_ptr<Sprite> square;
};

TEST_F(SpriteMaskTest, InsideMaskClipsToTheMaskBox) {
  Mask(0, 0, 2, 2);                                            // pixels x 174..366, y 384..576
  SpriteRenderer* r = AddSprite("Masked", {1, 0, 0}, square);  // pixels x 270..462
  r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  auto frame = Frame(*m_scene);
  ASSERT_EQ(frame.size(), 1u);
  ASSERT_TRUE(frame[0].clip);
  // The clip is the overlap of mask and sprite, x 270..366. The quad below keeps its full width up
  // to 462, as the cut is left to the clip rectangle.
  ExpectRect(frame[0].clipRect, 270, 384, 96, 192);
  EXPECT_FLOAT_EQ(frame[0].quad[0].position.x, 270);
  EXPECT_FLOAT_EQ(frame[0].quad[2].position.x, 462);
}

TEST_F(SpriteMaskTest, InteractionNoneAndOutside) {
  Mask(0, 0, 2, 2);
  SpriteRenderer* r = AddSprite("Sprite", {1, 0, 0}, square);
  auto plain = Frame(*m_scene);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain[0].clip);

  r->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  auto outside = Frame(*m_scene);
  ASSERT_EQ(outside.size(), 1u);
  ASSERT_TRUE(outside[0].clip);
  // What remains of the sprite's 270..462 right of the mask's edge at 366 is 96 pixels. The mask
  // covers the sprite's full height, so this is one piece and one command.
  ExpectRect(outside[0].clipRect, 366, 384, 96, 192);
}

TEST_F(SpriteMaskTest, WithoutAnActiveMaskAMaskedSpriteIsHidden) {
  SpriteMask* mask = Mask(0, 0, 2, 2);
  AddSprite("Masked", {0, 0, 0}, square)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  // Disabling the component and deactivating its object are tried separately, since either must
  // take the mask out. With no mask left, a sprite visible only inside masks yields no command.
  mask->SetEnabled(false);
  EXPECT_TRUE(Frame(*m_scene).empty());
  mask->SetEnabled(true);
  mask->gameObject().SetActive(false);
  EXPECT_TRUE(Frame(*m_scene).empty());
  mask->gameObject().SetActive(true);
  EXPECT_EQ(Frame(*m_scene).size(), 1u);
}

TEST_F(SpriteMaskTest, OverlappingMasksClipToTheirUnionWithoutDrawingTwice) {
  Mask(-0.5f, 0, 2, 2);    // x 174-48 .. 366-48 = 126..318
  Mask(0.5f, 0.5f, 2, 2);  // x 222..414, y 336..528
  // The sprite is 10 units, 960 pixels, wide and covers both masks, so only the masks decide the
  // clipped area.
  AddSprite("Masked", {0, 0, 0}, Sprite::Create(Texture::Create(2000, 2000)))
      ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  auto frame = Frame(*m_scene);
  // The union of two offset boxes is not a rectangle, so it takes at least two clips. They must
  // not overlap, or a translucent sprite would be blended twice there.
  ASSERT_GE(frame.size(), 2u);
  float area = 0;
  for (size_t i = 0; i < frame.size(); i++) {
    ASSERT_TRUE(frame[i].clip);
    area += frame[i].clipRect.width * frame[i].clipRect.height;
    for (size_t j = i + 1; j < frame.size(); j++) {
      Rect overlap;
      EXPECT_FALSE(IntersectRect(frame[i].clipRect, frame[j].clipRect, overlap)) << i << " overlaps " << j;
    }
  }
  // The masks share x 222..318 and y 384..528, or 96 x 144 pixels. That part is counted once: 2 *
  // 36864 - 13824 = 59904.
  float each = 192.0f * 192.0f, shared = (318 - 222) * (576 - 384 - 48);
  EXPECT_FLOAT_EQ(area, 2 * each - shared);
}

TEST_F(SpriteMaskTest, MaskBoundsFollowItsSpriteAndTransform) {
  SpriteMask* mask = Mask(1, 2, 1, 1);
  mask->SetSprite(Sprite::Create(Texture::Create(100, 300)));  // 0.5 x 1.5 units
  mask->transform().SetLocalScale({2, 2, 1});
  // The sprite's 0.5 x 1.5 units doubled give 1 x 3 around (1, 2), hence x 0.5..1.5 and y
  // 0.5..3.5.
  Bounds b = mask->bounds();
  EXPECT_FLOAT_EQ(b.min().x, 0.5f);
  EXPECT_FLOAT_EQ(b.max().x, 1.5f);
  EXPECT_FLOAT_EQ(b.min().y, 0.5f);
  EXPECT_FLOAT_EQ(b.max().y, 3.5f);
  // Rotated a quarter turn, the axis-aligned box swaps its sides.
  mask->transform().SetEulerAngles({0, 0, 90});
  b = mask->bounds();
  // The rotation brings in rounding from sine and cosine, so these sizes are compared with a
  // tolerance.
  EXPECT_NEAR(b.size().x, 3.0f, 1e-5);
  EXPECT_NEAR(b.size().y, 1.0f, 1e-5);
}

TEST(RectMath, SubtractLeavesDisjointPiecesCoveringTheRest) {
  Rect a{0, 0, 10, 10}, hole{3, 4, 2, 2};
  auto pieces = SubtractRect(a, hole);
  float area = 0;
  for (const Rect& p : pieces) area += p.width * p.height;
  // The hole lies inside, so 100 - 4 = 96 remains. A hole that misses leaves one piece, and one
  // that covers everything leaves none.
  EXPECT_FLOAT_EQ(area, 96);
  EXPECT_EQ(SubtractRect(a, {20, 20, 1, 1}).size(), 1u);
  EXPECT_TRUE(SubtractRect(a, {-1, -1, 12, 12}).empty());
}

}  // namespace
