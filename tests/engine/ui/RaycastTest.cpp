#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Lets hits through only outside a hole, like a tutorial overlay that spotlights one button.
class HoleFilter : public Behaviour, public IRaycastFilter {
 public:
  Rect hole;
  bool IsRaycastLocationValid(Vector2 p) const override { return !hole.Contains(p); }
};

class RaycastTest : public UIFixture {
 protected:
  std::vector<std::string> Names(Vector2 at) {
    std::vector<std::string> out;
    for (const RaycastResult& r : EventSystem::Instance().RaycastAll(at))
      out.push_back(r.gameObject->GetName());
    return out;
  }
  GameObject* SecondCanvas(int order) {
    GameObject* go = RectTransform::Create("Popup");
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    go->AddComponent<CanvasScaler>();
    UISystem::Instance().UpdateCanvases();
    return go;
  }
  using Names_t = std::vector<std::string>;
  const Vector2 centre{540, 960};
};

TEST_F(RaycastTest, TopmostFirstByCanvasOrderThenHierarchy) {
  GameObject* back = Panel("Back", nullptr, {0, 0}, {500, 500});
  Panel("BackChild", &back->transform(), {0, 0}, {100, 100});
  Panel("Front", nullptr, {0, 0}, {300, 300});
  GameObject* popup = SecondCanvas(5);
  Panel("PopupPanel", &popup->transform(), {0, 0}, {200, 200});
  EXPECT_EQ(Names(centre), (Names_t{"PopupPanel", "Front", "BackChild", "Back"}));
  EXPECT_EQ(Names(centre + Vector2(120, 0)), (Names_t{"Front", "Back"}));

  // Lowering the popup canvas puts it under the first one.
  popup->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(Names(centre), (Names_t{"Front", "BackChild", "Back", "PopupPanel"}));
  // A nested canvas that overrides the sorting leaves its parent's layer.
  GameObject* nested = Panel("Nested", &back->transform(), {0, 0}, {50, 50});
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  nestedCanvas->SetOverrideSorting(true);
  nestedCanvas->SetSortingOrder(9);
  EXPECT_EQ(Names(centre).front(), "Nested");
  EXPECT_EQ(EventSystem::Instance().RaycastAll(centre).front().sortingOrder, 9);
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
  GameObject* base = Panel("Base", nullptr, {0, 0}, {500, 500});
  GameObject* deco = Panel("Decoration", nullptr, {0, 0}, {500, 500});
  GameObject* hidden = Panel("Hidden", nullptr, {0, 0}, {500, 500});
  GameObject* off = Panel("Disabled", nullptr, {0, 0}, {500, 500});
  GameObject* round = Panel("Round", nullptr, {0, 0}, {500, 500});
  deco->GetComponent<Image>()->SetRaycastTarget(false);
  hidden->SetActive(false);
  off->GetComponent<Image>()->SetEnabled(false);
  // Only the inner circle of the square counts.
  round->GetComponent<Image>()->SetRaycastFilter(
      [](Vector2 p) { return (p - Vector2(540, 960)).magnitude() < 200; });
  EXPECT_EQ(Names(centre), (Names_t{"Round", "Base"}));
  EXPECT_EQ(Names(centre + Vector2(230, 230)), (Names_t{"Base"}));
  EXPECT_TRUE(Names({10, 10}).empty());
  // A fully transparent image still catches the pointer.
  base->GetComponent<Image>()->SetColor(Color::clear());
  EXPECT_EQ(Names(centre + Vector2(230, 230)), (Names_t{"Base"}));
}

TEST_F(RaycastTest, FilterComponentOpensAHoleForEverythingBelowIt) {
  GameObject* button = Panel("Button", nullptr, {0, 0}, {200, 100});
  GameObject* blocker = Panel("Blocker", nullptr, {0, 0}, {1080, 1920});
  auto* filter = blocker->AddComponent<HoleFilter>();
  filter->hole = RT(button).screenRect();
  Rect hole = filter->hole;
  EXPECT_EQ(Names({hole.x + 1, hole.y + 1}), (Names_t{"Button"}));
  EXPECT_EQ(Names({hole.x - 1, hole.y + 1}), (Names_t{"Blocker"}));
  filter->SetEnabled(false);
  EXPECT_EQ(Names({hole.x + 1, hole.y + 1}).front(), "Blocker");
}

