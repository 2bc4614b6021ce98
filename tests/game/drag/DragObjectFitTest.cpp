/*
 * Drops a 2 x 1 box into gaps of different sizes and checks when it goes back to its pickup point
 * and when it stays put. The fixture reshapes one set of walls and one panel for each case, a
 * simulated finger drags the box to the origin, and the test then reads its position and whether
 * it can be grabbed. A second test adds a pickup turn, so that the return has to undo a rotation
 * as well as a move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/drag/DragObjectBase.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

// A 2 x 1 box let go over a gap between two walls in front of a back panel, all on "Background".
class DragObjectFitTest : public DragLevelTest {
 protected:
  void SetUp() override {
    StartLevel(DragLevel::Fit);
    box = Get<DragObjectBase>("Box");
  }
  // Shapes the walls into a gap width wide and height high about the origin.
  void Gap(float width, float height) {
    // The walls are 1 wide, so their centres lie half a unit outside the gap: a width of 3 puts
    // the left centre at -2 and its inner face at -1.5.
    Place("Left Wall", {-width / 2 - 0.5f, 0}, {1, height});
    Place("Right Wall", {width / 2 + 0.5f, 0}, {1, height});
    Place("Back Panel", {0, 0}, {width + 2, height});
  }
  void Place(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* wall = Find(name);
    wall->transform().SetPosition({at.x, at.y, 0});
    wall->GetComponent<engine::BoxCollider2D>()->SetSize(size);
  }
  engine::Vector2 BoxPos() const { return engine::Vector2(box->transform().position()); }

  DragObjectBase* box = nullptr;
};

TEST_F(DragObjectFitTest, ABoxThatDoesNotFitTheGapIsSentBackWhereItWasPickedUp) {
  struct Case {
    const char* name;
    engine::Vector2 gap;
    bool returnOnFailure;
    bool backPanel;
    bool panelIsAnObject;
    bool sentBack;
  };
  // A gap of 1.5 x 3 takes the box only after a quarter turn, while 1 x 0.5 is too small for it
  // either way round.
  const std::vector<Case> cases = {
      {"a roomy gap", {3, 2}, true, true, false, false},
      {"a tall narrow gap it would fit turned", {1.5f, 3}, true, true, false, false},
      {"too small: back to the pickup point", {1, 0.5f}, true, true, false, true},
      {"too small, but nothing asks to return", {1, 0.5f}, false, true, false, false},
      {"two walls make no gap", {1, 0.5f}, true, false, false, false},
      {"a collider tagged as an object is no wall", {1, 0.5f}, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->transform().SetPosition({0, 3, 0});
    box->returnToPickupPosOnFailure = c.returnOnFailure;
    Gap(c.gap.x, c.gap.y);
    Find("Back Panel")->SetActive(c.backPanel);
    Find("Back Panel")->SetTag(c.panelIsAnObject ? "Object" : "Untagged");
    world.Frames(1);
    Drag({0, 3}, {0, 0});
    if (!c.sentBack) {
      Seconds(0.3f);
      EXPECT_NEAR(BoxPos().y, 0.0f, EPS) << "it stays where it was let go";
      EXPECT_TRUE(box->Interactable());
      continue;
    }
    EXPECT_FALSE(box->Interactable()) << "it cannot be grabbed on the way back";
    // The drag above has a pickup of its own, so the log is emptied to count just the press made
    // during the return.
    log.events.clear();
    Press(BoxPos());
    Release();
    EXPECT_EQ(log.Count("PickedUp", "Box"), 0);
    Seconds(0.2f);
    EXPECT_NEAR(BoxPos().x, 0.0f, EPS);
    EXPECT_NEAR(BoxPos().y, 3.0f, EPS) << "back in 0.2 s";
    EXPECT_TRUE(box->Interactable()) << "grabbable again once it arrives";
  }
}

TEST_F(DragObjectFitTest, TheReturnAlsoTurnsTheBoxBackToItsPickupRotation) {
  Gap(1, 0.5f);
  box->returnToPickupPosOnFailure = true;
  box->pickupAngles = {30};
  box->pickupTiltSpeed = 0.05f;
  Press({0, 3});
  MoveTo({0, 0});
  ASSERT_NEAR(box->transform().eulerAngles().z, 30.0f, 0.5f);
  Release();
  Seconds(0.25f);
  // The difference is taken the short way round, so an angle of 359.995 counts as 0.005 from zero,
  // not as almost a full turn.
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(box->transform().eulerAngles().z, 0.0f)), 0.0f, 0.01f);
  EXPECT_NEAR(BoxPos().y, 3.0f, EPS);
}

}  // namespace
