/*
 * Checks which sorting layer, order and depth an object gets when it is picked up and dropped, and
 * how its parts are ordered around it. A shared index in GameController moves on by one with a
 * pickup that sorts, and the held object takes the new value as its order. Tests set that index
 * beforehand to make the next order known, then press and release and read the renderers. Since
 * the index and the renderers keep their values between cases, the loops set them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/GameController.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

// The pickup level's box has three sub-renderers (its parts); the camera sits at z = -10.
class DragSortingTest : public DragLevelTest {
 protected:
  void SetUp() override {
    StartLevel(DragLevel::Pickup);
    box = Get<DragObjectBase>("Box");
    other = Get<DragObjectBase>("Other");
    for (const char* part : {"Box/Part A", "Box/Part B", "Box/Part C"})
      parts.push_back(Get<engine::SpriteRenderer>(part));
  }
  void Tap(DragObjectBase* o) {
    // Reads the position at the time of the tap, so the press lands on the object wherever earlier
    // steps have left it.
    engine::Vector2 at(o->transform().position());
    Press(at);
    Release();
  }
  std::vector<int> PartOrders() const {
    std::vector<int> orders;
    for (auto* p : parts) orders.push_back(p->sortingOrder());
    return orders;
  }

  DragObjectBase* box = nullptr;
  DragObjectBase* other = nullptr;
  std::vector<engine::SpriteRenderer*> parts;
};

TEST_F(DragSortingTest, EachPickupSortsAboveTheLastWithAMatchingDepthAndWrapsAfterTen) {
  // Taking the parts off the list leaves the box's own renderer as the one whose order matters
  // here.
  box->subrenderers.clear();
  Press({0, 0});
  EXPECT_EQ(box->renderer->sortingOrder(), 1);
  // Depth is the negated order, so a higher order is also nearer to the camera. The highest order
  // before the wrap is 9, giving z = -9, which is still in front of a camera at -10.
  EXPECT_NEAR(box->transform().position().z, -1.0f, EPS);
  Release();
  Press({-1.5f, 3.5f});
  EXPECT_EQ(other->renderer->sortingOrder(), 2);
  EXPECT_NEAR(other->transform().position().z, -2.0f, EPS);
  Release();
  // Two pickups have been made already. The first seven taps give the orders 3 to 9, and the
  // eighth, tenth in all, starts again at 0.
  for (int i = 0; i < 8; i++) Tap(box);
  EXPECT_EQ(GameController::Instance->layerIndex, 0) << "the tenth pickup wraps to 0";
  EXPECT_EQ(box->renderer->sortingOrder(), 0);
}

TEST_F(DragSortingTest, SubRenderersSortBehindOrInFrontOfTheObjectInListOrder) {
  struct Case {
    SortDirection direction;
    std::vector<int> expected;
  };
  // Counted from the object's order of 5, the parts run 4, 3, 2 when they go behind it and 6, 7, 8
  // when they go in front.
  const std::vector<Case> cases = {{SortDirection::Behind, {4, 3, 2}}, {SortDirection::Infront, {6, 7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    box->subrendererSortDirection = c.direction;
    GameController::Instance->layerIndex = 4;  // the next pickup sorts with 5
    Press({0, 0});
    EXPECT_EQ(box->renderer->sortingOrder(), 5);
    EXPECT_EQ(PartOrders(), c.expected);
    Release();
  }
}

TEST_F(DragSortingTest, ChildrenCanBeMadeToAppearJustAboveTheObject) {
  box->subrenderers.clear();
  box->childrenAppearAbove = true;
  // The pickup sorts with 3, and the parts all take 3 + 1 = 4. As children they share one order,
  // where listed sub-renderers would be given consecutive ones.
  GameController::Instance->layerIndex = 2;
  Press({0, 0});
  EXPECT_EQ(PartOrders(), (std::vector<int>{4, 4, 4}));
  Release();
}

TEST_F(DragSortingTest, DropsSortOnTheRestingLayerOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool dontModify;
    bool sendBack;
    DragObjectBase::SortingLayer sendTo;
    std::string heldLayer;
    int heldOrder;
    std::string droppedLayer;
    int droppedOrder;
  };
  using L = DragObjectBase::SortingLayer;
  const std::vector<Case> cases = {
      {"a plain drop keeps the held sort", false, false, L::Default, "Default", 1, "Default", 1},
      {"sent back to the front layer", false, true, L::Foreground, "Default", 1, "Foreground", 0},
      {"sent back on its creation layer", false, true, L::None, "Default", 1, "Default", 0},
      {"never re-sorted", true, false, L::Foreground, "Default", 0, "Default", 0},
      {"send-back overrides keeping the order, at pickup too", true, true, L::Background, "Default", 1,
       "Background", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->subrenderers.clear();
    // A drop can leave another layer or order on the renderer, such as Foreground after the second
    // case, so both are put back before the next pickup.
    box->renderer->SetSortingLayerName("Default");
    box->renderer->SetSortingOrder(0);
    box->transform().SetPosition({0, 0, 0});
    GameController::Instance->layerIndex = 0;
    box->DontModifySortingOrder = c.dontModify;
    box->SendBackOnDrop = c.sendBack;
    box->sendToSort = c.sendTo;
    Press({0, 0});
    EXPECT_EQ(box->renderer->sortingLayerName(), c.heldLayer) << "held objects sort on their creation layer";
    EXPECT_EQ(box->renderer->sortingOrder(), c.heldOrder);
    Release();
    EXPECT_EQ(box->renderer->sortingLayerName(), c.droppedLayer);
    EXPECT_EQ(box->renderer->sortingOrder(), c.droppedOrder);
    // The depth follows the order on the drop as well: an object carried at order 1 and sent back
    // to 0 returns from z = -1 to z = 0.
    EXPECT_NEAR(box->transform().position().z, -static_cast<float>(c.droppedOrder), EPS);
  }
}

}  // namespace