TEST_F(RaycastTest, HitsFollowHierarchyChangesWithinAFrame) {
  // A plain group without UI components of its own, and panels below it.
  GameObject* group = RectTransform::Create("Group", &canvasObject->transform());
  Panel("Inner", &group->transform(), {0, 0}, {300, 300});
  GameObject* top = Panel("Top", nullptr, {0, 0}, {200, 200});
  EXPECT_EQ(Names(centre), (Names_t{"Top", "Inner"}));
  group->SetActive(false);
  EXPECT_EQ(Names(centre), (Names_t{"Top"}));
  group->SetActive(true);
  top->transform().SetSiblingIndex(0);
  EXPECT_EQ(Names(centre), (Names_t{"Inner", "Top"}));
  top->transform().SetParent(&group->transform(), false);
  EXPECT_EQ(Names(centre), (Names_t{"Top", "Inner"}));
  // A filter added at run time takes effect at once, and its removal too.
  auto* filter = group->AddComponent<HoleFilter>();
  filter->hole = Rect{0, 0, 1080, 1920};
  EXPECT_TRUE(Names(centre).empty());
  Destroy(filter);
  EXPECT_EQ(Names(centre), (Names_t{"Top", "Inner"}));
  Destroy(top);
  EXPECT_EQ(Names(centre), (Names_t{"Inner"}));
}

TEST_F(RaycastTest, PointerOverUIFollowsTheLastFrame) {
  GameObject* bar = Panel("Bar", nullptr, {0, 0}, {1080, 200}, {0.5f, 0});
  Hold({540, 50});
  EXPECT_TRUE(EventSystem::Instance().IsPointerOverUI());
  Hold({540, 1000});
  EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI());
  // Frames without a press skip the raycast; asking still answers for where the pointer rests, with the
  // screen as it is now.
  Release({540, 1000});
  Frame(false, false, false, {540, 50});
  EXPECT_TRUE(EventSystem::Instance().IsPointerOverUI()) << "the pointer moved onto the bar";
  EXPECT_EQ(EventSystem::Instance().pointer().pointerCurrentRaycast.Get(), bar);
  bar->SetActive(false);
  Idle();
  EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI()) << "the bar went away under a resting pointer";
  EXPECT_EQ(EventSystem::Instance().pointer().pointerCurrentRaycast.Get(), nullptr);
  bar->SetActive(true);
  Idle();
  EXPECT_TRUE(EventSystem::Instance().IsPointerOverUI());
}

}  // namespace

namespace {

// A backdrop canvas draws before the world, so it is neither in the list drawn above the world nor hit by
// presses, whatever its order.
TEST_F(RaycastTest, BackdropCanvasIsDrawnApartAndNeverHit) {
  Panel("Front", nullptr, {0, 0}, {300, 300});
  GameObject* backdrop = SecondCanvas(50);
  backdrop->GetComponent<Canvas>()->SetBehindWorld(true);
  Panel("Backdrop", &backdrop->transform(), {0, 0}, {1080, 1920});
  EXPECT_EQ(Names(centre), (Names_t{"Front"}));
  EXPECT_EQ(Names({10, 10}), (Names_t{}));

  DrawList above = Draw();
  DrawList behind;
  UISystem::Instance().DrawBehindWorld(behind);
  EXPECT_EQ(above.size(), 1u);
  EXPECT_EQ(behind.size(), 1u);
}

// With a backdrop on screen the frame lays the canvases out once, before the backdrop; the canvases above
// the world draw from that same layout, so a change made before the frame shows in both.
TEST_F(RaycastTest, BackdropAndOverlayOfOneFrameShareItsLayout) {
  Panel("Front", nullptr, {0, 0}, {300, 300});
  GameObject* backdrop = SecondCanvas(50);
  backdrop->GetComponent<Canvas>()->SetBehindWorld(true);
  GameObject* picture = Panel("Backdrop", &backdrop->transform(), {0, 0}, {100, 100});
  auto centreX = [](const DrawCommand& c) { return (c.quad[0].position.x + c.quad[2].position.x) * 0.5f; };
  for (int width : {1080, 540, 1620}) {
    SetScreen(width, 1920);
    RT(picture).SetSizeDelta({static_cast<float>(width) / 10, 100});
    Idle();
    const auto& frame = RenderPipeline::LastFrame().commands();
    ASSERT_EQ(frame.size(), 2u) << width;
    EXPECT_NEAR(centreX(frame.front()), width * 0.5f, 0.01f) << "backdrop at width " << width;
    EXPECT_NEAR(centreX(frame.back()), width * 0.5f, 0.01f) << "front at width " << width;
    EXPECT_NEAR(frame.front().quad[1].position.x - frame.front().quad[0].position.x,
                static_cast<float>(width) / 10 * backdrop->GetComponent<Canvas>()->scaleFactor(), 0.01f)
        << "the backdrop's own size change at width " << width;
  }
}

}  // namespace
