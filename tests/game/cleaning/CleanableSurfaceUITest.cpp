#include <gtest/gtest.h>

#include "CleaningLevel.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/drag/DragObjectUI.h"

namespace neatly {

namespace {

// A dirty window on a canvas (screen pixels) and a held UI sponge, next to the Stain level's own objects.
class CleaningUITest : public CleaningLevelTest {
 protected:
  void BuildCanvas(float scaleFactor) {
    StartLevel(CleaningLevel::Stain);
    engine::GameObject* canvasGo = engine::RectTransform::Create("Canvas");
    canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(scaleFactor);
    Manager()->m_canvas = canvas;
    world.Frames(1);  // the canvas fits itself to the screen: centred, scaled by its factor

    wiper = engine::RectTransform::Create("UISponge", &canvasGo->transform());
    wiper->transform().SetPosition({270, 480, 0});
    drag = wiper->AddComponent<DragObjectUI>();

    // Fields are set before the surface first enables, as a loaded template would have them.
    window = engine::RectTransform::Create("Window", &canvasGo->transform());
    window->SetActive(false);
    window->transform().SetPosition({270, 480, 0});
    window->transform().SetLocalScale({50 / scaleFactor, 50 / scaleFactor, 1});  // 100 pixels across
    auto* renderer = window->AddComponent<engine::SpriteRenderer>();
    std::string error;
    renderer->SetSprite(engine::Sprite::LoadAsset("art/cleaning/dirt_stain", error));
    ASSERT_TRUE(renderer->sprite()) << error;
    window->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    surface = window->AddComponent<CleanableSurface>();
    surface->IsUISurface = true;
    surface->WipeOffset = {10, 0};
    surface->SpriteRenderer = renderer;
    surface->WipeObject = wiper;
    window->SetActive(true);
    world.Frames(1);
    ASSERT_NE(surface->SurfaceDetails, nullptr);
  }
  void Grab() {
    GameEventData d;
    d.MenuItem = engine::RectTransform::Of(*wiper);
    drag->ObjectGrabbed(d);
  }

  engine::Canvas* canvas = nullptr;
  engine::GameObject* wiper = nullptr;
  engine::GameObject* window = nullptr;
  DragObjectUI* drag = nullptr;
  CleanableSurface* surface = nullptr;
};

}  // namespace

TEST_F(CleaningUITest, AHeldUIWiperStrokesInScreenPixelsScaledByTheCanvas) {
  BuildCanvas(0.5f);
  world.Frames(2);
  EXPECT_FALSE(surface->IsBeingWiped()) << "not held yet";
  EXPECT_EQ(surface->SurfaceDetails->CleanNormal, -1.0f);

  Grab();
  world.Frames(1);
  EXPECT_TRUE(surface->IsBeingWiped());
  // The offset is scaled by the canvas factor and then placed through the wiper's transform, which the
  // canvas scales too: 10 * 0.5 * 0.5 pixels to the right. The stroke is 100 * 0.5 wide.
  // (The pickup tilt has begun to turn the offset a little.)
  EXPECT_NEAR(Manager()->WipeEnd.x, 272.5f, 0.2f);
  EXPECT_NEAR(Manager()->WipeEnd.y, 480.0f, 0.2f);
  EXPECT_FLOAT_EQ(surface->SurfaceDetails->WipeMaterial->GetFloat("_WipeSize"), 50.0f);
  EXPECT_EQ(surface->SurfaceDetails->CleanNormal, 0.0f);
  EXPECT_GT(surface->SurfaceDetails->m_totalCount, 0);

  // Moving it out of the window stops the wiping.
  wiper->transform().SetPosition({100, 100, 0});
  world.Frames(1);
  EXPECT_FALSE(surface->IsBeingWiped());
}

TEST_F(CleaningUITest, ASurfaceWithNoDirtLeftAtItsFirstStrokeNeverReportsClean) {
  // A 200-pixel stroke over the 100-pixel window erases everything before the reference is taken.
  BuildCanvas(2.0f);
  Grab();
  world.Frames(3);
  EXPECT_TRUE(surface->IsBeingWiped());
  EXPECT_EQ(surface->SurfaceDetails->m_totalCount, 0);
  EXPECT_EQ(surface->SurfaceDetails->CleanNormal, -1.0f);
  EXPECT_FALSE(surface->IsCleaned());
  EXPECT_EQ(CleanedCount("Window"), 0);
}

}  // namespace neatly
