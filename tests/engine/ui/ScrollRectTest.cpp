#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// A 600 x 800 viewport at the screen centre over a 2000-tall list pinned at its top.
class ScrollRectTest : public UIFixture {
 protected:
  ScrollRectTest() {
    GameObject* view = Panel("List", nullptr, {0, 0}, {600, 800});
    GameObject* contentObject = RectTransform::Create("Content", &view->transform());
    content = &RT(contentObject);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({600, 2000});
    content->SetAnchoredPosition({0, 0});
    item = Panel("Item", &contentObject->transform(), {0, -100}, {400, 100}, {0.5f, 1});
    item->AddComponent<Button>()->onClick.AddListener([this] { clicks++; });
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
  }
  float Y() const { return content->anchoredPosition().y; }
  // Press at y, move 12 pixels (past the drag threshold, where the drag begins), then along the steps.
  void Drag(float y, std::initializer_list<float> steps) {
    Press({540, y});
    Hold({540, y + (*steps.begin() > y ? 12.0f : -12.0f)});
    for (float s : steps) Hold({540, s});
  }

  RectTransform* content;
  GameObject* item;
  ScrollRect* scroll;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointerAndNeverClicksWhatItStartedOn) {
  Vector2 itemCentre = RT(item).screenRect().center();
  Press(itemCentre);
  Hold(itemCentre + Vector2(0, 12));
  Hold(itemCentre + Vector2(0, 62));
  EXPECT_NEAR(Y(), 50, 1e-3f);
  EXPECT_TRUE(scroll->dragging());
  Release(itemCentre + Vector2(0, 62));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());

  // A tap on the item (no drag) still clicks it.
  scroll->StopMovement();
  Vector2 now = RT(item).screenRect().center();
  Press(now);
  Release(now);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, InertiaGlidesAfterReleaseAndDecays) {
  Drag(600, {630, 660, 690, 720, 750, 780, 810, 840, 870, 900});
  Release({540, 900});
  float atRelease = Y();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 1000.0f);
  Idle(60);
  EXPECT_GT(Y(), atRelease + 300.0f);
  // After one second the speed is down to the deceleration rate (0.135) of what it was.
  EXPECT_NEAR(scroll->velocity().y / v0, 0.135f, 0.02f);
  Idle(600);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  float rest = Y();
  Idle(10);
  EXPECT_EQ(Y(), rest);
  EXPECT_LE(rest, 1200.0f);
}

TEST_F(ScrollRectTest, ElasticPullPastTheEdgeGivesLessAndSpringsBack) {
  Drag(900, {700, 600});
  // 288 pixels of pull (from where the drag began) move the content by the rubber band amount only.
  float rubber = (1.0f - 1.0f / (288.0f * 0.55f / 800.0f + 1.0f)) * 800.0f;
  EXPECT_NEAR(Y(), -rubber, 0.01f);
  Release({540, 600});
  Idle(60);
  EXPECT_NEAR(Y(), 0.0f, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedStopsAtBothEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(900, {700, 600});
  EXPECT_EQ(Y(), 0.0f);
  Release({540, 600});
  // Gliding into the bottom of the list stops exactly there.
  content->SetAnchoredPosition({0, 1100});
  scroll->SetVelocity({0, 3000});
  Idle(30);
  EXPECT_NEAR(Y(), 1200.0f, 1e-3f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 600.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ViewportClipsDrawingAndThePointer) {
  ASSERT_TRUE(RT(item).gameObject().GetComponentInParent<RectMask2D>());
  // Scroll so the item straddles the viewport's top edge.
  content->SetAnchoredPosition({0, 80});
  Rect itemRect = RT(item).screenRect();
  float viewTop = 960 + 400;
  ASSERT_GT(itemRect.yMax(), viewTop);
  ASSERT_LT(itemRect.yMin(), viewTop);
  EXPECT_EQ(EventSystem::Instance().RaycastTop({540, viewTop - 5}), item);
  EXPECT_NE(EventSystem::Instance().RaycastTop({540, viewTop + 5}), item);

  DrawList list = Draw();
  bool found = false;
  for (const DrawCommand& c : list.commands()) {
    if (std::fabs(c.quad[0].position.x - itemRect.x) > 0.01f) continue;
    found = true;
    ASSERT_TRUE(c.clip);
    // The viewport in draw-list pixels (origin top-left).
    EXPECT_NEAR(c.clipRect.x, 240, 1e-3f);
    EXPECT_NEAR(c.clipRect.y, 560, 1e-3f);
    EXPECT_NEAR(c.clipRect.width, 600, 1e-3f);
    EXPECT_NEAR(c.clipRect.height, 800, 1e-3f);
  }
  EXPECT_TRUE(found);
  // Scrolled entirely out of view, it is not drawn at all.
  content->SetAnchoredPosition({0, 1000});
  DrawList after = Draw();
  for (const DrawCommand& c : after.commands())
    EXPECT_GT(std::fabs(c.quad[0].position.x - itemRect.x), 0.01f);
}

}  // namespace
