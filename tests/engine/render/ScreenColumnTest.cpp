/*
 * Checks how the screen is cut down to a centred column on wide windows, and what is still drawn
 * beside it. The first test covers the arithmetic alone through the static Screen values. The
 * others open a headless 200 x 100 pipeline, tick the scene, capture a frame and look at single
 * pixels inside and outside the column. World sprites and window fills may cover the side bands,
 * while ordinary canvas content is placed relative to the column.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WindowFill.h"

using namespace engine;

namespace {

constexpr Color32 RED{255, 0, 0};
constexpr Color32 GREEN{0, 255, 0};
constexpr Color32 BLUE{0, 0, 255};

// Up to 3:4 the game uses the whole drawable area; a wider one gets a centred 3:4 column.
TEST(ScreenColumnTest, WideAreasGetACentredThreeByFourColumn) {
  struct Case {
    int w, h;
    int column, x;
  };
  // The column is the smaller of the width and 3/4 of the height, centred: 1000 x 600 gives 600 *
  // 3 / 4 = 450 and (1000 - 450) / 2 = 275. The 720 x 960 case is exactly 3:4 and must not be
  // pillarboxed.
  for (const Case& c : {Case{540, 960, 540, 0}, Case{450, 1050, 450, 0}, Case{720, 960, 720, 0},
                        Case{1000, 600, 450, 275}, Case{1920, 1080, 810, 555}, Case{800, 1000, 750, 25}}) {
    Screen::SetDrawableSize(c.w, c.h);
    EXPECT_EQ(Screen::width, c.column) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::height, c.h) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::columnX, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::IsPillarboxed(), c.column < c.w);
  }
  // Screen is static state and this test has no fixture to reset it, so the usual size is put back
  // by hand.
  Screen::SetDrawableSize(540, 960);
}

// A 200 x 100 window: the column is 75 pixels wide from x 62, the camera (size 1) spans it, and pointer
// positions are measured in it.
class ScreenColumnRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    // The base must run first: it creates the camera used below and sets the screen to 540 x 960,
    // which would otherwise replace the headless size.
    RenderFixture::SetUp();
    ASSERT_TRUE(RenderPipeline::OpenHeadless(200, 100));
    // Size 1 is half the view height, so 2 units span 100 pixels, or 50 pixels per unit. The
    // sidecars use the same 50, so one image pixel covers one window pixel.
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0, 0, 1, 1});
    WriteSolidPng("art/red", 10, 10, RED);
    WriteSolidPng("art/wide", 400, 10, GREEN);
    WriteFile("art/red.json", R"({"pixelsPerUnit": 50})");
    WriteFile("art/wide.json", R"({"pixelsPerUnit": 50})");
  }
  std::shared_ptr<Texture> Frame() {
    // The tick comes before the capture so that the picture includes this frame's updates.
    m_scene->Tick(1.0f / 60.0f);
    auto frame = RenderPipeline::CaptureFrame();
    EXPECT_TRUE(frame);
    return frame;
  }
};

TEST_F(ScreenColumnRenderTest, TheWorldIsCentredAndSpillsBesideTheColumn) {
  AddSprite("Centre", {0, 0.5f, 0}, LoadSprite("art/red"));   // 10 x 10 pixels around (100, 25)
  AddSprite("Floor", {0, -0.5f, 0}, LoadSprite("art/wide"));  // 8 units wide: the whole window at y 75
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Screen::width, 75);
  EXPECT_EQ(Screen::columnX, 62);
  EXPECT_EQ(f->GetPixel(100, 25), RED);
  EXPECT_EQ(f->GetPixel(100, 10), BLUE);
  EXPECT_EQ(f->GetPixel(2, 75), GREEN) << "the world fills the band left of the column";
  EXPECT_EQ(f->GetPixel(197, 75), GREEN) << "and the one on the right";

  // The z of 10 is the distance from the camera at z -10 to the sprites at z 0. Window x 100 is
  // about 38 in the column, whose middle is 37.5, so world x is about 0.01 and needs the
  // tolerance.
  Vector2 p = RenderPipeline::DrawableToScreen({100, 25});
  Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 10});
  EXPECT_NEAR(world.x, 0.0f, 0.02f);
  EXPECT_NEAR(world.y, 0.5f, 0.02f);
  Bounds all = camera->drawableViewBounds();
  EXPECT_NEAR(all.size().x, 4.0f, 0.01f) << "the whole window is 200 / 50 units wide";
  // The ordinary view bounds stop at the column: 75 / 50 = 1.5 units.
  EXPECT_NEAR(camera->viewBounds().size().x, 1.5f, 0.01f);
}

TEST_F(ScreenColumnRenderTest, CanvasesKeepToTheColumnExceptWindowFills) {
  GameObject* root = RectTransform::Create("Canvas");
  root->AddComponent<Canvas>();
  GameObject* corner = RectTransform::Create("Corner", &root->transform());
  RectTransform& rt = RectTransform::Ensure(*corner);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta({10, 10});
  rt.SetAnchoredPosition({0, 0});
  corner->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  GameObject* dim = RectTransform::Create("Dim", &root->transform());
  dim->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  dim->AddComponent<WindowFill>();
  // The fill was created after the corner, so it is moved to the front of the sibling list to be
  // drawn first; otherwise it would cover the red square.
  dim->transform().SetAsFirstSibling();
  auto f = Frame();
  f = Frame();  // the fill takes its size in the frame's late update
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(64, 95), RED) << "the canvas's bottom-left corner is the column's";
  EXPECT_EQ(f->GetPixel(2, 50), GREEN) << "a window fill reaches the window's edges";
  EXPECT_EQ(f->GetPixel(197, 2), GREEN);
}

}  // namespace
