/*
 * Checks how a camera maps between screen pixels, viewport fractions and world units, which camera
 * counts as the main one, and when post-render hooks run. The tests work on the camera and scene
 * inherited from RenderFixture and change them in place. The steps of the main-camera test build
 * on each other, since it switches the same few cameras on and off, so its expectations hold only
 * in that order.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;

namespace {

class CameraTest : public RenderFixture {};

struct ConversionCase {
  const char* what;
  int screenW, screenH;
  Vector3 cameraPos;
  // Half the visible height in world units, so 5 shows y from -5 to 5 around the camera.
  float size;
  Vector3 screen;  // pixels, origin bottom-left
  Vector3 world;   // the same point in the world (z: distance in front of the camera for screen points)
  Vector3 viewport;
};

TEST_F(CameraTest, ScreenViewportAndWorldConversions) {
  // Pixels per unit is height / (2 * size): 960 / 10 = 96, so half the width is 270 / 96 = 2.8125
  // units. In landscape it is 540 / 10 = 54, and half the width is 480 / 54 = 8.888889.
  const std::vector<ConversionCase> cases = {
      {"centre", 540, 960, {0, 0, -10}, 5, {270, 480, 10}, {0, 0, 0}, {0.5f, 0.5f, 10}},
      {"bottom-left corner", 540, 960, {0, 0, -10}, 5, {0, 0, 10}, {-2.8125f, -5, 0}, {0, 0, 10}},
      {"top-right corner", 540, 960, {0, 0, -10}, 5, {540, 960, 10}, {2.8125f, 5, 0}, {1, 1, 10}},
      {"one unit is 96 pixels",
       540,
       960,
       {0, 0, -10},
       5,
       {366, 576, 10},
       {1, 1, 0},
       {366 / 540.0f, 0.6f, 10}},
      {"moved camera", 540, 960, {2, 3, -10}, 5, {270, 480, 10}, {2, 3, 0}, {0.5f, 0.5f, 10}},
      {"zoomed in", 540, 960, {0, 0, -10}, 2.5f, {540, 960, 10}, {1.40625f, 2.5f, 0}, {1, 1, 10}},
      {"landscape after a resize", 960, 540, {0, 0, -10}, 5, {960, 0, 10}, {8.888889f, -5, 0}, {1, 0, 10}},
      {"high-DPI drawable", 1080, 1920, {0, 0, -10}, 5, {1080, 1920, 10}, {2.8125f, 5, 0}, {1, 1, 10}},
      {"point behind the plane", 540, 960, {0, 0, -10}, 5, {270, 480, 12}, {0, 0, 2}, {0.5f, 0.5f, 12}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    camera->transform().SetPosition(c.cameraPos);
    camera->SetOrthographicSize(c.size);
    auto near = [](Vector3 a, Vector3 b) {
      EXPECT_NEAR(a.x, b.x, 1e-3);
      EXPECT_NEAR(a.y, b.y, 1e-3);
      EXPECT_NEAR(a.z, b.z, 1e-3);
    };
    near(camera->ScreenToWorldPoint(c.screen), c.world);
    near(camera->WorldToScreenPoint(c.world), c.screen);
    near(camera->WorldToViewportPoint(c.world), c.viewport);
    near(camera->ViewportToWorldPoint(c.viewport), c.world);
    // The cast prevents an integer division, which would give 0 for 540 / 960.
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.screenW) / c.screenH);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  GameObject* other = GameObject::Create("Other");
  Camera* untagged = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);  // tagged, though created first anyway
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), untagged);
  GameObject* second = GameObject::Create("Second");
  second->SetTag("MainCamera");
  Camera* tagged = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), camera);  // creation order among tagged cameras
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), tagged);
  m_scene->Destroy(second);
  m_scene->FlushDestroyed();
  EXPECT_EQ(Camera::main(), untagged);
  // The fixture's camera is still inactive here, so the list must leave it out.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, CamerasLeaveTheRegistryWhenTheirSceneCloses) {
  m_scene.reset();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, PostRenderHooksRunAfterTheFrameWasDrawn) {
  AddSprite("Sprite", {0, 0, 0}, Sprite::Create(Texture::Create(8, 8)));
  std::vector<std::string> calls;
  int own = camera->AddPostRenderHook([&](Camera& c) {
    // The size of 1 shows that the sprite's draw command is already in the frame when the hook
    // runs.
    calls.push_back("own:" + c.gameObject().GetName() + ":" +
                    std::to_string(RenderPipeline::LastFrame().size()));
  });
  int global = Camera::AddGlobalPostRenderHook(
      [&](Camera& c) { calls.push_back("global:" + c.gameObject().GetName()); });
  m_scene->Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, std::vector<std::string>({"own:Main Camera:1", "global:Main Camera"}));

  calls.clear();
  camera->RemovePostRenderHook(own);
  Camera::RemoveGlobalPostRenderHook(global);
  m_scene->Tick(1.0f / 60.0f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CameraTest, HookMayRemoveItselfWhileRunning) {
  int calls = 0;
  int key = 0;
  // The hook captures key by reference because the id is known only once AddPostRenderHook
  // returns; it is set by the time Tick calls the hook.
  key = camera->AddPostRenderHook([&](Camera& c) {
    calls++;
    c.RemovePostRenderHook(key);
  });
  m_scene->Tick(1.0f / 60.0f);
  m_scene->Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraTest, ViewBoundsCoverTheScreen) {
  Bounds view = camera->viewBounds();
  // Half height 5 times an aspect of 540 / 960 gives the half width 2.8125.
  EXPECT_NEAR(view.min().x, -2.8125f, 1e-4);
  EXPECT_NEAR(view.max().y, 5.0f, 1e-4);
}

}  // namespace
