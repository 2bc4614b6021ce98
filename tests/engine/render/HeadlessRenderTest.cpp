#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

constexpr Color32 RED{255, 0, 0};
constexpr Color32 GREEN{0, 255, 0};
constexpr Color32 BLUE{0, 0, 255};
constexpr Color32 WHITE{255, 255, 255};

// A 100 x 200 software-rendered frame with a camera of size 1: 100 pixels per unit, the world origin at
// pixel (50, 100), a blue background. Sprite PNGs are drawn at 100 pixels per unit, so one texel is one
// screen pixel and every expected pixel is exact.
class HeadlessRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ASSERT_TRUE(RenderPipeline::OpenHeadless(100, 200));
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0, 0, 1, 1});
    WriteSolidPng("art/red", 50, 50, RED);
    WriteSolidPng("art/green", 20, 20, GREEN);
    WriteSolidPng("art/white", 10, 10, WHITE);
    // Left half red, right half green.
    WritePng("art/halves", 20, 10, [](int x, int) { return x < 10 ? RED : GREEN; });
    // A 30 x 30 frame: a 10-pixel red border around a white centre.
    WritePng("art/frame", 30, 30,
             [](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20 ? WHITE : RED; });
    for (const char* name : {"art/red", "art/green", "art/white", "art/halves"})
      WriteFile(std::string(name) + ".json", R"({"pixelsPerUnit": 100})");
    WriteFile("art/frame.json", R"({"pixelsPerUnit": 100, "border": [10, 10, 10, 10]})");
  }
  std::shared_ptr<Texture> Frame() {
    m_scene->Tick(1.0f / 60.0f);
    auto frame = RenderPipeline::CaptureFrame();
    EXPECT_TRUE(frame);
    return frame;
  }
};

TEST_F(HeadlessRenderTest, SpritesLandOnExactPixelsInDrawOrder) {
  AddSprite("Red", {0, 0, 0}, LoadSprite("art/red"));           // x 25..74, y 75..124
  AddSprite("Green", {0.25f, 0, -1}, LoadSprite("art/green"));  // nearer: x 65..84, y 90..109
  auto f = Frame();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->width(), 100);
  ASSERT_EQ(f->height(), 200);
  struct Probe {
    int x, y;
    Color32 expected;
  };
  const Probe probes[] = {{10, 10, BLUE},   {24, 100, BLUE}, {25, 100, RED},   {50, 75, RED},
                          {50, 74, BLUE},   {50, 124, RED},  {50, 125, BLUE},  {64, 100, RED},
                          {65, 100, GREEN}, {74, 90, GREEN}, {84, 109, GREEN}, {85, 100, BLUE},
                          {75, 89, BLUE},   {75, 110, BLUE}, {74, 110, RED}};
  for (const Probe& p : probes)
    EXPECT_EQ(f->GetPixel(p.x, p.y), p.expected) << "pixel " << p.x << ", " << p.y;
}

TEST_F(HeadlessRenderTest, TintFlipAndSortingOrder) {
  SpriteRenderer* tinted =
      AddSprite("Tinted", {-0.25f, 0.5f, 0}, LoadSprite("art/white"));  // x 20..29, y 45..54
  tinted->SetColor({1, 1, 0, 1});
  SpriteRenderer* flipped =
      AddSprite("Flipped", {0, -0.5f, 0}, LoadSprite("art/halves"));  // x 40..59, y 145..154
  flipped->SetFlipX(true);
  // Behind by order although nearer to the camera.
  SpriteRenderer* behind = AddSprite("Behind", {0, -0.5f, -5}, LoadSprite("art/white"));
  behind->SetSortingOrder(-1);
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(25, 50), Color32(255, 255, 0));
  EXPECT_EQ(f->GetPixel(42, 150), GREEN);  // mirrored: green now on the left
  EXPECT_EQ(f->GetPixel(57, 150), RED);
  EXPECT_EQ(f->GetPixel(50, 150), RED);  // white square hidden under the flipped sprite's right half
}

TEST_F(HeadlessRenderTest, TurnedSpriteIsSampledAlongItsEdges) {
  // A quarter turn anticlockwise: the red left half of the image ends up below the green one.
  SpriteRenderer* r = AddSprite("Turned", {0, 0, 0}, LoadSprite("art/halves"));  // x 45..54, y 90..109
  r->transform().SetEulerAngles({0, 0, 90});
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(50, 92), GREEN);
  EXPECT_EQ(f->GetPixel(46, 98), GREEN);
  EXPECT_EQ(f->GetPixel(53, 102), RED);
  EXPECT_EQ(f->GetPixel(50, 108), RED);
  EXPECT_EQ(f->GetPixel(50, 87), BLUE);
  EXPECT_EQ(f->GetPixel(42, 100), BLUE);
  EXPECT_EQ(f->GetPixel(57, 100), BLUE);
}

TEST_F(HeadlessRenderTest, SlicedSpriteKeepsItsBorder) {
  SpriteRenderer* r = AddSprite("Panel", {0, 0, 0}, LoadSprite("art/frame"));
  r->SetDrawMode(SpriteDrawMode::Sliced);
  r->SetSize({0.6f, 0.4f});  // 60 x 40 pixels: x 20..79, y 80..119
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(20, 80), RED);
  EXPECT_EQ(f->GetPixel(29, 100), RED);    // left border stays 10 pixels wide
  EXPECT_EQ(f->GetPixel(30, 100), WHITE);  // stretched centre
  EXPECT_EQ(f->GetPixel(69, 109), WHITE);
  EXPECT_EQ(f->GetPixel(70, 100), RED);
  EXPECT_EQ(f->GetPixel(50, 89), RED);  // top border
  EXPECT_EQ(f->GetPixel(50, 90), WHITE);
  EXPECT_EQ(f->GetPixel(50, 110), RED);
  EXPECT_EQ(f->GetPixel(80, 100), BLUE);
  EXPECT_EQ(f->GetPixel(19, 100), BLUE);
}

