/*
 * Checks how a screen size becomes a canvas scale factor, first as a bare calculation and then
 * through a live canvas. The table passes its sizes straight to ComputeScaleFactor, so the
 * fixture's screen is left alone. The second test changes the screen, runs UpdateCanvases and then
 * compares the canvas size in units with its rectangle in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

class CanvasScalerTest : public UIFixture {};

TEST_F(CanvasScalerTest, FactorTableForScreenShapes) {
  struct Case {
    const char* name;
    float w, h;
    ScreenMatchMode mode;
    float match;
    float expected;
  };
  // Against the 1080 x 1920 reference the tablet has ratios 1.4222 and 1.0667. Halfway must give
  // their geometric mean, about 1.2317; a plain average would give 1.2444 and fail.
  const Case cases[] = {
      {"reference 9:16", 1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
      {"half-size 9:16, any match", 540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.7f, 0.5f},
      {"9:19.5 matching width", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
      {"9:19.5 matching height", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2340.0f / 1920.0f},
      {"3:4 tablet matching width", 1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1536.0f / 1080.0f},
      {"3:4 tablet halfway (log blend)", 1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f))},
      {"landscape expand takes the smaller ratio", 1920, 1080, ScreenMatchMode::Expand, 0.0f,
       1080.0f / 1920.0f},
      {"landscape shrink takes the larger ratio", 1920, 1080, ScreenMatchMode::Shrink, 0.0f,
       1920.0f / 1080.0f},
      {"match above 1 clamps to height", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 3.0f,
       2340.0f / 1920.0f},
  };
  // All rows share one scaler, so each sets both mode and match to keep the previous row from
  // leaking in.
  for (const Case& c : cases) {
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.w, c.h), c.expected, 1e-4f) << c.name;
  }
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(333, 777), 2.0f);
}

TEST_F(CanvasScalerTest, CanvasCoversTheScreenAtTheScaledSize) {
  scaler->matchWidthOrHeight = 0.0f;
  scaler->referencePixelsPerUnit = 200.0f;
  SetScreen(720, 1560);
  UISystem::Instance().UpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
  EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 200.0f);
  RectTransform& rt = canvas->rectTransform();
  EXPECT_NEAR(rt.size().x, 1080.0f, 1e-3f);
  // The factor is 2/3, so 1560 pixels become 2340 units, while screenRect below is back in pixels.
  EXPECT_NEAR(rt.size().y, 1560.0f * 1080.0f / 720.0f, 1e-2f);
  Rect screen = rt.screenRect();
  EXPECT_NEAR(screen.x, 0, 1e-3f);
  EXPECT_NEAR(screen.y, 0, 1e-3f);
  EXPECT_NEAR(screen.width, 720, 1e-3f);
  EXPECT_NEAR(screen.height, 1560, 1e-2f);
  // A nested canvas reports its root's factor.
  GameObject* inner = RectTransform::Create("Inner", &canvasObject->transform());
  EXPECT_FLOAT_EQ(inner->AddComponent<Canvas>()->scaleFactor(), 720.0f / 1080.0f);
}

}  // namespace
