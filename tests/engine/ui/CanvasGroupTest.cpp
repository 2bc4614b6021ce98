#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

class CanvasGroupTest : public UIFixture {
 protected:
  // outer group > inner group > leaf image, all covering the screen centre.
  CanvasGroupTest() {
    outerObject = Panel("Outer", nullptr, {0, 0}, {400, 400});
    innerObject = Panel("Inner", &outerObject->transform(), {0, 0}, {300, 300});
    leafObject = Panel("Leaf", &innerObject->transform(), {0, 0}, {200, 200});
    outer = outerObject->AddComponent<CanvasGroup>();
    inner = innerObject->AddComponent<CanvasGroup>();
  }
  // Alpha of the first vertex the named object drew (-1 when it drew nothing).
  float DrawnAlpha(GameObject* go) {
    DrawList list = Draw();
    Rect r = RT(go).screenRect();
    for (const DrawCommand& c : list.commands())
      if (std::abs(c.quad[0].position.x - r.x) < 0.01f && std::abs(c.quad[1].position.x - r.xMax()) < 0.01f)
        return c.quad[0].color.a;
    return -1.0f;
  }
  GameObject* outerObject;
  GameObject* innerObject;
  GameObject* leafObject;
  CanvasGroup* outer;
  CanvasGroup* inner;
};

TEST_F(CanvasGroupTest, NestedAlphasMultiplyUnlessAGroupIgnoresItsParents) {
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  leafObject->GetComponent<Image>()->SetColor({1, 1, 1, 0.5f});
  EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*leafObject), 0.2f, 1e-6f);
  EXPECT_NEAR(DrawnAlpha(leafObject), 0.1f, 1e-6f);
  EXPECT_NEAR(DrawnAlpha(outerObject), 0.5f, 1e-6f);

  inner->SetIgnoreParentGroups(true);
  EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*leafObject), 0.4f, 1e-6f);
  EXPECT_NEAR(DrawnAlpha(leafObject), 0.2f, 1e-6f);

  // A disabled group has no say; a group at alpha 0 hides its subtree from the draw list.
  inner->SetEnabled(false);
  EXPECT_NEAR(DrawnAlpha(leafObject), 0.25f, 1e-6f);
  outer->SetAlpha(0.0f);
  EXPECT_EQ(Draw().size(), 0u);
  outer->SetAlpha(7.0f);
  EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, BlocksRaycastsOffLetsThePointerThroughToWhatIsBelow) {
  GameObject* below = Panel("Below", nullptr, {0, 0}, {800, 800});
  below->transform().SetAsFirstSibling();
  Vector2 centre{540, 960};
  EXPECT_EQ(EventSystem::Instance().RaycastTop(centre), leafObject);

  inner->SetBlocksRaycasts(false);
  // The outer panel is outside the inner group, so it still catches the pointer.
  EXPECT_EQ(EventSystem::Instance().RaycastTop(centre), outerObject);
  outer->SetBlocksRaycasts(false);
  EXPECT_EQ(EventSystem::Instance().RaycastTop(centre), below);

  // A group ignoring its parents is not held back by them.
  inner->SetBlocksRaycasts(true);
  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(EventSystem::Instance().RaycastTop(centre), leafObject);

  // Alpha alone never lets clicks through.
  outer->SetBlocksRaycasts(true);
  inner->SetIgnoreParentGroups(false);
  outer->SetAlpha(0.0f);
  EXPECT_EQ(EventSystem::Instance().RaycastTop(centre), leafObject);
}

TEST_F(CanvasGroupTest, InteractableIsTheAndOfTheChain) {
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leafObject));
  outer->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leafObject));
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leafObject));
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*outerObject));
}

// A button remembers what its groups said between frames; every way a group can change must reach it.
TEST_F(CanvasGroupTest, AButtonFollowsEveryChangeOfTheGroupsAboveIt) {
  auto* button = leafObject->AddComponent<Button>();
  EXPECT_TRUE(button->IsInteractable());
  outer->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  outer->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  outer->SetEnabled(true);
  EXPECT_FALSE(button->IsInteractable());
  leafObject->transform().SetParent(nullptr);
  EXPECT_TRUE(button->IsInteractable());
  leafObject->transform().SetParent(&innerObject->transform());
  EXPECT_FALSE(button->IsInteractable());
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(button->IsInteractable());
  inner->SetIgnoreParentGroups(false);
  outer->gameObject().scene().Destroy(outer);
  EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
