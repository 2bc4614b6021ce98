/*
 * Checks how anchors, pivot, size and position resolve to a rectangle on screen, and that authored
 * values survive screen changes. Layout values are in canvas units and screenRect is in pixels
 * with y up, so the two agree only where the scale factor is 1. Tests that change the screen call
 * UpdateCanvases before reading rectangles; those that edit a transform, its parent or its pivot
 * read the result at once, which also exercises the remembered rectangles.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// The tolerance is a hundredth of a pixel per component, and the label tells which case and screen
// size failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, LayoutTableAtTwoScreenSizes) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    // Either a size and position, or (when useOffsets) the two offsets.
    Vector2 sizeDelta, anchoredPosition;
    bool useOffsets;
    Vector2 offsetMin, offsetMax;
    Rect half;  // on 540 x 960: the reference layout at half scale
    Rect tall;  // on 1080 x 2340: canvas as wide as the reference, taller
  };
  // The top strip, traced: its width is 1080 - 20 = 1060 units and its top edge lies 5 below the
  // canvas top. At 540 x 960 the bottom is (1920 - 5 - 100) / 2 = 907.5 pixels; at 1080 x 2340 the
  // factor is 1 and it is 2340 - 105 = 2235.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       false,
       {},
       {},
       {220, 455, 100, 50},
       {440, 1120, 200, 100}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       {10, 20},
       false,
       {},
       {},
       {5, 10, 50, 25},
       {10, 20, 100, 50}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {100, 50},
       {-10, -20},
       false,
       {},
       {},
       {485, 925, 50, 25},
       {970, 2270, 100, 50}},
      {"stretched with offsets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {},
       {},
       true,
       {10, 20},
       {-30, -40},
       {5, 10, 520, 930},
       {10, 20, 1040, 2280}},
      {"top strip",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {-20, 100},
       {0, -5},
       false,
       {},
       {},
       {5, 907.5f, 530, 50},
       {10, 2235, 1060, 100}},
  };
  for (const Case& c : cases) {
    GameObject* go = RectTransform::Create(c.name, &canvasObject->transform());
    RectTransform& rt = RT(go);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    // The pivot goes in before the offsets because changing it later moves the rectangle, and the
    // offsets would no longer read back as authored.
    rt.SetPivot(c.pivot);
    if (c.useOffsets) {
      rt.SetOffsetMin(c.offsetMin);
      rt.SetOffsetMax(c.offsetMax);
    } else {
      rt.SetSizeDelta(c.sizeDelta);
      rt.SetAnchoredPosition(c.anchoredPosition);
    }
    SetScreen(540, 960);
    UISystem::Instance().UpdateCanvases();
    ExpectRect(rt.screenRect(), c.half, std::string(c.name) + " at 540x960");
    SetScreen(1080, 2340);
    UISystem::Instance().UpdateCanvases();
    ExpectRect(rt.screenRect(), c.tall, std::string(c.name) + " at 1080x2340");
    // Authored values read back unchanged whatever the screen did.
    if (c.useOffsets) {
      EXPECT_TRUE(rt.offsetMin() == c.offsetMin) << c.name;
      EXPECT_TRUE(rt.offsetMax() == c.offsetMax) << c.name;
    } else {
      EXPECT_TRUE(rt.sizeDelta() == c.sizeDelta) << c.name;
      EXPECT_TRUE(rt.anchoredPosition() == c.anchoredPosition) << c.name;
    }
    // Back to the reference screen, so the next case is also authored at factor 1.
    SetScreen(1080, 1920);
    UISystem::Instance().UpdateCanvases();
  }
}

TEST_F(RectTransformTest, OffsetsAreAnotherViewOfSizeAndPosition) {
  RectTransform& rt = RT(RectTransform::Create("R", &canvasObject->transform()));
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetPivot({0.25f, 0.75f});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. On the 1080 x
  // 1920 canvas that leaves the 1040 x 1860 checked below.
  EXPECT_TRUE(rt.sizeDelta() == Vector2(-40, -60));
  // The pivot sits a quarter across and three quarters up the inset box.
  EXPECT_NEAR(rt.anchoredPosition().x, 10 + 0.25f * -40, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 20 + 0.75f * -60, 1e-3f);
  EXPECT_TRUE(rt.size() == Vector2(1040, 1860));
  Rect local = rt.rect();
  // The local rectangle is measured from the pivot, so its lower-left corner is at (-260, -1395).
  EXPECT_NEAR(local.x, -0.25f * 1040, 1e-3f);
  EXPECT_NEAR(local.y, -0.75f * 1860, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
  GameObject* parent = Panel("Parent", nullptr, {0, 0}, {400, 200});
  GameObject* corner = Panel("Corner", &parent->transform(), {-5, -5}, {20, 20}, {1, 1});
  RT(corner).SetPivot({1, 1});
  RectTransform& fill = RT(RectTransform::Create("Fill", &parent->transform()));
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-10, -10});

  // No canvas update follows; the children must show the new parent size on the next read.
  RT(parent).SetSizeDelta({600, 300});
  EXPECT_TRUE(RT(corner).anchoredPosition() == Vector2(-5, -5));
  // The parent now reaches 300 right of and 150 above the screen centre. The corner's own
  // top-right pivot sits 5 inside that, and its 20 size puts the lower-left corner 25 inside.
  ExpectRect(RT(corner).screenRect(), {540 + 300 - 25, 960 + 150 - 25, 20, 20}, "corner follows");
  EXPECT_TRUE(fill.size() == Vector2(590, 290));

  // The pivot of the parent moves its rectangle; the children go with it.
  RT(parent).SetPivot({0, 0});
  // With its pivot at the lower left, the parent extends 600 right and 300 up from the centre
  // instead of half that each way.
  ExpectRect(RT(corner).screenRect(), {540 + 600 - 25, 960 + 300 - 25, 20, 20}, "after pivot change");
  ExpectRect(fill.screenRect(), {545, 965, 590, 290}, "fill after pivot change");

  // Screen rectangles are remembered between calls; moving an ancestor or the own pivot still shows.
  parent->transform().SetLocalPosition(parent->transform().localPosition() + Vector3(10, 20, 0));
  ExpectRect(fill.screenRect(), {555, 985, 590, 290}, "fill after the parent moved");
  fill.SetPivot({0, 0});
  // One changed axis is enough here: the check is that the rectangle remembered from the previous
  // read is not returned again.
  EXPECT_TRUE(fill.screenRect().x != 555.0f || fill.screenRect().y != 985.0f);
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyIsSeenAsAnAnchoredPosition) {
  RectTransform& rt = RT(Panel("P", nullptr, {0, 0}, {100, 100}, {0, 1}));
  // A tween moves the local position; anchored position follows, and survives a screen change.
  rt.SetLocalPosition(rt.localPosition() + Vector3(30, -40, 0));
  EXPECT_TRUE(rt.anchoredPosition() == Vector2(30, -40));
  SetScreen(1080, 2340);
  UISystem::Instance().UpdateCanvases();
  EXPECT_TRUE(rt.anchoredPosition() == Vector2(30, -40));
  // The top-left anchor rises from 1920 to 2340 with the screen. The pivot stays 30 right of it
  // and 40 below, and half the 100 size leads to the lower-left corner at (-20, 2250).
  ExpectRect(rt.screenRect(), {-20, 2340 - 40 - 50, 100, 100}, "after resize");
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  GameObject* a = Panel("A", nullptr, {-200, 0}, {300, 300});
  GameObject* b = Panel("B", nullptr, {200, 0}, {300, 300});
  GameObject* child = Panel("Child", &a->transform(), {10, 10}, {50, 50});
  Rect before = RT(child).screenRect();
  RT(child).SetParent(&b->transform());
  ExpectRect(RT(child).screenRect(), before, "same place on screen");
  // The child was at -200 + 10 = -190 from the screen centre; measured from B at 200, that is
  // -390.
  EXPECT_TRUE(RT(child).anchoredPosition() == Vector2(-390, 10));
  // From now on it follows its new parent.
  RT(b).SetAnchoredPosition({250, 0});
  EXPECT_TRUE(RT(child).anchoredPosition() == Vector2(-390, 10));
  EXPECT_NEAR(RT(child).screenRect().x, before.x + 50, 1e-3f);
}

TEST_F(RectTransformTest, RotatedRectangleContainsPointsByItsOwnShape) {
  RectTransform& rt = RT(Panel("R", nullptr, {0, 0}, {200, 20}));
  // A quarter turn makes the 200 x 20 strip 20 wide and 200 high on screen, so the two points
  // below would swap results if the rotation were ignored.
  rt.SetRotationZ(90);
  Vector2 centre{540, 960};
  EXPECT_TRUE(rt.ContainsScreenPoint(centre + Vector2(0, 90)));
  EXPECT_FALSE(rt.ContainsScreenPoint(centre + Vector2(90, 0)));
  auto corners = rt.GetWorldCorners();
  // Bottom-left of the local rectangle turns to the lower right on screen.
  EXPECT_NEAR(corners[0].x, 550, 1e-3f);
  // Local (-100, -10) turns counter-clockwise into (10, -100), which added to the centre gives
  // (550, 860).
  EXPECT_NEAR(corners[0].y, 860, 1e-3f);
  Vector2 local;
  // Asserted rather than expected, since local is only worth comparing after a successful
  // conversion. Undoing the turn takes 50 up on screen to 50 along the strip's local x.
  ASSERT_TRUE(rt.ScreenPointToLocalPoint(centre + Vector2(0, 50), local));
  EXPECT_TRUE(local == Vector2(50, 0));
}

}  // namespace
