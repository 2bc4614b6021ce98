#include <gtest/gtest.h>

#include "CleaningLevel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

namespace neatly {

namespace {

// Cells of a mask that still hold dirt, counted at full size.
int DirtyTexels(const engine::Texture& mask) {
  int n = 0;
  for (int i = 0; i < mask.width() * mask.height(); i++)
    n += engine::Color32::Unpack(mask.pixels()[i]).a != 0;
  return n;
}

}  // namespace

TEST_F(CleaningLevelTest, RegisteringDrawsTheSpriteDirtAndFitsTheColliderToTheSprite) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  ASSERT_TRUE(stain && stain->SurfaceDetails);
  auto& details = *stain->SurfaceDetails;
  EXPECT_EQ(details.CleanNormal, -1.0f);
  EXPECT_EQ(details.m_totalCount, 0);
  ASSERT_TRUE(details.RenderTextureA && details.RenderTextureB);
  EXPECT_EQ(details.RenderTextureA->name(), "Cleanable buffer A");
  EXPECT_EQ(details.RenderTextureA->width(), 400);
  EXPECT_EQ(details.m_initialTexture->name(), "Cleanable initial Texture2D");
  EXPECT_GT(DirtyTexels(*details.RenderTextureA), 10000);
  // The sprite shows through its own mask.
  engine::SpriteRenderer* renderer = stain->SpriteRenderer.Get();
  EXPECT_EQ(renderer->material().GetTexture("_MaskTex"), details.RenderTextureA);
  // The authored 1 x 1 box was swapped for one covering the 2 x 2 sprite.
  auto* box = dynamic_cast<engine::BoxCollider2D*>(stain->m_surfaceCollider.Get());
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->size().x, 2.0f, 1e-4f);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_TRUE(Manager()->IsCleaningObject(Find("Sponge")));
  EXPECT_FALSE(Manager()->IsCleaningObject(Find("Stain")));
}

TEST_F(CleaningLevelTest, ScrubbingWithTheHeldSpongeCleansTheStainAndReportsIt) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  ASSERT_TRUE(stain && stain->SurfaceDetails);
  auto& details = *stain->SurfaceDetails;
  const int before = DirtyTexels(*details.RenderTextureA);

  Press({0, -3});
  MoveTo({0, 0.2f}, 10);
  // The first stroke only measures the reference, whatever it erased.
  EXPECT_EQ(details.CleanNormal, 0.0f);
  EXPECT_GT(details.m_totalCount, 0);
  EXPECT_LT(DirtyTexels(*details.RenderTextureA), before);
  EXPECT_FALSE(stain->surfaceCleaned);

  Scrub({0, 1}, 0.9f);
  EXPECT_GE(details.CleanNormal, 0.8f);
  EXPECT_TRUE(stain->IsCleaned());
  world.Frames(1);
  EXPECT_TRUE(stain->surfaceCleaned);
  // Reaching the threshold wipes the rest at once.
  EXPECT_EQ(DirtyTexels(*details.RenderTextureA), 0);
  EXPECT_GE(CleanedCount("Stain"), 1);

  // Away from the surface nothing more is reported.
  MoveTo({0, -3.5f}, 5);
  const int reported = CleanedCount("Stain");
  world.Frames(5);
  EXPECT_EQ(CleanedCount("Stain"), reported);
  Release();
}

TEST_F(CleaningLevelTest, NothingIsWipedUnlessTheSpongeIsHeldInsideTheSurface) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  ASSERT_TRUE(stain && stain->SurfaceDetails);
  const int before = DirtyTexels(*stain->SurfaceDetails->RenderTextureA);

  // Held, but rubbing beside the surface.
  Press({0, -3});
  MoveTo({2.2f, -1}, 8);
  MoveTo({2.2f, 3}, 8);
  EXPECT_FALSE(stain->IsBeingWiped());
  Release();
  // Dropped on the surface and left there: not held.
  Find("Sponge")->transform().SetPosition({0, 1, 0});
  world.Frames(3);
  EXPECT_FALSE(stain->IsBeingWiped());
  EXPECT_EQ(DirtyTexels(*stain->SurfaceDetails->RenderTextureA), before);
  EXPECT_EQ(stain->SurfaceDetails->CleanNormal, -1.0f);
}