TEST_F(HeadlessRenderTest, MaskedSpriteShowsOnlyInsideTheMask) {
  GameObject* maskObject = GameObject::Create("Mask");
  maskObject->transform().SetLocalScale({0.2f, 0.2f, 1});  // x 40..59, y 90..109
  maskObject->AddComponent<SpriteMask>();
  AddSprite("Masked", {0, 0, 0}, LoadSprite("art/red"))
      ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(40, 90), RED);
  EXPECT_EQ(f->GetPixel(59, 109), RED);
  EXPECT_EQ(f->GetPixel(39, 100), BLUE);
  EXPECT_EQ(f->GetPixel(60, 100), BLUE);
  EXPECT_EQ(f->GetPixel(50, 89), BLUE);
  EXPECT_EQ(f->GetPixel(50, 110), BLUE);
}

TEST_F(HeadlessRenderTest, ARenderTextureOnScreenIsReuploadedWhenRedrawn) {
  auto rt = RenderTexture::Create(10, 10, "live");
  rt->Clear({1, 0, 0, 1});
  AddSprite("Live", {0, 0, 0}, Sprite::Create(rt, 100));
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(50, 100), RED);
  rt->Clear({0, 1, 0, 1});
  f = Frame();
  EXPECT_EQ(f->GetPixel(50, 100), GREEN);
}

TEST_F(HeadlessRenderTest, OverlayPassesDrawAboveTheWorldInOrder) {
  AddSprite("Red", {0, 0, 0}, LoadSprite("art/red"));
  auto solid = [](Color c, float x0, float y0, float x1, float y1) {
    DrawCommand cmd;
    cmd.quad = {DrawVertex{{x0, y0}, {0, 0}, c}, DrawVertex{{x1, y0}, {1, 0}, c},
                DrawVertex{{x1, y1}, {1, 1}, c}, DrawVertex{{x0, y1}, {0, 1}, c}};
    return cmd;
  };
  int late = RenderPipeline::AddOverlayPass(10, [&](DrawList& list) {
    list.Add(solid({0, 1, 0, 1}, 45, 95, 55, 105));
  });
  int early = RenderPipeline::AddOverlayPass(0, [&](DrawList& list) {
    list.Add(solid({1, 1, 1, 1}, 40, 90, 60, 110));
  });
  auto f = Frame();
  RenderPipeline::RemoveOverlayPass(late);
  RenderPipeline::RemoveOverlayPass(early);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(50, 100), GREEN);
  EXPECT_EQ(f->GetPixel(41, 91), WHITE);
  EXPECT_EQ(f->GetPixel(30, 100), RED);
  f = Frame();
  EXPECT_EQ(f->GetPixel(50, 100), RED);
}

TEST_F(HeadlessRenderTest, ScreenshotIsTheFrameAndIdenticalRunToRun) {
  AddSprite("Red", {0, 0, 0}, LoadSprite("art/red"));
  SpriteRenderer* spun = AddSprite("Spun", {0.3f, -0.4f, 0}, LoadSprite("art/halves"));
  spun->transform().SetEulerAngles({0, 0, 30});
  spun->SetColor({1, 1, 1, 0.5f});
  auto first = Frame();
  std::string png = m_assets.File("shot.png");
  ASSERT_TRUE(RenderPipeline::SaveScreenshot(png));
  std::string error;
  auto saved = Texture::Load(png, error);
  ASSERT_TRUE(saved) << error;
  ASSERT_EQ(saved->width(), 100);
  auto second = Frame();
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 100; x++) {
      ASSERT_EQ(saved->GetPixel(x, y), first->GetPixel(x, y)) << x << ", " << y;
      ASSERT_EQ(second->GetPixel(x, y), first->GetPixel(x, y)) << x << ", " << y;
    }
  // A failed write is reported with the path.
  LogCapture log;
  EXPECT_FALSE(RenderPipeline::SaveScreenshot(m_assets.File("no/such/dir/shot.png")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no/such/dir/shot.png"));
}

TEST_F(HeadlessRenderTest, ScreenFollowsTheSurfaceAndTexturesOutliveTheBackEnd) {
  EXPECT_EQ(Screen::width, 100);
  EXPECT_EQ(Screen::height, 200);
  AddSprite("Red", {0, 0, 0}, LoadSprite("art/red"));
  Frame();
  ASSERT_TRUE(RenderPipeline::OpenHeadless(60, 40));
  // A landscape surface: the game keeps to a centred 3:4 column of it.
  EXPECT_EQ(Screen::drawableWidth, 60);
  EXPECT_EQ(Screen::width, 30);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
  auto f = Frame();  // the texture uploads again to the new renderer
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetPixel(30, 20), RED);
  RenderPipeline::Close();
  EXPECT_FALSE(RenderPipeline::IsOpen());
  ClearCaches();                // textures released by a closed back end die safely later, with the scene
  m_scene->Tick(1.0f / 60.0f);  // frames without a back end still build their draw list
  EXPECT_EQ(RenderPipeline::LastFrame().size(), 1u);
}

}  // namespace
