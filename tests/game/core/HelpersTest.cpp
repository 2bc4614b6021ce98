/*
 * Checks a set of helper functions against hand-computed values: the world view of an orthographic
 * camera, 2D geometry, scene graph searches, lists and random numbers, sorting order, text parsing
 * and an interface reference that resolves itself on saving. Tests that need a camera or sorting
 * layers run on HelpersTest, tag and component searches run on the fixed tree of
 * HelpersSceneGraphTest, and the rest build what they need in place. Screen size, the sorting
 * layer list with its cached copy and the random generator are shared by the whole process, so
 * SetUp and TearDown reset the layers and the random tests seed first. Tests that create objects
 * have a Scene alive beforehand, since GameObject::Create is not told which one to use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DebugColor.h"
#include "game/core/Helpers.h"
#include "game/core/IRef.h"

namespace neatly {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Absolute tolerance for float comparisons. At the magnitudes used here, mostly below a few
// hundred, it sits well above float rounding.
constexpr float EPS = 1e-4f;
// Orthographic size 5 on a 540 x 960 screen: 10 units tall, 5.625 wide.
constexpr float HALF_W = 2.8125f;
// The half height is the orthographic size itself, and the half width follows from the aspect: 5 *
// 540 / 960 = 2.8125. Both have to change together with the screen and camera values in SetUp.
constexpr float HALF_H = 5.0f;

// EXPECT rather than ASSERT, so a wrong x does not hide a wrong y.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, EPS);
  EXPECT_NEAR(actual.y, expected.y, EPS);
}
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, EPS);
  EXPECT_NEAR(actual.y, expected.y, EPS);
  EXPECT_NEAR(actual.z, expected.z, EPS);
}
// Takes extents, which are half sizes, whereas the Bounds constructor used in these tests takes
// full sizes: Bounds({1, 1, 5}, {2, 2, 4}) has x and y extents of 1.
void ExpectBox(const Bounds& b, Vector3 center, Vector3 extents) {
  ExpectNear(b.center, center);
  ExpectNear(b.extents, extents);
}

// A scene with the game's camera: orthographic size 5 at z -10, tagged "MainCamera", on a 540 x 960 screen,
// and the project's three sorting layers.
class HelpersTest : public ::testing::Test {
 protected:
  // Screen size and layer list are set before any object exists, so the camera and the helpers
  // start from known values.
  void SetUp() override {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::SortingLayer::SetLayers({"Background", "Default", "Foreground"});
    // The helpers keep the layer list they saw at first use, so a list cached by an earlier test
    // has to be dropped after SetLayers.
    Helpers::ForgetSortingLayersForTesting();
    m_scene = std::make_unique<engine::Scene>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
  }
  void TearDown() override {
    // The scene goes first, while the layers its objects may refer to are still set. The raw
    // camera pointer must not be used after this.
    m_scene.reset();
    // Leaves an empty list and no cache, so that tests running later in the same process do not
    // see this fixture's three layers.
    engine::SortingLayer::SetLayers({});
    Helpers::ForgetSortingLayersForTesting();
  }

  // Borrowed: the component belongs to the camera object made in SetUp, and only the scene is
  // owned by the fixture.
  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::Scene> m_scene;
};

// ---- screen edges ----

TEST_F(HelpersTest, EdgesCornersAndSizesOfTheView) {
  Helpers::ScreenEdges edges = Helpers::WorldScreenEdges();
  // ASSERT, because the lookups below throw when a key is missing.
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_NEAR(edges.at("top"), HALF_H, EPS);
  EXPECT_NEAR(edges.at("right"), HALF_W, EPS);
  EXPECT_NEAR(edges.at("bottom"), -HALF_H, EPS);
  EXPECT_NEAR(edges.at("left"), -HALF_W, EPS);
  EXPECT_NEAR(Helpers::GetWorldEdge("right"), HALF_W, EPS);
  // An unknown edge name throws instead of reading as zero; zero is what a missing camera gives,
  // as a later test shows.
  EXPECT_THROW(Helpers::GetWorldEdge("middle"), std::out_of_range);
  // With the camera at the origin the half size equals the right and top edges. The next test
  // shows that this stops being a true half size once the camera moves.
  ExpectNear(Helpers::worldHalfSize(), {HALF_W, HALF_H});
  ExpectNear(Helpers::worldSize(), {2 * HALF_W, 2 * HALF_H});

  // The corners run top-left, top-right, bottom-right, bottom-left. BoxCorners uses another order,
  // starting at the bottom-left and running counter-clockwise, so the two arrays cannot be swapped
  // index for index.
  auto corners = Helpers::GetWorldCorners();
  ExpectNear(corners[0], {-HALF_W, HALF_H});
  ExpectNear(corners[1], {HALF_W, HALF_H});
  ExpectNear(corners[2], {HALF_W, -HALF_H});
  ExpectNear(corners[3], {-HALF_W, -HALF_H});

  // Clockwise: each edge starts where the previous one ended.
  Helpers::WorldEdges worldEdges = Helpers::GetWorldEdges();
  ExpectNear(worldEdges.at("top")[0], corners[0]);
  ExpectNear(worldEdges.at("top")[1], corners[1]);
  ExpectNear(worldEdges.at("right")[1], corners[2]);
  ExpectNear(worldEdges.at("bottom")[1], corners[3]);
  // The left edge ends at the first corner, which closes the loop.
  ExpectNear(worldEdges.at("left")[1], corners[0]);

  // The box is flat and lies at z 0, although the camera itself is at z -10.
  ExpectBox(Helpers::WorldScreenBounds(), {0, 0, 0}, {HALF_W, HALF_H, 0});
}

TEST_F(HelpersTest, EdgesFollowTheCameraOnEveryCall) {
  EXPECT_NEAR(Helpers::GetWorldEdge("right"), HALF_W, EPS);
  // Moving the camera between two reads proves that edges are not cached: right goes from 2.8125
  // to 3.8125 and top from 5 to 7.
  camera->transform().SetPosition({1, 2, -10});
  EXPECT_NEAR(Helpers::GetWorldEdge("right"), HALF_W + 1, EPS);
  EXPECT_NEAR(Helpers::GetWorldEdge("top"), HALF_H + 2, EPS);
  // The half size assumes a centred camera: it is just the right and top edges.
  ExpectNear(Helpers::worldHalfSize(), {HALF_W + 1, HALF_H + 2});
  // x is 3.3125 here, which would be off screen for a centred camera but lies within the moved
  // right edge at 3.8125.
  EXPECT_FALSE(Helpers::PointIsOffscreen({HALF_W + 0.5f, 0, 0}, false));
}

TEST_F(HelpersTest, PointOnAnEdgeIsOnScreenAndAnyFurtherIsOff) {
  struct Case {
    Vector3 point;
    bool screen;
    bool offscreen;
  };
  // The helper is expected to compare without a tolerance, so this step has to count as outside.
  // Floats near 5 are about 5e-7 apart, so adding 1e-4 is not lost to rounding.
  const float tiny = 1e-4f;
  // With screen set to false the point is in world units and its z has no influence, as the case
  // with z 7 shows. With true it is in pixels; one pixel is 10 / 960, about 0.0104 units, well
  // above the rounding of the conversion.
  const Case cases[] = {
      {{0, 0, 0}, false, false},
      {{HALF_W, 0, 0}, false, false},
      {{-HALF_W, HALF_H, 0}, false, false},
      {{HALF_W, -HALF_H, 7}, false, false},
      {{HALF_W + tiny, 0, 0}, false, true},
      {{-HALF_W - tiny, 0, 0}, false, true},
      {{0, HALF_H + tiny, 0}, false, true},
      {{0, -HALF_H - tiny, 0}, false, true},
      // Screen pixels: the far corner of the screen is on its edges, one pixel further is not.
      {{540, 960, 10}, true, false},
      {{0, 0, 10}, true, false},
      {{541, 480, 10}, true, true},
      {{270, -1, 10}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helpers::PointIsOffscreen(c.point, c.screen), c.offscreen)
        << "(" << c.point.x << ", " << c.point.y << ") screen=" << c.screen;
  }
}

TEST_F(HelpersTest, ScreenAndWorldConversions) {
  // The middle pixel maps to the camera's centre. The result lies in the z 0 plane, not at the
  // camera's depth.
  ExpectNear(Helpers::ScreenToWorld(270, 480), {0, 0, 0});
  ExpectNear(Helpers::ScreenToWorld(540, 960), {HALF_W, HALF_H, 0});

  // Pixels are counted from the bottom-left, so this is the lower half of the screen: it starts at
  // (-2.8125, -5) and its height is 480 / 960 * 10 = 5 units.
  engine::Rect r = Helpers::ScreenRect(0, 0, 540, 480);
  EXPECT_NEAR(r.x, -HALF_W, EPS);
  EXPECT_NEAR(r.y, -HALF_H, EPS);
  EXPECT_NEAR(r.width, 2 * HALF_W, EPS);
  EXPECT_NEAR(r.height, HALF_H, EPS);

  // Full view width but half the view height: 5 of 10 units cover 480 of 960 pixels, which gives
  // the vertical extent of 240 below.
  Bounds world({0, 0, 0}, {2 * HALF_W, HALF_H, 0});
  Bounds screen = Helpers::WorldToScreenBounds(world);
  // Camera at z -10: both corners lie 10 in front of it.
  ExpectBox(screen, {270, 480, 10}, {270, 240, 0});

  // 96 pixels of a 960-pixel screen showing 10 units.
  EXPECT_NEAR(Helpers::PixelsToUnits(96), 1.0f, EPS);
}

// Stands in for the main menu: the helpers find it by its registered type name.
class FakeMainMenu : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "MainMenuManager"; }
};

// Two sources can set the scale: a canvas scaler on the main menu's object wins, otherwise the
// camera's view does.
TEST_F(HelpersTest, PixelsToUnitsUsesTheMainMenuCanvasScalerWhenThereIsOne) {
  GameObject* menu = GameObject::Create("Menu");
  menu->AddComponent<FakeMainMenu>();
  // Without a scaler on the menu's object, the camera still decides.
  EXPECT_NEAR(Helpers::PixelsToUnits(96), 1.0f, EPS);
  // The menu was already looked up once without a scaler, so this also shows that the earlier
  // answer is not kept.
  menu->AddComponent<engine::CanvasScaler>()->referencePixelsPerUnit = 200;
  // 100 / 200 = 0.5. The camera would have given 100 / 96, about 1.04, so the two sources cannot
  // be confused.
  EXPECT_NEAR(Helpers::PixelsToUnits(100), 0.5f, EPS);
}

TEST_F(HelpersTest, WithoutACameraEdgesReadZeroAndOneErrorIsLogged) {
  Helpers::WorldScreenEdges();  // with a camera, so an earlier camera-less stretch is over
  // Disabling the component is enough for the helpers to find no main camera; the tagged object
  // stays in the scene.
  camera->SetEnabled(false);
  // Capturing starts after the call that ends an earlier stretch, so the count covers just the two
  // reads below.
  engine::LogCapture log;
  EXPECT_EQ(Helpers::GetWorldEdge("top"), 0.0f);
  EXPECT_EQ(Helpers::GetWorldEdge("left"), 0.0f);
  // Two failed reads give a single message: the error is reported once per stretch without a
  // camera, not once per call.
  EXPECT_EQ(log.Count("no main camera"), 1);
  camera->SetEnabled(true);
  EXPECT_NEAR(Helpers::GetWorldEdge("top"), HALF_H, EPS);
}

// ---- points, segments and boxes ----

TEST(HelpersGeometryTest, NearestPointOnLineSegmentClampsToTheSegment) {
  struct Case {
    Vector2 origin, end, point, expected;
  };
  const Case cases[] = {
      {{0, 0}, {4, 0}, {1, 3}, {1, 0}},
      {{0, 0}, {4, 0}, {-2, 1}, {0, 0}},
      {{0, 0}, {4, 0}, {9, -1}, {4, 0}},
      {{1, 1}, {3, 3}, {3, 1}, {2, 2}},
      // Shorter than 1e-5: the origin, wherever the point is.
      {{1, 1}, {1 + 5e-6f, 1}, {5, 5}, {1, 1}},
  };
  for (const Case& c : cases)
    ExpectNear(Helpers::NearestPointOnLineSegment(c.origin, c.end, c.point), c.expected);
}

// The result is the fraction along a to b of the point's projection, so distance from the line
// does not matter: (1,5,0) on a segment from 0 to 2 gives 2 / 4 = 0.5. Values below 0 or above 1
// mean the point projects beyond an end.
TEST(HelpersGeometryTest, VectorInverseLerpIsNotClamped) {
  EXPECT_NEAR(Helpers::VectorInverseLerp({0, 0, 0}, {2, 0, 0}, {1, 5, 0}), 0.5f, EPS);
  EXPECT_NEAR(Helpers::VectorInverseLerp({0, 0, 0}, {2, 0, 0}, {3, 1, 0}), 1.5f, EPS);
  EXPECT_NEAR(Helpers::VectorInverseLerp({1, 1, 1}, {1, 3, 1}, {0, 0, 0}), -0.5f, EPS);
}

TEST(HelpersGeometryTest, BoundsFromPointsAndCombinedBounds) {
  // No points give a zero box at the origin, so a caller cannot tell an empty list from a single
  // point at (0, 0).
  ExpectBox(Helpers::CalculateBoundsFromPoints({}), {0, 0, 0}, {0, 0, 0});
  // A single point gives a box of no size at that point; the origin is not mixed in as a starting
  // value.
  ExpectBox(Helpers::CalculateBoundsFromPoints({{3, -2}}), {3, -2, 0}, {0, 0, 0});
  // x runs from -1 to 3 and y from -2 to 4, hence the centre (1, 1) and the extents (2, 3).
  ExpectBox(Helpers::CalculateBoundsFromPoints({{3, -2}, {-1, 0}, {1, 4}}), {1, 1, 0}, {2, 3, 0});

  ExpectBox(Helpers::CalculateCombinedBounds({}), {0, 0, 0}, {0, 0, 0});
  Bounds deep({1, 1, 5}, {2, 2, 4});
  // Even a single box is flattened: its z centre of 5 and its depth of 4 both become 0.
  ExpectBox(Helpers::CalculateCombinedBounds({deep}), {1, 1, 0}, {1, 1, 0});
  Bounds far({6, 1, -3}, {2, 4, 2});
  // The near box covers x 0 to 2 and y 0 to 2, the far one x 5 to 7 and y -1 to 3. Together that
  // is x 0 to 7 and y -1 to 3. Passing one box twice changes nothing, so the result is no average
  // of centres.
  ExpectBox(Helpers::CalculateCombinedBounds({deep, deep, far}), {3.5f, 1, 0}, {3.5f, 2, 0});
  ExpectBox(Helpers::Bounds2D(far), {6, 1, 0}, {1, 2, 0});
}

TEST(HelpersGeometryTest, ContainmentAndOverlapOfBoxes) {
  // Spans x -2 to 2 and y -1 to 1. Its z of 3 with no depth would reject the points below if z
  // were compared.
  Bounds area({0, 0, 3}, {4, 2, 0});
  struct PointCase {
    Vector3 point;
    bool inside;
  };
  // z is dropped on both sides; the faces count as inside.
  const PointCase points[] = {{{0, 0, 9}, true},
                              {{2, 1, 0}, true},
                              {{-2, -1, -4}, true},
                              {{2.01f, 0, 0}, false},
                              {{0, -1.01f, 0}, false}};
  for (const PointCase& c : points)
    EXPECT_EQ(Helpers::PointIsWithinBounds(c.point, area), c.inside) << c.point.x;

  struct PairCase {
    Bounds a, b;
    bool intersect;
  };
  const PairCase pairs[] = {
      {Bounds({0, 0, 0}, {2, 2, 0}), Bounds({1, 1, 0}, {2, 2, 0}), true},
      {Bounds({0, 0, 0}, {2, 2, 0}), Bounds({2, 0, 0}, {2, 2, 0}), true},  // touching
      {Bounds({0, 0, 0}, {2, 2, 0}), Bounds({2.1f, 0, 0}, {2, 2, 0}), false},
      {Bounds({0, 0, 0}, {2, 2, 0}), Bounds({0, 3, 0}, {2, 2, 0}), false},
      {Bounds({0, 0, -50}, {2, 2, 0}), Bounds({0, 0, 50}, {2, 2, 0}), true},  // z ignored
  };
  for (const PairCase& c : pairs) EXPECT_EQ(Helpers::BoundsIntersect2D(c.a, c.b), c.intersect);

  EXPECT_TRUE(Helpers::BoundsIsInsideArea(Bounds({0, 0, 0}, {4, 2, 0}), area));  // faces inclusive
  // The right side is at 1 + 0.5 = 1.5, within 2.
  EXPECT_TRUE(Helpers::BoundsIsInsideArea(Bounds({1, 0, 0}, {1, 1, 0}), area));
  // The right side is at 1.6 + 0.5 = 2.1, just past 2. The centre is still inside, so a test of
  // the centre alone would pass wrongly.
  EXPECT_FALSE(Helpers::BoundsIsInsideArea(Bounds({1.6f, 0, 0}, {1, 1, 0}), area));
}

TEST(HelpersGeometryTest, GeometricMedianAndTransformPoints) {
  engine::Scene scene;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* a = GameObject::Create("A", &parent->transform());
  GameObject* b = GameObject::Create("B", &parent->transform());
  GameObject* c = GameObject::Create("C", &parent->transform());
  // The local positions are chosen so that the box centre differs from the mean: x 0, 4 and 1 give
  // a centre of 2 but a mean of about 1.67.
  a->transform().SetLocalPosition({0, 0, 0});
  b->transform().SetLocalPosition({4, 1, 0});
  c->transform().SetLocalPosition({1, -3, 0});
  std::vector<engine::Transform*> all{&a->transform(), &b->transform(), &c->transform()};
  // Despite its name the helper returns the centre of the points' bounding box: x 0 to 4 and y -3
  // to 1 give (2, -1). The flag selects local positions; without it the parent's x of 10 is added.
  ExpectNear(Helpers::CalculateGeometricMedian(all, true), {2, -1});
  ExpectNear(Helpers::CalculateGeometricMedian(all, false), {12, -1});

  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  // Scale comes first, then rotation, then position: (1, 0) becomes (2, 0), turns to (0, 2) and
  // lands on (10, 2). In the same way (0, 1) goes through (-2, 0) to (8, 0).
  std::vector<Vector2> world = Helpers::TransformPoints(parent->transform(), {{1, 0}, {0, 1}});
  ASSERT_EQ(world.size(), 2u);
  ExpectNear(world[0], {10, 2});
  ExpectNear(world[1], {8, 0});
}

TEST_F(HelpersTest, BoxCornersOfRectanglesSpritesAndOtherThings) {
  GameObject* canvas = engine::RectTransform::Create("Canvas");
  GameObject* panel = engine::RectTransform::Create("Panel", &canvas->transform());
  engine::RectTransform& rect = engine::RectTransform::Ensure(*panel);
  // A 100 x 40 panel centred on (10, 20) covers x -40 to 60 and y 0 to 40.
  rect.SetSizeDelta({100, 40});
  rect.SetLocalPosition({10, 20, 0});
  auto corners = Helpers::BoxCorners(&rect);
  ExpectNear(corners[0], {-40, 0});
  ExpectNear(corners[1], {60, 0});
  ExpectNear(corners[2], {60, 40});
  ExpectNear(corners[3], {-40, 40});
  // The order is top, right, bottom, left, and each edge runs left to right or bottom to top.
  // Unlike GetWorldEdges they do not chain into a loop.
  auto edges = Helpers::BoxEdges(&rect);
  ExpectNear(edges[0][0], {-40, 40});  // top: top-left to top-right
  ExpectNear(edges[0][1], {60, 40});
  ExpectNear(edges[1][0], {60, 0});  // right: bottom-right to top-right
  ExpectNear(edges[1][1], {60, 40});
  ExpectNear(edges[2][0], {-40, 0});  // bottom: bottom-left to bottom-right
  ExpectNear(edges[2][1], {60, 0});
  ExpectNear(edges[3][0], {-40, 0});  // left: bottom-left to top-left
  ExpectNear(edges[3][1], {-40, 40});

  // A 200 x 100 pixel sprite at 100 pixels per unit with its pivot a quarter in from the left.
  GameObject* cup = GameObject::Create("Cup");
  auto* sprite = cup->AddComponent<engine::SpriteRenderer>();
  // At 100 pixels per unit the sprite is 2 x 1 units. Its pivot lies 0.25 * 2 = 0.5 from the left,
  // so with the object at x 1 it covers 0.5 to 2.5. A helper that ignored the pivot would give 0
  // to 2.
  sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(200, 100), engine::Rect(0, 0, 200, 100),
                                           {0.25f, 0.5f}, 100.0f));
  cup->transform().SetPosition({1, 1, 0});
  auto spriteCorners = Helpers::BoxCorners(sprite);
  ExpectNear(spriteCorners[0], {0.5f, 0.5f});
  ExpectNear(spriteCorners[2], {2.5f, 1.5f});
  ExpectNear(Helpers::GetSpritePivotVector(*sprite), {0.25f, 0.5f});
  EXPECT_TRUE(Helpers::BoxIsOnscreen(sprite));
  // Only the left edge pokes into the view; that is enough.
  cup->transform().SetPosition({HALF_W + 0.4f, 0, 0});
  // The left side is at 2.8125 + 0.4 - 0.5 = 2.7125, just inside the view, while the object's own
  // position is already outside.
  EXPECT_TRUE(Helpers::BoxIsOnscreen(sprite));
  cup->transform().SetPosition({HALF_W + 0.6f, 0, 0});
  // Now the left side is at 2.9125, past the edge at 2.8125.
  EXPECT_FALSE(Helpers::BoxIsOnscreen(sprite));

  // A component with no box of its own, such as a camera, gives zero corners instead of an error,
  // and null does the same. Callers cannot tell these from a real box of no size at the origin.
  for (Vector2 p : Helpers::BoxCorners(camera)) ExpectNear(p, {0, 0});
  for (Vector2 p : Helpers::BoxCorners(nullptr)) ExpectNear(p, {0, 0});
}

engine::BoxCollider2D* AddBox(const char* name, Vector3 position, Vector2 size) {
  // The physics world must not be the one to load the project settings: that read reaches the world
  // while it is still being made.
  engine::Physics2D::LoadProjectSettings();
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  return box;
}

TEST_F(HelpersTest, CollidersInsideAndOverlapping) {
  // The table covers x -2 to 2 and y -1 to 1, the cup x 0.5 to 1.5 and y 0 to 1, the rug x 4 to 6.
  // The cup is therefore wholly on the table and the rug well clear of it.
  engine::BoxCollider2D* table = AddBox("Table", {0, 0, 0}, {4, 2});
  engine::BoxCollider2D* cup = AddBox("Cup", {1, 0.5f, 0}, {1, 1});
  engine::BoxCollider2D* rug = AddBox("Rug", {5, 0, 0}, {2, 2});

  EXPECT_TRUE(Helpers::IsInside(table, {0.5f, 0.5f}));
  EXPECT_TRUE(Helpers::IsInside(table, {2, 1}));  // on the outline
  EXPECT_FALSE(Helpers::IsInside(table, {2.1f, 0}));
  // A null collider contains nothing and is not an error.
  EXPECT_FALSE(Helpers::IsInside(nullptr, {0, 0}));
  // One match is enough, and it need not be the first collider in the list.
  EXPECT_TRUE(Helpers::IsInsideAreas({rug, table}, {0, 0}));
  EXPECT_FALSE(Helpers::IsInsideAreas({rug, cup}, {-1, 0}));
  // A disabled collider contains nothing. It is enabled again afterwards because the checks below
  // need the table.
  table->SetEnabled(false);
  EXPECT_FALSE(Helpers::IsInside(table, {0.5f, 0.5f}));
  table->SetEnabled(true);

  EXPECT_TRUE(Helpers::CollidersIntersect2D(*table, *cup));
  EXPECT_FALSE(Helpers::CollidersIntersect2D(*table, *rug));
  // The cup's top and the table's top are both at y 1: a shared side still counts as inside.
  EXPECT_TRUE(Helpers::ColliderIsInsideArea(*cup, *table));
  EXPECT_FALSE(Helpers::ColliderIsInsideArea(*table, *cup));
  // The cup now covers x 1.5 to 2.5, so it still overlaps the table but hangs over its right side
  // at 2.
  cup->transform().SetPosition({2, 0.5f, 0});
  EXPECT_FALSE(Helpers::ColliderIsInsideArea(*cup, *table));

  EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(table, cup));
  Helpers::IgnoreCollision(*table, *cup, true);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(table, cup));
  // The pair has no order: what was set for table and cup is cleared through cup and table.
  Helpers::IgnoreCollision(*cup, *table, false);
  EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(table, cup));
}

TEST_F(HelpersTest, BoxColliderCornersAndRandomPointsInside) {
  engine::BoxCollider2D* tray = AddBox("Tray", {10, 0, 0}, {2, 1});
  tray->SetOffset({0.5f, 0});
  // Collider-local: the offset moves the corners, the transform does not.
  auto corners = Helpers::BoxCorners(tray);
  // The tray's x of 10 is missing here, whereas the sprite corners in the earlier test included
  // their object's position. Callers who need world positions for a collider have to transform
  // these.
  ExpectNear(corners[0], {-0.5f, -0.5f});
  ExpectNear(corners[1], {1.5f, -0.5f});
  ExpectNear(corners[2], {1.5f, 0.5f});
  ExpectNear(corners[3], {-0.5f, 0.5f});

  tray->transform().SetLocalEulerAngles({0, 0, 90});
  // A fixed seed gives the same 200 points on each run, so the spread checks below cannot fail by
  // chance.
  engine::Random::InitState(5);
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 200; i++) {
    // Turned a quarter: the 2 x 1 box stands 1 wide and 2 tall round (10, 0), offset ignored.
    Vector2 p = Helpers::GetRandomPointInsideCollider(*tray);
    EXPECT_LE(std::fabs(p.x - 10), 0.5f + EPS);
    // Had the offset been applied, the quarter turn would have moved the box up by 0.5 and let y
    // reach 1.5.
    EXPECT_LE(std::fabs(p.y), 1.0f + EPS);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // The points have to come within 0.1 of both sides at 9.5 and 10.5, so a helper that kept
  // returning the centre would fail here even though it passes the range checks.
  EXPECT_LT(minX, 9.6f);
  EXPECT_GT(maxX, 10.4f);
}

TEST_F(HelpersTest, SetRectWritesTheFourOffsets) {
  GameObject* canvas = engine::RectTransform::Create("Canvas");
  GameObject* panel = engine::RectTransform::Create("Panel", &canvas->transform());
  engine::RectTransform& rect = engine::RectTransform::Ensure(*panel);
  // Anchors stretched over the parent make the offsets insets from its sides, which is the case
  // where top, right, bottom and left make sense as distances.
  rect.SetAnchors({0, 0}, {1, 1});
  // The arguments are top, right, bottom, left. The maximum offset takes (-right, -top), here
  // (-20, -10), because insets on those sides point inwards; the minimum offset takes (left,
  // bottom) as they are.
  Helpers::SetRect(rect, 10, 20, 30, 40);
  ExpectNear(rect.offsetMax(), {-20, -10});
  ExpectNear(rect.offsetMin(), {40, 30});
  Helpers::SetTop(rect, 5);
  // Only the y of the maximum offset changes; the right inset of 20 is kept.
  ExpectNear(rect.offsetMax(), {-20, -5});
}

// ---- scene graph ----

class Marker : public engine::Behaviour {};

// root
//   A (Object)
//     A1 (Grabbable) [Marker]
//     A2
//   B
//     B1 (Grabbable)
//     B2 (Object) [Marker]
//   C [Marker, inactive]
class HelpersSceneGraphTest : public ::testing::Test {
 protected:
  // Creation order is sibling order, and the search tests depend on it: A with its children comes
  // before B, and B1 before B2.
  void SetUp() override {
    root = GameObject::Create("root");
    a = Child("A", root, "Object");
    a1 = Child("A1", a, "Grabbable");
    a2 = Child("A2", a);
    b = Child("B", root);
    b1 = Child("B1", b, "Grabbable");
    b2 = Child("B2", b, "Object");
    c = Child("C", root);
    a1->AddComponent<Marker>();
    b2->AddComponent<Marker>();
    c->AddComponent<Marker>();
    // The marker on C is there for searches that have to choose between skipping and including
    // inactive objects.
    c->SetActive(false);
  }
  // Without a tag argument the object keeps the one it was created with, so A2, B and C match none
  // of the tags searched for.
  static GameObject* Child(const char* name, GameObject* parent, const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    if (tag) go->SetTag(tag);
    return go;
  }

  // A member, so it is constructed before SetUp creates the first object.
  engine::Scene scene;
  // Borrowed pointers into the scene, assigned in SetUp. A1 is destroyed by one of the tests and
  // must not be used after that.
  GameObject *root, *a, *a1, *a2, *b, *b1, *b2, *c;
};

TEST_F(HelpersSceneGraphTest, TagSearchesRunDepthFirstInSiblingOrder) {
  // A1 comes before B1 because A's whole subtree is searched before B.
  EXPECT_EQ(Helpers::FindChildWithTag(root, "Grabbable"), a1);
  EXPECT_EQ(Helpers::FindChildWithTag(b, "Object"), b2);
  // A2 has no children, so nothing is found; the search does not move on to siblings or parents.
  EXPECT_EQ(Helpers::FindChildWithTag(a2, "Object"), nullptr);
  EXPECT_EQ(Helpers::FindChildrenWithTag(&root->transform(), "Grabbable"),
            (std::vector<engine::Transform*>{&a1->transform(), &b1->transform()}));
  EXPECT_EQ(Helpers::FindChildrenWithTag(&root->transform(), "Object"),
            (std::vector<engine::Transform*>{&a->transform(), &b2->transform()}));

  EXPECT_EQ(Helpers::FindParentWithTag(a1, "Object"), a);
  EXPECT_EQ(Helpers::FindParentWithTag(a, "Object"), nullptr);  // itself does not count
  // B1's ancestors are B and root, neither of them tagged. Its sibling B2 has the tag but is not
  // on the way up.
  EXPECT_EQ(Helpers::FindParentWithTag(b1, "Object"), nullptr);

  EXPECT_TRUE(Helpers::IsAncestor(&a1->transform(), &root->transform()));
  // An object counts as its own ancestor here, whereas FindParentWithTag above leaves out the
  // starting object.
  EXPECT_TRUE(Helpers::IsAncestor(&a1->transform(), &a1->transform()));
  EXPECT_FALSE(Helpers::IsAncestor(&a->transform(), &a1->transform()));
}

TEST_F(HelpersSceneGraphTest, ComponentInChildWithTagStopsAtTheFirstTaggedChild) {
  // A carries the tag but no marker: the search ends there although B2 has both.
  EXPECT_EQ(Helpers::FindComponentInChildWithTag<Marker>(root, "Object"), nullptr);
  // A is untagged for "Grabbable", so its subtree is searched and A1 answers.
  EXPECT_EQ(Helpers::FindComponentInChildWithTag<Marker>(root, "Grabbable"), a1->GetComponent<Marker>());
  // B1 comes first but has another tag, so the search passes over it to B2.
  EXPECT_EQ(Helpers::FindComponentInChildWithTag<Marker>(b, "Object"), b2->GetComponent<Marker>());
}

TEST_F(HelpersSceneGraphTest, ComponentsInChildrenWithTag) {
  // Unlike the single search above, a tagged object without the component, here A, does not end
  // the search. A1 has a marker but the wrong tag, which leaves B2.
  auto objects = Helpers::FindComponentsInChildrenWithTag<Marker>(root, "Object");
  ASSERT_TRUE(objects.has_value());
  EXPECT_EQ(*objects, std::vector<Marker*>{b2->GetComponent<Marker>()});

  c->SetTag("Object");
  // C is now tagged and has a marker but is inactive, so it is left out unless the last argument
  // is true.
  EXPECT_EQ(Helpers::FindComponentsInChildrenWithTag<Marker>(root, "Object")->size(), 1u);
  EXPECT_EQ(Helpers::FindComponentsInChildrenWithTag<Marker>(root, "Object", true)->size(), 2u);

  // Markers exist but none is tagged: an empty list, not nothing.
  auto untagged = Helpers::FindComponentsInChildrenWithTag<Marker>(root, "Shadow");
  ASSERT_TRUE(untagged.has_value());
  EXPECT_TRUE(untagged->empty());
  // A2 has no markers at all below or on it, and this gives no value. Callers have to tell that
  // apart from the empty list above before they dereference.
  EXPECT_FALSE(Helpers::FindComponentsInChildrenWithTag<Marker>(a2, "Object").has_value());

  // Unusable arguments throw, so they are not mistaken for a search that found nothing.
  EXPECT_THROW(Helpers::FindComponentsInChildrenWithTag<Marker>(nullptr, "Object"), std::invalid_argument);
  EXPECT_THROW(Helpers::FindComponentsInChildrenWithTag<Marker>(root, ""), std::invalid_argument);
}

TEST_F(HelpersSceneGraphTest, SiblingsAndParents) {
  // Siblings only, not their children: A has no marker of its own and A1's is not reported. C
  // counts although it is inactive.
  EXPECT_EQ(Helpers::FindComponentsInSiblings<Marker>(b), std::vector<Marker*>{c->GetComponent<Marker>()});
  EXPECT_EQ(Helpers::FindComponentsInSiblings<Marker>(a2), std::vector<Marker*>{a1->GetComponent<Marker>()});
  // The root has no parent and therefore no siblings.
  EXPECT_TRUE(Helpers::FindComponentsInSiblings<Marker>(root).empty());

  Marker* rootMarker = root->AddComponent<Marker>();
  Marker* a1Marker = a1->GetComponent<Marker>();
  // The object's own marker is skipped; the nearest ancestor's answers.
  EXPECT_EQ(Helpers::FindComponentInParent<Marker>(a1), rootMarker);
  EXPECT_EQ(Helpers::FindComponentInParent<Marker>(a2), rootMarker);
  EXPECT_EQ(Helpers::FindComponentInParent<Marker>(root), nullptr);

  // A1 has a marker too, but it is dropped as soon as an ancestor supplies one.
  EXPECT_EQ(Helpers::FindComponentsInParents<Marker>(a1), std::vector<Marker*>{rootMarker});
  // Only its own: kept, since there is nothing else.
  EXPECT_EQ(Helpers::FindComponentsInParents<Marker>(root), std::vector<Marker*>{rootMarker});
  Marker* aMarker = a->AddComponent<Marker>();
  // The nearest ancestor comes first.
  EXPECT_EQ(Helpers::FindComponentsInParents<Marker>(a2), (std::vector<Marker*>{aMarker, rootMarker}));
  (void)a1Marker;
}

// Records its enable callbacks.
class EnableRecorder : public engine::Behaviour {
 public:
  std::vector<std::string> calls;

 protected:
  void OnEnable() override { calls.push_back("enable"); }
  void OnDisable() override { calls.push_back("disable"); }
};

TEST_F(HelpersSceneGraphTest, ToggleEnabledPassesThroughTheOppositeStateAndBack) {
  auto* recorder = b->AddComponent<EnableRecorder>();
  // Forgets what was recorded while the component was attached, so the comparison sees the
  // toggle's callbacks alone.
  recorder->calls.clear();
  // Despite the name the state is the same afterwards. The passage through the opposite state is
  // the point, since it fires both callbacks.
  Helpers::ToggleEnabled(recorder);
  EXPECT_TRUE(recorder->enabled());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"disable", "enable"}));

  recorder->SetEnabled(false);
  recorder->calls.clear();
  Helpers::ToggleEnabled(recorder);
  EXPECT_FALSE(recorder->enabled());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"enable", "disable"}));

  // Null is ignored.
  Helpers::ToggleEnabled(nullptr);
}

TEST_F(HelpersSceneGraphTest, SetLayerRecursivelyAndDestroyContextual) {
  Helpers::SetLayerRecursively(a, "UI");
  const int ui = engine::Layers::NameToLayer("UI");
  EXPECT_EQ(a->layer(), ui);
  EXPECT_EQ(a1->layer(), ui);
  EXPECT_EQ(a2->layer(), ui);
  // B is a sibling of A, so the change has not left A's subtree.
  EXPECT_EQ(b->layer(), 0);
  Helpers::SetLayerRecursively(nullptr, "UI");

  // A weak handle to observe the lifetime: the raw pointer a1 would not show when the object is
  // gone.
  engine::Ref<GameObject> gone(a1);
  // Passing a transform destroys the whole game object, while the marker further down shows that
  // another component is removed alone.
  Helpers::DestroyContextual(&a1->transform());
  // Detached at once, destroyed with the deferred pass.
  EXPECT_EQ(a1->transform().parent(), nullptr);
  // A2 is left. Code that counts or walks the children right after the call no longer meets A1.
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_TRUE(gone.IsValid());
  scene.FlushDestroyed();
  EXPECT_FALSE(gone.IsValid());

  engine::Ref<Marker> marker(b2->GetComponent<Marker>());
  Helpers::DestroyContextual(marker.Get());
  scene.FlushDestroyed();
  EXPECT_FALSE(marker.IsValid());
  // The object B2 survives the loss of its component and keeps its place under B.
  EXPECT_EQ(b2->transform().parent(), &b->transform());
}

// ---- lists, random numbers, arithmetic ----

// Comparable but not hashable, like handles to scene objects.
struct Plain {
  int v;
  // Equality is all this type offers, with neither a hash nor an ordering, so CompareLists has to
  // get by with pairwise comparison for it.
  bool operator==(const Plain&) const = default;
};

TEST(HelpersListTest, CompareListsIsMultisetEquality) {
  using V = std::vector<std::string>;
  struct Case {
    V a, b;
    bool equal;
  };
  // Order does not matter but repeats do: {x, x, y} and {x, y, y} have the same length and the
  // same distinct entries, yet they differ in how often each occurs.
  const Case cases[] = {
      {{}, {}, true},
      {{"x", "y", "z"}, {"z", "x", "y"}, true},
      {{"x", "x", "y"}, {"x", "y", "x"}, true},
      {{"x", "x", "y"}, {"x", "y", "y"}, false},
      {{"x", "y"}, {"x", "y", "y"}, false},
      {{"x"}, {"q"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::CompareLists(c.a, c.b), c.equal) << c.a.size() << c.b.size();
  V some{"x"};
  // A missing list is unequal to a real one, whichever side it is on.
  EXPECT_FALSE(Helpers::CompareLists<std::string>(nullptr, &some));
  EXPECT_FALSE(Helpers::CompareLists<std::string>(&some, nullptr));

  EXPECT_TRUE(Helpers::CompareLists(std::vector<Plain>{{1}, {2}, {1}}, std::vector<Plain>{{1}, {1}, {2}}));
  EXPECT_FALSE(Helpers::CompareLists(std::vector<Plain>{{1}, {1}, {2}}, std::vector<Plain>{{1}, {2}, {2}}));
}

TEST(HelpersListTest, ListsIntersect) {
  std::vector<int> empty, a{1, 2, 3}, b{9, 3}, c{7, 8};
  EXPECT_FALSE(Helpers::ListsIntersect(empty, a));
  EXPECT_FALSE(Helpers::ListsIntersect(a, empty));
  EXPECT_TRUE(Helpers::ListsIntersect(a, b));
  EXPECT_FALSE(Helpers::ListsIntersect(a, c));
  // A null list shares nothing with the other, just like an empty one.
  EXPECT_FALSE(Helpers::ListsIntersect<int>(nullptr, &a));
}

TEST(HelpersRandomTest, ShuffleIsASeededPermutationInPlace) {
  std::set<std::vector<int>> seen;
  for (int seed = 0; seed < 60; seed++) {
    std::vector<int> list{1, 2, 3};
    engine::Random::InitState(seed);
    std::vector<int>& same = Helpers::Shuffle(list);
    // The returned reference is the argument itself: the list is shuffled in place and not copied.
    EXPECT_EQ(&same, &list);
    EXPECT_TRUE(Helpers::CompareLists(list, std::vector<int>{1, 2, 3}));
    std::vector<int> again{1, 2, 3};
    // Going back to the same seed must give the same order, which shows that Shuffle draws from
    // engine::Random alone.
    engine::Random::InitState(seed);
    Helpers::Shuffle(again);
    EXPECT_EQ(again, list);
    seen.insert(list);
  }
  // Three items have 3! = 6 orders. A shuffle that could not reach one of them would leave the set
  // smaller, while 60 seeds give each order ample chances.
  EXPECT_EQ(seen.size(), 6u);  // every order of three turns up
}

TEST(HelpersRandomTest, RandomNumberAvoidsThePreviousResult) {
  engine::Random::InitState(7);
  std::set<int> results;
  // The upper bound is exclusive and the third argument is the value to avoid: from 0, 1 and 2 the
  // 1 is left out.
  for (int i = 0; i < 200; i++) results.insert(Helpers::RandomNumber(0, 3, 1));
  EXPECT_EQ(results, (std::set<int>{0, 2}));

  engine::LogCapture log;
  // The range holds just the value 3, so redrawing until the result differs could go on for ever.
  // The helper returns that value and logs an error, even though the previous value here was 0.
  // The message prints the last possible value, 4 - 1 = 3, hence "3 to 3".
  EXPECT_EQ(Helpers::RandomNumber(3, 4, 0), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Helpers.RandomNumber invalid range 3 to 3 would cause deadlock"));

  std::set<float> signs;
  for (int i = 0; i < 50; i++) signs.insert(Helpers::PosOrNeg(2.0f));
  // Both signs have to turn up in the 50 draws, with the magnitude unchanged.
  EXPECT_EQ(signs, (std::set<float>{-2.0f, 2.0f}));
}

TEST(HelpersArithmeticTest, AnglesMapsAndFuzzyEquality) {
  // The angle of the direction from the first point to the second, in degrees, measured from the
  // positive x axis: (1,1) to (2,2) is the direction (1,1), so 45.
  EXPECT_NEAR(Helpers::AngleBetweenPoints({1, 1}, {2, 2}), 45.0f, EPS);
  EXPECT_NEAR(Helpers::AngleBetweenPoints({0, 0}, {-1, 0}), 180.0f, EPS);
  EXPECT_NEAR(Helpers::AngleBetweenPoints({0, 0}, {0, -3}), -90.0f, EPS);
  // 270 - 360 = -90. Exactly 180 stays positive, so the half turn belongs to the upper end of the
  // range.
  EXPECT_EQ(Helpers::SignedAngle(270.0f), -90.0f);
  EXPECT_EQ(Helpers::SignedAngle(180.0f), 180.0f);
  EXPECT_EQ(Helpers::SignedAngle(30.0f), 30.0f);
  EXPECT_NEAR(Helpers::Map(5, 0, 10, 100, 200), 150.0f, EPS);
  // 15 is 1.5 times the way from 0 to 10, so the result is 100 + 1.5 * 100 = 250.
  EXPECT_NEAR(Helpers::Map(15, 0, 10, 100, 200), 250.0f, EPS);  // not clamped
  // The output range may run downwards: 1 + 0.2 * (-1 - 1) = 0.6.
  EXPECT_NEAR(Helpers::Map(2, 0, 10, 1, -1), 0.6f, EPS);

  struct Case {
    float a, b, threshold;
    bool equal;
  };
  // A positive threshold is an absolute and inclusive limit, so a difference of exactly 0.5 still
  // counts as equal. With 0 the tolerance grows with the values instead: 0.5 is negligible at a
  // million, while 0.0001 is too much at 1.
  const Case cases[] = {
      {1.0f, 1.4f, 0.5f, true},     {1.0f, 1.5f, 0.5f, true},  {1.0f, 1.6f, 0.5f, false},
      {1e6f, 1e6f + 0.5f, 0, true}, {1.0f, 1.0001f, 0, false}, {0.0f, 0.0f, 0, true},
      {0.0f, 1e-30f, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helpers::FuzzyEquals(c.a, c.b, c.threshold), c.equal) << c.a << " " << c.b;
}

// ---- sorting layers and groups ----

TEST_F(HelpersTest, SortingLayerIdIsThePlaceInTheLayerListCachedAtFirstUse) {
  // The result is the index in the list given to SetLayers, counted from the back, and -1 stands
  // for a name that is not in it.
  EXPECT_EQ(Helpers::SortingLayerId("Background"), 0);
  EXPECT_EQ(Helpers::SortingLayerId("Default"), 1);
  EXPECT_EQ(Helpers::SortingLayerId("Foreground"), 2);
  EXPECT_EQ(Helpers::SortingLayerId("Ceiling"), -1);
  // Layers changed later are not seen.
  engine::SortingLayer::SetLayers({"Ceiling", "Default"});
  EXPECT_EQ(Helpers::SortingLayerId("Ceiling"), -1);
  // The cached list even answers for a layer that no longer exists, so code that changes the
  // layers has to drop the cache, as SetUp does.
  EXPECT_EQ(Helpers::SortingLayerId("Foreground"), 2);
}

TEST_F(HelpersTest, SortOrderSetters) {
  GameObject* go = GameObject::Create("Plate");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // The setters are given the engine's id from NameToID here, not the list position that
  // SortingLayerId returns.
  const int foreground = engine::SortingLayer::NameToID("Foreground");
  Helpers::SetRendererSortOrder(renderer, 7);
  EXPECT_EQ(renderer->sortingOrder(), 7);
  Helpers::SetRendererSortOrder(renderer, 3, foreground);
  EXPECT_EQ(renderer->sortingOrder(), 3);
  EXPECT_EQ(renderer->sortingLayerName(), "Foreground");

  auto* group = go->AddComponent<engine::SortingGroup>();
  Helpers::SetSortingGroupSortOrder(group, 4);
  EXPECT_EQ(group->sortingOrder(), 4);
  Helpers::SetSortingGroupSortOrder(group, -2, foreground);
  EXPECT_EQ(group->sortingOrder(), -2);
  EXPECT_EQ(group->sortingLayerName(), "Foreground");
  // Both setters ignore null, so callers need not check whether the component exists.
  Helpers::SetRendererSortOrder(nullptr, 1);
  Helpers::SetSortingGroupSortOrder(nullptr, 1, foreground);
}

engine::SortingGroup* AddGroup(GameObject* go, const char* layer) {
  auto* g = go->AddComponent<engine::SortingGroup>();
  g->SetSortingLayerName(layer);
  return g;
}

TEST_F(HelpersTest, PriorityGroupIsTheFrontmostLayerAbove) {
  GameObject* room = GameObject::Create("Room");
  GameObject* shelf = GameObject::Create("Shelf", &room->transform());
  GameObject* cup = GameObject::Create("Cup", &shelf->transform());
  // No group anywhere on the way up gives null.
  EXPECT_EQ(Helpers::GetPrioritySortingGroup(cup, false), nullptr);

  auto* roomGroup = AddGroup(room, "Default");
  auto* shelfGroup = AddGroup(shelf, "Default");
  // A tie: the first found, nearest first, wins.
  EXPECT_EQ(Helpers::GetPrioritySortingGroup(cup, false), shelfGroup);
  roomGroup->SetSortingLayerName("Foreground");
  // Foreground comes later in the layer list than Default, so the room's group wins although the
  // shelf's is nearer.
  EXPECT_EQ(Helpers::GetPrioritySortingGroup(cup, false), roomGroup);

  auto* cupGroup = AddGroup(cup, "Foreground");
  // The cup and the room are now both on Foreground, and the nearer one wins the tie.
  EXPECT_EQ(Helpers::GetPrioritySortingGroup(cup, false), cupGroup);
  // With true the cup's own group is left out, and the room on Foreground beats the shelf on
  // Default.
  EXPECT_EQ(Helpers::GetPrioritySortingGroup(cup, true), roomGroup);
}

TEST_F(HelpersTest, RelativeSortingGroups) {
  //  Level
  //    Shelf [S]            Box [X] (B2)
  //      Cup (A1)             Tray [T]
  //                             Spoon (A2)
  //    Crate                  Plain (B3)
  //  Other [O]
  //    Sock (A4)
  GameObject* level = GameObject::Create("Level");
  GameObject* shelf = GameObject::Create("Shelf", &level->transform());
  GameObject* cup = GameObject::Create("Cup", &shelf->transform());
  GameObject* box = GameObject::Create("Box", &level->transform());
  GameObject* tray = GameObject::Create("Tray", &box->transform());
  GameObject* spoon = GameObject::Create("Spoon", &tray->transform());
  GameObject* plain = GameObject::Create("Plain", &box->transform());
  GameObject* crate = GameObject::Create("Crate", &level->transform());
  GameObject* other = GameObject::Create("Other");
  GameObject* sock = GameObject::Create("Sock", &other->transform());
  auto* s = AddGroup(shelf, "Default");
  auto* x = AddGroup(box, "Default");
  auto* t = AddGroup(tray, "Default");
  auto* o = AddGroup(other, "Default");

  struct Case {
    GameObject *a, *b;
    engine::SortingGroup *groupA, *groupB;
  };
  // Level and Crate have no group above them or on them, which makes the one-sided cases possible.
  // Spoon has both T and X above it, so it shows whether the outermost or the nearest group is
  // taken.
  const Case cases[] = {
      // Only one side has a group above it: returned at once.
      {cup, crate, s, nullptr},
      {crate, cup, nullptr, s},
      // Different branches: each side's outermost group below the common ancestor.
      {cup, spoon, s, x},
      // The common ancestor's own group is the outermost on both sides.
      {spoon, plain, x, x},
      // B is A's ancestor: B's own group is not A's.
      {spoon, box, t, x},
      // No common ancestor: the outermost group of each hierarchy.
      {spoon, sock, x, o},
  };
  for (const Case& c : cases) {
    auto groups = Helpers::GetRelativeSortingGroups(&c.a->transform(), &c.b->transform());
    // Both keys are present even when a side has no group; that side holds null. ASSERT stops the
    // test before a lookup can throw.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("A"), c.groupA) << c.a->GetName() << " / " << c.b->GetName();
    EXPECT_EQ(groups.at("B"), c.groupB) << c.a->GetName() << " / " << c.b->GetName();
  }
}

TEST(HelpersSortingTest, SharedTransformsKeepFirstOrderWithoutRepeats) {
  engine::Scene scene;
  engine::Transform* p = &GameObject::Create("P")->transform();
  engine::Transform* q = &GameObject::Create("Q")->transform();
  engine::Transform* r = &GameObject::Create("R")->transform();
  engine::Transform* u = &GameObject::Create("U")->transform();
  using L = std::vector<engine::Transform*>;
  // The order comes from the first list, and the second P is dropped. A null first argument
  // excludes nothing.
  EXPECT_EQ(Helpers::GetSharedTransformsExcluding(nullptr, L{r, p, q, p}, L{p, q, r}), (L{r, p, q}));
  // P is shared but excluded, and R is not in the second list, so Q is left.
  EXPECT_EQ(Helpers::GetSharedTransformsExcluding(p, L{r, p, q, p}, L{p, q}), (L{q}));
  // U is not shared anyway, so excluding it makes no difference.
  EXPECT_EQ(Helpers::GetSharedTransformsExcluding(u, L{r, p}, L{p, u}), (L{p}));
}

// ---- other ----

TEST(HelpersOtherTest, HexToColor) {
  struct Case {
    const char* text;
    engine::Color expected;
  };
  // In the short forms each digit is doubled: 8 becomes hex 88, which is 136 of 255 or about
  // 0.533, not 8 / 15 of some other scale.
  const float c88 = 0x88 / 255.0f;
  // Three and six digits give full opacity, four and eight carry their own alpha. Names are read
  // without regard to case. Text that cannot be read, including hex digits without the leading #,
  // gives transparent black rather than an error.
  const Case cases[] = {
      {"#ff0000", {1, 0, 0, 1}},
      {"#00FF0080", {0, 1, 0, 0x80 / 255.0f}},
      {"#f80", {1, c88, 0, 1}},
      {"#F808", {1, c88, 0, c88}},
      {"red", {1, 0, 0, 1}},
      {"Navy", {0, 0, 0x80 / 255.0f, 1}},
      {"not a colour", {0, 0, 0, 0}},
      {"#12345", {0, 0, 0, 0}},
      {"#ggg", {0, 0, 0, 0}},
      {"ff0000", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::Color got = Helpers::HexToColor(c.text);
    EXPECT_NEAR(got.r, c.expected.r, EPS) << c.text;
    EXPECT_NEAR(got.g, c.expected.g, EPS) << c.text;
    EXPECT_NEAR(got.b, c.expected.b, EPS) << c.text;
    EXPECT_NEAR(got.a, c.expected.a, EPS) << c.text;
  }
}

DateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t ticks = 0) {
  // Dereferenced without a check, so callers have to pass a date that exists. A tick is a
  // ten-millionth of a second, as the case with the fraction .1234567 shows.
  return *DateParser::MakeDate(y, mo, d, h, mi, s, ticks);
}

TEST(HelpersOtherTest, DateStringToDateTime) {
  struct Case {
    const char* text;
    const char* format;
    DateTime expected;
  };
  // The smallest date stands for failure; callers compare against it, as nothing is thrown.
  const DateTime none = DateParser::MinDate();
  // The stages run in order: the exact format, then a free read, then the cultures. This decides
  // ambiguous text: 01/02/2024 is read month first as 2 January by the free read, while 13/02/2024
  // has no month 13 and falls through to the day-first cultures. Two-digit years land in different
  // centuries, 24 in 2024 but 30 in 1930. An offset is subtracted to reach UTC, so 13:45:10+02:00
  // becomes 11:45:10.
  const Case cases[] = {
      // Exact formats.
      {"2024-01-31", "yyyy-MM-dd", Date(2024, 1, 31)},
      {"2024-01-31 13:45:10", "yyyy-MM-dd HH:mm:ss", Date(2024, 1, 31, 13, 45, 10)},
      {"31/01/2024", "dd/MM/yyyy", Date(2024, 1, 31)},
      {"24-01-31", "yy-MM-dd", Date(2024, 1, 31)},
      {"30-01-31", "yy-MM-dd", Date(1930, 1, 31)},
      {"07:05 PM 3/9/2024", "hh:mm tt d/M/yyyy", Date(2024, 9, 3, 19, 5)},
      {"Wednesday, 31 January 2024", "D", Date(2024, 1, 31)},
      {"2024-01-31T13:45:10.1234567Z", "o", Date(2024, 1, 31, 13, 45, 10, 1234567)},
      // The exact format fails; a free read of ISO-8601 (offsets carried to UTC) or invariant dates.
      {"2024-01-31T13:45:10+02:00", "yyyy-MM-dd", Date(2024, 1, 31, 11, 45, 10)},
      {" 2024-01-31 ", "yyyy-MM-dd", Date(2024, 1, 31)},
      {"01/02/2024", "yyyy-MM-dd", Date(2024, 1, 2)},
      {"31 Jan 2024 5 PM", "", Date(2024, 1, 31, 17)},
      // Only day-first cultures read these: the vote of the cultures decides.
      {"13/02/2024", "x", Date(2024, 2, 13)},
      {"31.01.2024 08:30", "", Date(2024, 1, 31, 8, 30)},
      // Nothing reads them.
      {"not a date", "yyyy-MM-dd", none},
      {"2024-02-30", "yyyy-MM-dd", none},
      {"Thursday, 31 January 2024", "D", none},  // the 31st was a Wednesday
      {"", "yyyy-MM-dd", none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helpers::DateStringToDateTime(c.text, c.format), c.expected)
        << "'" << c.text << "' / " << c.format;
  }
}

std::vector<std::string> Pieces(const std::string& text, int chunkSize) {
  std::vector<std::string> out;
  // Each piece is copied into a string of its own, so the result does not depend on the lifetime
  // of the view.
  for (std::string piece : Helpers::Split(text, chunkSize)) out.push_back(piece);
  return out;
}

TEST(HelpersOtherTest, SplitYieldsWholeChunksOnly) {
  // Checked at compile time; the call inside decltype is never run.
  static_assert(std::ranges::view<decltype(Helpers::Split("", 1))>);
  // The remainder "gh" is shorter than a chunk and is dropped, so joining the pieces does not
  // always give back the text.
  EXPECT_EQ(Pieces("abcdefgh", 3), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(Pieces("abcdef", 2), (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_TRUE(Pieces("ab", 3).empty());
  // A chunk size of zero or less gives no pieces, where a plain loop advancing by that size would
  // never end.
  EXPECT_TRUE(Pieces("abc", 0).empty());
  EXPECT_TRUE(Pieces("abc", -2).empty());
}

TEST(HelpersOtherTest, LocalizedStringIsTheKeyAtOnce) {
  engine::Task<std::string> task = Helpers::GetLocalizedString("Menu", "play_button");
  // The task is finished on return, so no frame or scheduler has to run. ASSERT keeps the next
  // line from reading an unfinished result.
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), "play_button");
}

TEST(HelpersOtherTest, DebugColorWrapsTheTextInMarkup) {
  engine::LogCapture log;
  DebugColor::LogYellow("a");
  DebugColor::LogRed("b");
  DebugColor::LogBlue("c");
  DebugColor::LogGreen("d");
  DebugColor::LogGray("e");
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(log.lines().size(), 5u);
  EXPECT_EQ(log.lines()[0].text, "<color=yellow>a</color>");
  EXPECT_EQ(log.lines()[1].text, "<color=#ff0000>b</color>");
  EXPECT_EQ(log.lines()[2].text, "<color=#0000FF>c</color>");
  EXPECT_EQ(log.lines()[3].text, "<color=#008000>d</color>");
  EXPECT_EQ(log.lines()[4].text, "<color=#808080>e</color>");
}

// An interface that targets implement, as the draggable groups' delegates do.
class ITestDelegate {
 public:
  virtual ~ITestDelegate() = default;
  virtual bool Permit() const = 0;
};
// Inherits a component base and an unrelated interface, so a reference that stores a scene object
// has to find the interface by a cast at run time.
class PermitAll : public engine::Behaviour, public ITestDelegate {
 public:
  bool Permit() const override { return true; }
};

TEST(IRefTest, ResolvesToTheImplementingComponentBeforeSaving) {
  engine::Scene scene;
  GameObject* holder = GameObject::Create("Holder");
  // Added before the delegate on purpose: resolving has to pass over a component that does not
  // implement the interface.
  holder->AddComponent<Marker>();
  PermitAll* permit = holder->AddComponent<PermitAll>();

  IRef<ITestDelegate> ref;
  EXPECT_FALSE(ref);
  ref.target.Reset(holder);
  // True only says that a target is set, not that it implements the interface, so callers still
  // have to check I() for null.
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.I(), nullptr);  // the scene object itself is no delegate
  // Saving swaps the object for its first component that is one.
  engine::JsonWriter writer;
  // Writing the reference changes its target, so saving has a side effect on the object being
  // saved.
  writer.Write(ref);
  EXPECT_EQ(ref.target.Get(), permit);
  // The cast selects the interface part of the component, whose address need not be the same as
  // that of the component base.
  EXPECT_EQ(ref.I(), static_cast<ITestDelegate*>(permit));

  // A component that is no delegate is left as it is; an object without one is cleared.
  Marker* marker = holder->GetComponent<Marker>();
  ref.target.Reset(marker);
  // Performs the same swap as saving, but without a writer.
  ref.OnValidate();
  EXPECT_EQ(ref.target.Get(), marker);
  EXPECT_EQ(ref.I(), nullptr);
  GameObject* bare = GameObject::Create("Bare");
  ref.target.Reset(bare);
  ref.OnValidate();
  // The object has no component that implements the interface, so the target is emptied. The
  // marker above was kept because it was itself a component and not an object to search.
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace neatly