TEST_F(CleaningLevelTest, ResetDirtBringsTheStainBackButKeepsTheReference) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  ASSERT_TRUE(stain && stain->SurfaceDetails);
  const int before = DirtyTexels(*stain->SurfaceDetails->RenderTextureA);
  Press({0, -3});
  MoveTo({0, 0.2f}, 10);
  Scrub({0, 1}, 0.9f);
  MoveTo({0, -3}, 5);
  Release();
  ASSERT_TRUE(stain->IsCleaned());
  const int reference = stain->SurfaceDetails->m_totalCount;

  stain->ResetDirt();
  world.Frames(1);
  EXPECT_FALSE(stain->IsCleaned());
  EXPECT_FALSE(stain->surfaceCleaned);
  EXPECT_EQ(stain->SurfaceDetails->CleanNormal, -1.0f);
  EXPECT_EQ(stain->SurfaceDetails->m_totalCount, reference);
  EXPECT_EQ(DirtyTexels(*stain->SurfaceDetails->RenderTextureA), before);

  // With the reference kept, the first stroke after a reset already counts.
  Press({0, -3});
  MoveTo({0, 1}, 10);
  EXPECT_GT(stain->SurfaceDetails->CleanNormal, 0.0f);
  EXPECT_FALSE(stain->IsCleaned());
  Scrub({0, 1}, 0.9f);
  EXPECT_TRUE(stain->IsCleaned());
  Release();
}

TEST_F(CleaningLevelTest, AStrokeThatStartsIsANudgedPointNotALineFromTheLastStroke) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  CleanableSurfaceManager* manager = Manager();
  Press({0, -3});
  MoveTo({-0.5f, 1}, 10);
  MoveTo({0.5f, 1}, 6);
  EXPECT_GT((manager->WipeEnd - manager->WipeStart).magnitude(), 1.0f);
  // Out of the surface and back in elsewhere: the new stroke is a dab, not a line across the stain.
  MoveTo({0.5f, -1.5f}, 6);
  const engine::Vector2 lastEnd = manager->WipeEnd;
  MoveTo({-0.8f, 1.6f}, 1);
  EXPECT_TRUE(stain->IsBeingWiped());
  engine::Vector2 d = manager->WipeEnd - manager->WipeStart;
  // Screen points are hundreds of pixels, so the nudge is exact only to float precision there.
  EXPECT_NEAR(d.x, 0.001f, 1e-4f);
  EXPECT_NEAR(d.y, 0.001f, 1e-4f);
  EXPECT_GT((manager->WipeEnd - lastEnd).magnitude(), 50.0f);
  Release();
}

TEST_F(CleaningLevelTest, ASharedSpongeUpdatesEverySurfaceItWipesAndSurfacesWithoutColliderStayDirty) {
  StartLevel(CleaningLevel::Shared);
  CleanableSurface* left = Surface("Left");
  CleanableSurface* right = Surface("Right");
  CleanableSurface* bare = Surface("Bare");
  ASSERT_TRUE(left && right && bare && left->SurfaceDetails && right->SurfaceDetails && bare->SurfaceDetails);
  EXPECT_FALSE(bare->CanBeWiped());
  const int bareDirt = DirtyTexels(*bare->SurfaceDetails->RenderTextureA);

  // The sponge crosses the bare stain on its way and rubs only the left one; its offset point for the
  // right stain lies over the right stain.
  Press({0, -3.5f});
  MoveTo({-1.2f, 0.2f}, 12);
  MoveTo({-2.1f, 1}, 6);
  MoveTo({-0.3f, 1}, 12);
  EXPECT_GE(left->SurfaceDetails->CleanNormal, 0.3f);
  EXPECT_TRUE(left->IsCleaned());
  EXPECT_GT(right->SurfaceDetails->CleanNormal, 0.3f);
  EXPECT_EQ(bare->SurfaceDetails->CleanNormal, -1.0f);
  EXPECT_EQ(DirtyTexels(*bare->SurfaceDetails->RenderTextureA), bareDirt);
  // Without clearing at the threshold the rest of the left stain stays in view.
  EXPECT_GT(DirtyTexels(*left->SurfaceDetails->RenderTextureA), 0);
  Release();
}

