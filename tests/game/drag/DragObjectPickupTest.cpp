/*
 * Follows a box through press, move and release, and checks what the pickup does to its angle,
 * scale, layer and position under the finger. The tests set public fields on the box, drive the
 * finger with Press, MoveTo and Release, let frames run until the motion has settled, and then
 * read the transform or count logged events. Further tests limit the movement by axis, bounds and
 * screen, and end a hold early by switching interaction off. Cases in a loop share one box, so the
 * state that an earlier case may have changed has to be set again before the next press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObjectBase.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

float AngleZ(const engine::Transform& t) {
  return t.eulerAngles().z;
}
// How far apart two angles are, the short way round.
float AngleGap(float a, float b) {
  // Plain subtraction would put 352 and 0 degrees 352 apart; DeltaAngle gives 8, with a sign that
  // fabs removes.
  return std::fabs(engine::Mathf::DeltaAngle(a, b));
}
std::string LayerName(const engine::GameObject& go) {
  return engine::Layers::LayerToName(go.layer());
}

class DragObjectPickupTest : public DragLevelTest {
 protected:
  void SetUp() override {
    // The level has to be running before Get can look the box up in it. GoogleTest builds a new
    // fixture for each test, so settings made on the box in one test do not carry over to the
    // next.
    StartLevel(DragLevel::Pickup);
    box = Get<DragObjectBase>("Box");
  }
  engine::Vector2 BoxPos() const { return engine::Vector2(box->transform().position()); }

  DragObjectBase* box = nullptr;
};

TEST_F(DragObjectPickupTest, ThePickupAngleCyclesAcrossPickups) {
  struct Case {
    const char* name;
    std::vector<float> angles;
    bool randomTilt;
    std::vector<float> expected;  // the z angle each pickup settles at, before any tilt
  };
  const std::vector<Case> cases = {
      {"two angles take turns", {0, 90}, false, {0, 90, 0, 90}},
      {"three angles wrap after the last", {30, 60, 300}, false, {30, 60, 300, 30}},
      {"a random tilt rides on each angle", {0, 90}, true, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->pickupAngles = c.angles;
    // The index moves on with the pickups and stays on the box, so it is set back to make each
    // case begin with the first angle in its list.
    box->pickupAngleIndex = 0;
    box->pickupTiltRandom = c.randomTilt;
    box->transform().SetRotation(engine::Quaternion::identity());
    for (size_t i = 0; i < c.expected.size(); i++) {
      SCOPED_TRACE("pickup " + std::to_string(i));
      Press(BoxPos());
      Seconds(0.5f);
      // A random tilt may fall on either side of the listed angle, so the size of the gap is
      // tested and not its direction: 80 and 100 both pass for 90.
      float gap = AngleGap(AngleZ(box->transform()), c.expected[i]);
      if (c.randomTilt) {
        EXPECT_GE(gap, 5.0f - EPS) << "a tilt of at least 5 degrees";
        EXPECT_LE(gap, 15.0f + EPS) << "a tilt of at most 15 degrees";
      } else {
        EXPECT_LT(gap, EPS);
      }
      // objectRot holds the angle taken from the list without the tilt. It therefore matches
      // exactly even in the random case, where the visible angle is 5 to 15 degrees away.
      EXPECT_FLOAT_EQ(box->objectRot, c.expected[i]);
      Release();
      Seconds(0.3f);
    }
  }
}

TEST_F(DragObjectPickupTest, AnObjectTurnedOutFromUnderTheFingerSlidesUnderIt) {
  struct Case {
    const char* name;
    float angle;
    bool placeInHand;
    engine::Vector2 pickupOffset;
    engine::Vector2 expectedOffset;  // finger minus object once settled
  };
  // This point is about 0.64 from the centre, close to a corner. A 45 degree turn swings that
  // corner away and leaves the finger beside the box; with a turn of 0 the finger stays on it and
  // nothing has to slide.
  const engine::Vector2 grab{0.45f, 0.45f};
  const std::vector<Case> cases = {
      {"a corner grab turned 45 degrees is centred", 45, true, {0, 0}, {0, 0}},
      {"the slide ends at the authored pickup offset", 45, true, {0, -0.3f}, {0, -0.3f}},
      {"without place-in-hand the grab point is kept", 45, false, {0, 0}, grab},
      {"a turn that keeps the finger on the object keeps the grab point", 0, true, {0, 0}, grab},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->transform().SetPosition({0, 0, 0});
    box->transform().SetRotation(engine::Quaternion::identity());
    box->pickupAngles = {c.angle};
    box->pickupAngleIndex = 0;
    box->pickupTiltRandom = false;
    box->placeInHand = c.placeInHand;
    box->pickupOffset = c.pickupOffset;
    Press(grab);
    // The wait has to outlast both the turn and the slide, because the offset is only meaningful
    // once the box has come to rest.
    Seconds(0.5f);
    EXPECT_FALSE(box->placingInHand);
    // The finger has not moved since the press, so grab is still its position. With an expected
    // offset of (0, -0.3) the box has to end at (0.45, 0.75), which is above the finger.
    engine::Vector2 offset = grab - BoxPos();
    EXPECT_NEAR(offset.x, c.expectedOffset.x, EPS);
    EXPECT_NEAR(offset.y, c.expectedOffset.y, EPS);
    Release();
    Seconds(0.3f);
  }
}

TEST_F(DragObjectPickupTest, ThePlaceInHandSlideTakesAFifthOfASecond) {
  box->pickupAngles = {45};
  box->pickupTiltRandom = false;
  Press({0.45f, 0.45f});
  int framesSliding = 0;
  for (int i = 0; i < 60; i++) {
    world.Frames(1);
    // The flag adds 1 for each frame that ends with the slide still running. At 60 frames per
    // second a fifth of a second is 12 frames, and the lower limit of 10 leaves room for the
    // frames at either end.
    framesSliding += box->placingInHand;
  }
  EXPECT_GE(framesSliding, 10);
  EXPECT_LE(framesSliding, 12);
}

TEST_F(DragObjectPickupTest, APickedUpObjectGrowsRisesAboveAndLeavesItsCollisionLayer) {
  box->pickupTiltRandom = false;
  Press(BoxPos());
  world.Frames(2);
  EXPECT_TRUE(box->isBeingHeld);
  EXPECT_TRUE(box->isActive);
  EXPECT_TRUE(box->wasInteractedWith);
  EXPECT_EQ(LayerName(box->gameObject()), "IsBeingHeld");
  EXPECT_NEAR(box->renderer->transform().localScale().x, 1.1f, EPS);
  EXPECT_EQ(log.Count("PickedUp", "Box"), 1);
  Release();
  EXPECT_FALSE(box->isBeingHeld);
  EXPECT_FALSE(box->isActive);
  EXPECT_EQ(LayerName(box->gameObject()), "Object");
  EXPECT_NEAR(box->renderer->transform().localScale().x, 1.0f, EPS);
  EXPECT_EQ(log.Count("Dropped", "Box"), 1);
  EXPECT_EQ(log.Count("DropComplete", "Box"), 0) << "drop type None runs no drop behaviour";
}

TEST_F(DragObjectPickupTest, LiftCarriesTheObjectAboveTheFingerOrRaisesItsArtOnARow) {
  // The box rides one unit above the finger, though that leaves the finger off its collider: the turn's
  // place-in-hand keeps the lift.
  box->liftAmount = 1.0f;
  Press({0, 0});
  // With the finger at y = -1 and a lift of 1 the box settles at y = 0, while x follows the finger
  // unchanged.
  MoveTo({0.5f, -1.0f});
  Seconds(0.5f);
  EXPECT_NEAR(BoxPos().x, 0.5f, EPS);
  EXPECT_NEAR(BoxPos().y, 0.0f, EPS);
  // The finger's height of 1 plus the lift of 1 gives 2. Finding the box still there after the
  // release shows that the lift is not taken back by lowering it to the finger.
  MoveTo({1.0f, 1.0f});
  Release();
  EXPECT_NEAR(BoxPos().y, 2.0f, EPS) << "let go, it stays where it was carried";
  // Grabbed by a corner and turned, it slides to one unit above the finger.
  box->transform().SetPosition({0, 0, 0});
  box->transform().SetRotation(engine::Quaternion::identity());
  box->pickupAngles = {45};
  box->pickupTiltRandom = false;
  Press({0.45f, 0.45f});
  Seconds(0.5f);
  EXPECT_NEAR(BoxPos().x, 0.45f, EPS);
  EXPECT_NEAR(BoxPos().y, 1.45f, EPS);
  Release();

  // The tray slides on its row; its art rises instead.
  auto* tray = Get<DragObjectBase>("Tray");
  engine::Transform* art = &tray->renderer->transform();
  // The art has to be a transform of its own, or the checks below could not tell a tray that stays
  // on its row from art that rises.
  ASSERT_NE(art, &tray->transform());
  Press({1.5f, -3.0f});
  // The finger goes one unit left and one unit up. The tray takes just the sideways part, and the
  // upward change shows in the local position of its art.
  MoveTo({0.5f, -2.0f});
  EXPECT_NEAR(tray->transform().position().x, 0.5f, EPS);
  EXPECT_NEAR(tray->transform().position().y, -3.0f, EPS) << "the tray stays on its row";
  EXPECT_NEAR(art->localPosition().y, 1.0f, EPS);
  Release();
  EXPECT_NEAR(art->localPosition().y, 0.0f, EPS) << "the art comes back down on release";
}

TEST_F(DragObjectPickupTest, TheLockAxisLimitsHowTheObjectFollows) {
  struct Case {
    Axis axis;
    engine::Vector2 expected;
  };
  const std::vector<Case> cases = {
      {Axis::None, {1.0f, 1.5f}}, {Axis::X, {1.0f, 0}}, {Axis::Y, {0, 1.5f}}, {Axis::Fixed, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    box->transform().SetPosition({0, 0, 0});
    box->lockAxis = c.axis;
    Press({0, 0});
    // Emptied after the press so that the count covers the 12 steps of the move and nothing from
    // the pickup.
    log.events.clear();
    MoveTo({1.0f, 1.5f}, 12);
    EXPECT_NEAR(BoxPos().x, c.expected.x, EPS);
    EXPECT_NEAR(BoxPos().y, c.expected.y, EPS);
    EXPECT_EQ(log.Count("Held", "Box"), 12) << "held is raised every step, also when fixed";
    Release();
    Seconds(0.3f);
  }
}

TEST_F(DragObjectPickupTest, DragBoundsKeepTheHeldObjectInside) {
  auto* bounds = Get<engine::Collider2D>("Bounds");  // 4 x 4 about the origin
  struct Case {
    const char* name;
    bool assigned;
    bool enabled;
    BoundsConfinementType confinement;
    bool onscreen;
    engine::Vector2 finger;
    bool edgeOfCollider;  // expected is where the collider's leading edges stop, else the position
    engine::Vector2 expected;
  };
  // The right edge of the view in world units. With the top edge at 5, as the on-screen case
  // expects, the view is 9 wide for 16 high: 5 x 9 / 16 = 2.8125.
  const float screenRight = 2.8125f;
  const std::vector<Case> cases = {
      {"the collider stops flush, top right",
       true,
       true,
       BoundsConfinementType::Collider,
       false,
       {3, 4},
       true,
       {2, 2}},
      {"the collider stops flush, bottom left",
       true,
       true,
       BoundsConfinementType::Collider,
       false,
       {-3, -4},
       true,
       {-2, -2}},
      {"a point confinement lets the position reach the edge",
       true,
       true,
       BoundsConfinementType::Point,
       false,
       {3, 4},
       false,
       {2, 2}},
      {"disabled bounds fall back to the screen",
       true,
       false,
       BoundsConfinementType::Collider,
       false,
       {3.5f, 4},
       false,
       {screenRight, 4}},
      {"on-screen confinement keeps the whole box in view",
       false,
       true,
       BoundsConfinementType::Collider,
       true,
       {3.5f, 4.9f},
       true,
       {screenRight, 5}},
      {"without bounds the finger may leave the screen",
       false,
       true,
       BoundsConfinementType::Collider,
       false,
       {3.5f, 4},
       false,
       {3.5f, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->transform().SetPosition({0, 0, 0});
    // Bounds that are assigned but disabled differ from no bounds. In the first case x is cut from
    // 3.5 to the screen edge, in the second the box follows the finger to 3.5.
    box->dragBounds = c.assigned ? bounds : nullptr;
    bounds->SetEnabled(c.enabled);
    box->dragBoundConfinement = c.confinement;
    box->constrainBoundsOnscreen = c.onscreen;
    // Allowing the box off screen takes the pull back into view out of the test, so the
    // confinement settings alone decide where it stops.
    box->allowOffscreen = true;
    Press({0, 0});
    MoveTo(c.finger);
    Seconds(0.3f);  // the pickup turn settles
    engine::Vector2 reached = BoxPos();
    if (c.edgeOfCollider) {
      // The collider's box grows and tilts with the held renderer; its leading corner is what stops.
      engine::Bounds b = box->collider->bounds();
      // Picks the edges on the finger's side: for a finger at (-3, -4) that is the minimum corner,
      // which has to stop at (-2, -2).
      reached = {c.finger.x > 0 ? b.max().x : b.min().x, c.finger.y > 0 ? b.max().y : b.min().y};
    }
    EXPECT_NEAR(reached.x, c.expected.x, EPS);
    EXPECT_NEAR(reached.y, c.expected.y, EPS);
    Release();
  }
}

TEST_F(DragObjectPickupTest, AnObjectLeftOffScreenIsPulledBackTowardTheMiddle) {
  struct Case {
    const char* name;
    Axis axis;
    bool allowOffscreen;
    engine::Vector2 dropAt;
    engine::Vector2 direction;  // unit direction of the return, zero for none
  };
  const std::vector<Case> cases = {
      {"toward the origin", Axis::None, false, {4, 1}, engine::Vector2(-4, -1).normalized()},
      {"allowed off screen, left alone", Axis::None, true, {4, 1}, {0, 0}},
      {"a vertical slider comes straight down", Axis::Y, false, {0, 6}, {0, -1}},
      {"a horizontal slider comes straight back", Axis::X, false, {-4, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->transform().SetPosition({0, 0, 0});
    box->lockAxis = c.axis;
    box->allowOffscreen = c.allowOffscreen;
    Drag({0, 0}, c.dropAt);
    // The release frame already returned one step; measure from the next one.
    engine::Vector2 start = BoxPos();
    // Six frames are 0.1 s, so at 5 units per second the box covers 0.5 units. A vertical slider
    // that starts this stretch at some height must be 0.5 lower after it, with x unchanged.
    world.Frames(6);
    engine::Vector2 moved = BoxPos() - start;
    EXPECT_NEAR(moved.x, c.direction.x * 0.5f, EPS) << "5 units per second";
    EXPECT_NEAR(moved.y, c.direction.y * 0.5f, EPS);
    // At that speed two seconds are enough for 10 units, far more than these drops need to get
    // back into view, so the box has time to arrive and stop.
    Seconds(2.0f);
    if (!c.allowOffscreen) {
      EXPECT_FALSE(Helpers::PointIsOffscreen(box->transform().position(), false)) << "back in view";
      EXPECT_EQ(LayerName(box->gameObject()), "NoCollideOnPlaced") << "until the next pickup";
      engine::Vector2 rest = BoxPos();
      world.Frames(10);
      EXPECT_NEAR((BoxPos() - rest).magnitude(), 0.0f, EPS) << "it stops once it is back in view";
      // A tap on the resting box is enough to bring back its usual layer, without a drag. It also
      // means that the next case does not begin on the layer left by the return.
      Press(rest);
      Release();
      EXPECT_EQ(LayerName(box->gameObject()), "Object");
    }
  }
}

TEST_F(DragObjectPickupTest, TurningInteractionOffWhileHeldDropsButKeepsTheHold) {
  Press({0, 0});
  MoveTo({0.5f, 0});
  box->SetInteractable(false);
  EXPECT_EQ(log.Count("Dropped", "Box"), 1);
  // Two flags part company here. isActive ends at once and with it the following, while
  // isBeingHeld lasts until the finger is lifted, although the drop has already been logged.
  EXPECT_TRUE(box->isBeingHeld);
  EXPECT_FALSE(box->isActive);
  MoveTo({1.5f, 1.0f});
  EXPECT_NEAR(BoxPos().x, 0.5f, EPS) << "it no longer follows the finger";
  Release();
  EXPECT_FALSE(box->isBeingHeld);
}

TEST_F(DragObjectPickupTest, AHoldEndsWithoutADropWhenTheLevelStopsBeingInteractive) {
  Press({0, 0});
  MoveTo({0.5f, 0});
  // Switching off the level, unlike switching off the box, ends the hold itself: after one frame
  // isBeingHeld is false with the finger still down, and no drop is logged.
  LevelManager::Instance->ActiveLevelInterface->SetInteractable(false);
  world.Frames(1);
  EXPECT_FALSE(box->isBeingHeld);
  EXPECT_EQ(log.Count("Dropped", "Box"), 0);
}

}  // namespace