TEST_F(CleaningLevelTest, DisablingTheManagerReleasesEverythingAndSurfacesRegisterAgain) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  CleanableSurfaceManager* manager = Manager();
  Press({0, -3});
  MoveTo({0, 1}, 10);
  Release();
  ASSERT_GE(stain->SurfaceDetails->CleanNormal, 0.0f);

  manager->SetEnabled(false);
  EXPECT_EQ(stain->SurfaceDetails, nullptr);
  EXPECT_TRUE(manager->CleanableSurfaces.empty());
  EXPECT_FALSE(manager->m_downSampledRT);
  EXPECT_FALSE(manager->IsCleaningObject(Find("Sponge")));
  world.Frames(2);

  // A surface enabled while the manager is down does not set it up again.
  stain->SetEnabled(false);
  stain->SetEnabled(true);
  EXPECT_EQ(stain->SurfaceDetails, nullptr);
  EXPECT_FALSE(manager->m_downSampledRT);

  manager->SetEnabled(true);
  world.Frames(1);
  ASSERT_NE(stain->SurfaceDetails, nullptr);
  EXPECT_EQ(stain->SurfaceDetails->CleanNormal, -1.0f);
  EXPECT_EQ(stain->SurfaceDetails->m_totalCount, 0);
  EXPECT_EQ(manager->CleanableSurfaces.size(), 1u);
  // Fresh dirt, and the wiper (left lying on the stain) works again.
  Press({0, 1});
  Scrub({0, 1}, 0.9f);
  EXPECT_TRUE(stain->IsCleaned());
  Release();
}

TEST_F(CleaningLevelTest, ReEnablingASurfaceKeepsItsDirt) {
  StartLevel(CleaningLevel::Stain);
  CleanableSurface* stain = Surface("Stain");
  Press({0, -3});
  MoveTo({0, 0.2f}, 10);
  Scrub({0, 1}, 0.9f);
  Release();
  ASSERT_TRUE(stain->IsCleaned());
  auto* details = stain->SurfaceDetails;
  stain->SetEnabled(false);
  EXPECT_FALSE(stain->IsCleaned());
  stain->SetEnabled(true);
  EXPECT_EQ(stain->SurfaceDetails, details);
  EXPECT_TRUE(stain->IsCleaned());
}

}  // namespace neatly

namespace neatly {

// Authoring mistakes are named in the log and play goes on, the sponge still wiping the real stain.
TEST_F(CleaningLevelTest, BadlyAuthoredSurfacesAreReportedAndPlayGoesOn) {
  struct Case {
    const char* name;
    bool withSprite;
    bool withManager;
    const char* message;
  };
  const Case cases[] = {
      {"No sprite", false, true,
       "'Stain/Smudge' component CleanableSurface: field 'SpriteRenderer': names no SpriteRenderer"},
      {"No manager", true, false,
       "CleanableSurface 'Smudge': the game manager holds no CleanableSurfaceManager"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(CleaningLevel::Stain);
    engine::LogCapture log;
    engine::Ref<CleanableSurfaceManager> manager = Manager();
    if (!c.withManager) GameManager::Instance->CleanableSurfaceManager = nullptr;
    engine::GameObject* smudge = engine::GameObject::Create("Smudge", Find("Stain")->transform().parent());
    smudge->SetActive(false);
    smudge->transform().SetPosition({0, 1, 0});
    smudge->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* surface = smudge->AddComponent<CleanableSurface>();
    if (c.withSprite) surface->SpriteRenderer = Find("Stain")->GetComponent<engine::SpriteRenderer>();
    surface->WipeObject = Find("Sponge");
    smudge->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));

    Press({0, -3});
    MoveTo({0, 0.2f}, 10);
    Scrub({0, 1}, 0.9f);
    EXPECT_TRUE(Surface("Stain")->IsCleaned());
    EXPECT_FALSE(surface->IsCleaned());
    Release();
    GameManager::Instance->CleanableSurfaceManager = manager;
    TearDown();
  }
}

}  // namespace neatly
