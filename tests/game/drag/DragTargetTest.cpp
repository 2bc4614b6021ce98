/*
 * Carries a cup and a basket to their target colliders and checks how they snap, get placed, nest,
 * sort and come loose again. Tests choose a snap event, a drop type and placement flags on the
 * object, move the finger into or past a spot, and let enough frames run for the snap to finish.
 * The outcome is read from the object's flags, its body and the event log. Placement may switch
 * off interaction and simulation, so loops that place the same object repeatedly have to undo this
 * before the next drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObject.h"
#include "game/drag/DragTargetObject.h"
#include "game/drag/DraggablesBase.h"
#include "game/drag/GameController.h"
#include "game/drag/RelativeRigidbody.h"
#include "game/drag/SyncSort.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

float AngleGap(float a, float b) {
  return std::fabs(engine::Mathf::DeltaAngle(a, b));
}

// Spots A (2, 2), B (-2, 2, turned 30 degrees) and a wide spot across A; a cart spot at (1, -3.5). The cup
// (0, -2) belongs on spot A; the basket (-2, -2) has a body and belongs in the cart.
class DragTargetTest : public DragLevelTest {
 protected:
  void SetUp() override {
    StartLevel(DragLevel::Targets);
    cup = Get<DragObject>("Cup");
    basket = Get<DragObject>("Basket");
    spotA = Get<engine::Collider2D>("Spots/Spot A");
    spotB = Get<engine::Collider2D>("Spots/Spot B");
    wide = Get<engine::Collider2D>("Spots/Spot Wide");
    cartSpot = Get<engine::Collider2D>("Cart/Cart Spot");
  }
  // Leaves out z, which changes with sorting, so that positions are compared in the plane alone.
  static engine::Vector2 Pos(const DragObject* o) { return engine::Vector2(o->transform().position()); }
  static engine::Vector2 Pos(const engine::Collider2D* c) {
    return engine::Vector2(c->transform().position());
  }

  DragObject* cup = nullptr;
  DragObject* basket = nullptr;
  engine::Collider2D* spotA = nullptr;
  engine::Collider2D* spotB = nullptr;
  engine::Collider2D* wide = nullptr;
  engine::Collider2D* cartSpot = nullptr;
};

TEST_F(DragTargetTest, ADropSnapperSnapsIntoItsTargetWithAnOvershootAndIsPlaced) {
  Press({0, -2});
  // The finger stops 0.3 and 0.4 short of the spot's centre at (2, 2). That is inside the target
  // but half a unit off, which leaves the snap a distance to travel.
  MoveTo({1.7f, 1.6f});
  ASSERT_TRUE(cup->InsideTarget());
  EXPECT_EQ(log.Count("Entered", "Cup"), 1);
  Release();
  // The snap eases out with an overshoot: it passes the spot before settling on it.
  float furthest = 0.0f;
  int frames = 0;
  // The loop counts frames until the snap is reported. The limit of 120 ends it when no report
  // comes, and the time check below then fails at 2 s instead of the test hanging.
  while (log.Count("Snapped", "Cup") == 0 && frames < 120) {
    world.Frames(1);
    frames++;
    furthest = std::max(furthest, Pos(cup).x);
  }
  // The tolerance is one and a half frames: half a second is 30 frames, so 29 to 31 are accepted.
  EXPECT_NEAR(frames / 60.0f, 0.5f, 1.5f / 60.0f) << "snapSpeed seconds";
  EXPECT_GT(furthest, 2.0f + 0.01f) << "overshoots";
  EXPECT_NEAR(Pos(cup).x, 2.0f, EPS);
  EXPECT_NEAR(Pos(cup).y, 2.0f, EPS);
  EXPECT_TRUE(cup->Placed());
  EXPECT_EQ(log.Count("Placed", "Cup"), 1);
  EXPECT_FALSE(cup->Interactable()) << "placement ends the interaction";
  EXPECT_TRUE(spotA->gameObject().GetComponent<DragTargetObject>()->place);
  EXPECT_FALSE(spotB->gameObject().GetComponent<DragTargetObject>()->place);
}

TEST_F(DragTargetTest, APlacementSnapperSnapsOncePlacedAndSkipsItsDrop) {
  cup->snapEvent = SnapType::Placed;
  cup->dropType = cup->initialDropType = DropType::Fall;
  Drag({0, -2}, {1.7f, 1.6f});
  EXPECT_TRUE(cup->Placed());
  EXPECT_FALSE(cup->isDropping) << "a placed object's fall is cancelled";
  Seconds(0.6f);
  EXPECT_EQ(log.Count("Snapped", "Cup"), 1);
  EXPECT_NEAR(Pos(cup).x, 2.0f, EPS);
  EXPECT_NEAR(Pos(cup).y, 2.0f, EPS);
  // Cancelling the fall does not swallow the completion: the drop is still reported as complete,
  // exactly once.
  EXPECT_EQ(log.Count("DropComplete", "Cup"), 1);
}

TEST_F(DragTargetTest, ADropSnapperLetGoOutsideItsTargetJustDrops) {
  Drag({0, -2}, {0.5f, 0.5f});
  // A snap of this cup takes half a second, so after a full second a wrong one would have finished
  // and moved the cup.
  Seconds(1.0f);
  EXPECT_NEAR(Pos(cup).x, 0.5f, EPS);
  EXPECT_NEAR(Pos(cup).y, 0.5f, EPS);
  EXPECT_FALSE(cup->Placed());
  EXPECT_EQ(log.Count("Snapped", "Cup"), 0);
  EXPECT_TRUE(cup->Interactable());
}

TEST_F(DragTargetTest, AHoverSnapperLeavesTheFingerOverItsTargetAndFollowsAgainOutside) {
  cup->snapEvent = SnapType::Hover;
  Press({0, -2});
  MoveTo({1.8f, 1.7f});
  // Longer than the half-second snap, so the cup is at rest on the spot when it is checked.
  Seconds(0.6f);
  EXPECT_TRUE(cup->snapped);
  EXPECT_FALSE(cup->isActive) << "it no longer follows the finger";
  // The hold outlasts the snap because the finger is still down. That is what lets the cup take up
  // the finger again, without a new press, once the finger leaves the spot.
  EXPECT_TRUE(cup->isBeingHeld);
  EXPECT_NEAR(Pos(cup).x, 2.0f, EPS);
  EXPECT_NEAR(Pos(cup).y, 2.0f, EPS);
  MoveTo({1.9f, 1.5f}, 4);
  EXPECT_NEAR(Pos(cup).x, 2.0f, EPS) << "inside the spot it stays snapped";
  MoveTo({0, 0});
  EXPECT_FALSE(cup->snapped);
  EXPECT_TRUE(cup->isActive);
  // The cup was grabbed at its centre, so following again means that its position equals the
  // finger's, with nothing left over from the snap.
  EXPECT_NEAR(Pos(cup).x, 0.0f, EPS) << "back in the finger";
  EXPECT_NEAR(Pos(cup).y, 0.0f, EPS);
  Release();
}

TEST_F(DragTargetTest, SnappingTakesTheTargetsTurnWhenAskedAndTheObjectsAngleOtherwise) {
  struct Case {
    bool inherit;
    float expected;
  };
  for (const Case& c : {Case{true, 30.0f}, Case{false, 0.0f}}) {
    SCOPED_TRACE(c.inherit);
    cup->inheritTargetOrientation = c.inherit;
    // Spot B is the one turned by 30 degrees, so the final angle tells whether the turn was taken
    // over; on an unturned spot both cases would look alike.
    cup->targets = {spotB};
    cup->transform().SetPosition({0, -2, 0});
    cup->transform().SetRotation(engine::Quaternion::identity());
    Drag({0, -2}, {-1.8f, 1.8f});
    Seconds(0.8f);
    EXPECT_NEAR(Pos(cup).x, -2.0f, EPS);
    EXPECT_LT(AngleGap(cup->transform().eulerAngles().z, c.expected), 0.05f);
    // Free it again for the next case.
    cup->SetPlaced(false);
    // Placement switched interaction off, and without this the next drag could not pick the cup
    // up.
    cup->SetInteractable(true);
    cup->FlushTargets();
  }
}

TEST_F(DragTargetTest, LeavingOneOfTargetsThatMustMatchTogetherDropsTheObjectAtOnce) {
  cup->targets = {spotA, wide};
  cup->matchTargetsSimultaneously = true;
  // With snapping off the cup stays with the finger over the spots, so the drop below can come
  // only from leaving one of them.
  cup->snapEvent = SnapType::None;
  Press({0, -2});
  // The point (2, 2) lies in spot A and in the wide spot across it, so both become active
  // together.
  MoveTo({2, 2});
  EXPECT_EQ(cup->activeTargets.size(), 2u);
  log.events.clear();
  MoveTo({3, 2}, 4);  // out of spot A, still across the wide spot
  EXPECT_EQ(log.Count("Dropped", "Cup"), 1);
  EXPECT_FALSE(cup->isActive);
  // Remembered at the moment of the drop. The finger then moves on by two units, and a cup that
  // still followed it would leave this point.
  const engine::Vector2 left = Pos(cup);
  MoveTo({3, 0});
  EXPECT_NEAR((Pos(cup) - left).magnitude(), 0.0f, EPS) << "dropped while the finger is still down";
  Release();
}

TEST_F(DragTargetTest, ANestingBodyRidesInsideItsTargetAndComesBackOutWhole) {
  basket->nestInsideTarget = true;
  // Stored before the pickup, since nesting changes the parent and the way out has to lead back to
  // this one.
  engine::Transform* home = basket->transform().parent();
  Press({-2, -2});
  MoveTo({0.9f, -3.4f});
  world.Frames(1);
  EXPECT_EQ(basket->transform().parent(), &cartSpot->transform());
  // The two helper components exist just for the time spent inside the target: they are found here
  // and must be gone after the basket has been carried out.
  auto* relative = basket->gameObject().GetComponent<RelativeRigidbody>();
  ASSERT_NE(relative, nullptr);
  EXPECT_EQ(relative->relativeTo.Get(), &cartSpot->transform());
  auto* sync = basket->gameObject().GetComponent<SyncSort>();
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->syncToObject.Get(), &cartSpot->gameObject());

  MoveTo({-1, 0});
  world.Frames(1);
  EXPECT_EQ(basket->transform().parent(), home) << "the parent recorded when it started";
  EXPECT_EQ(basket->gameObject().GetComponent<RelativeRigidbody>(), nullptr);
  EXPECT_EQ(basket->gameObject().GetComponent<SyncSort>(), nullptr);
  Release();
}

TEST_F(DragTargetTest, ATrackingSnapMeetsAMovingTargetWhereItIsNow) {
  cup->targets = {cartSpot};
  cup->snapEvent = SnapType::Hover;
  cup->trackActiveTarget = true;
  Press({0, -2});
  // A short move starts the snap without giving it time to finish, so that the cart can move away
  // while the cup is still on its way.
  MoveTo({0.8f, -3.3f}, 6);
  ASSERT_TRUE(cup->snapped);
  engine::Transform& cart = Find("Cart")->transform();
  // Twenty steps of 0.02 shift the cart by 0.4 and take its spot from x = 1 to 1.4. They last a
  // third of a second, which is less than the snap, so a cup aiming at the old place would end
  // near 1 and fail the check against 1.3.
  for (int i = 0; i < 20; i++) {
    cart.SetPosition(cart.position() + engine::Vector3(0.02f, 0, 0));
    world.Frames(1);
  }
  Seconds(0.5f);
  EXPECT_NEAR(Pos(cup).x, Pos(cartSpot).x, EPS);
  EXPECT_NEAR(Pos(cup).y, Pos(cartSpot).y, EPS);
  EXPECT_GT(Pos(cup).x, 1.3f) << "where the spot went, not where it was";
  Release();
}

TEST_F(DragTargetTest, ABodyLetGoInsideATargetThatCancelsDropsIsFrozenWhereItIs) {
  basket->cancelDropInTarget = true;
  basket->dropType = basket->initialDropType = DropType::Physics;
  basket->allowReplacement = true;
  Press({-2, -2});
  MoveTo({1.2f, -3.3f});
  Release();
  // The drop type asks for physics, yet inside the target the body is frozen and has no gravity.
  // Without both the basket could drift or fall during the half second that follows.
  EXPECT_EQ(basket->rigidbody->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_FLOAT_EQ(basket->rigidbody->gravityScale(), 0.0f);
  EXPECT_FALSE(basket->isDropping);
  const engine::Vector2 at = Pos(basket);
  Seconds(0.5f);
  EXPECT_NEAR((Pos(basket) - at).magnitude(), 0.0f, EPS);
  // The next pickup gives the body back its own settings.
  Press(at);
  // The freeze lasts only until the basket is taken up again; the constraints are back before any
  // movement or release.
  EXPECT_EQ(basket->rigidbody->constraints(), engine::RigidbodyConstraints2D::None);
  Release();
}

TEST_F(DragTargetTest, PlacementSettlesTheBodyAsTheObjectAsks) {
  struct Case {
    const char* name;
    bool allowReplacement;
    bool noCollide;
    bool constrainAll;
    bool interactable;
    bool simulated;
    std::string layer;
    engine::RigidbodyConstraints2D constraints;
  };
  using C = engine::RigidbodyConstraints2D;
  // The first case is the one without replacement: it ends interaction and simulation. The other
  // three stay grabbable and simulated, and differ in the collision layer or the constraints.
  const std::vector<Case> cases = {
      {"placed for good", false, false, false, false, false, "Object", C::None},
      {"replaceable", true, false, false, true, true, "Object", C::None},
      {"out of object collisions", true, true, false, true, true, "NoCollideOnPlaced", C::None},
      {"held fast", true, false, true, true, true, "Object", C::FreezeAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basket->allowReplacement = c.allowReplacement;
    basket->noCollideOnPlaced = c.noCollide;
    basket->constrainAllOnPlaced = c.constrainAll;
    Press({-2, -2});
    MoveTo({1, -3.5f});
    Release();
    EXPECT_TRUE(basket->Placed());
    EXPECT_EQ(basket->Interactable(), c.interactable);
    EXPECT_EQ(basket->rigidbody->simulated(), c.simulated);
    EXPECT_EQ(engine::Layers::LayerToName(basket->gameObject().layer()), c.layer);
    EXPECT_EQ(basket->rigidbody->constraints(), c.constraints);
    EXPECT_NEAR(Pos(basket).x, 1.0f, EPS) << "set on the target";
    // Back to the start for the next case.
    if (c.interactable) {
      // A replaceable basket can be carried back by the finger. This pickup also has to undo the
      // layer or constraints of the placement, because the next case expects its own values.
      Press({1, -3.5f});
      MoveTo({-2, -2});
      Release();
    } else {
      basket->SetPlaced(false);
      basket->SetInteractable(true);
      basket->FlushTargets();
      // Placing for good stopped the body's simulation, and the finger cannot lift the basket to
      // restore it. The body is therefore reset by hand, before the basket is put back at its
      // start.
      basket->ResetRigidbody();
      basket->transform().SetPosition({-2, -2, 0});
    }
    // An ASSERT ends the test here if the basket is still placed, as the remaining cases would
    // begin from a wrong state.
    ASSERT_FALSE(basket->Placed());
  }
}

TEST_F(DragTargetTest, APlacedObjectSortsWithTheStackingIndexUnlessItRestsOnTheBackLayer) {
  struct Case {
    DragObjectBase::SortingLayer sendTo;
    const char* layer;
    bool usesPointerIndex;
  };
  using L = DragObjectBase::SortingLayer;
  for (const Case& c : {Case{L::Background, "Background", true}, Case{L::Default, "Default", false}}) {
    SCOPED_TRACE(c.layer);
    cup->sendToSort = c.sendTo;
    cup->transform().SetPosition({0, -2, 0});
    GameController::Instance->layerIndex = 6;
    Drag({0, -2}, {2, 2});
    Seconds(0.6f);
    ASSERT_TRUE(cup->Placed());
    EXPECT_EQ(cup->renderer->sortingLayerName(), c.layer);
    // The pointer's index is 7 after this pickup; the event's stacking index is 0.
    EXPECT_EQ(cup->renderer->sortingOrder(), c.usesPointerIndex ? 7 : 0);
    cup->SetPlaced(false);
    cup->SetInteractable(true);
    cup->FlushTargets();
  }
}

TEST_F(DragTargetTest, APhysicsDropFallingThroughItsTargetIsCaughtThere) {
  Get<DraggablesBase>("Group")->doPassiveDetection = true;  // the group follows objects physics moves
  basket->snapOnTarget = true;
  basket->snapEvent = SnapType::Drop;
  basket->snapSpeed = 0.2f;
  basket->allowReplacement = true;
  basket->dropType = basket->initialDropType = DropType::Physics;
  Press({-2, -2});
  // Let go two units straight above the cart spot, the basket is not in its target yet and has to
  // fall into it.
  MoveTo({1, -1.5f});
  // A pickup gives the body its own settings back, so the gravity is set while the basket is
  // already held; set before the press, it could be overwritten.
  basket->rigidbody->SetGravityScale(1.0f);
  Release();
  ASSERT_TRUE(basket->isDropping);
  Seconds(1.0f);
  EXPECT_EQ(log.Count("Snapped", "Basket"), 1);
  EXPECT_NEAR(Pos(basket).x, 1.0f, EPS);
  EXPECT_NEAR(Pos(basket).y, -3.5f, EPS) << "held in the spot, not fallen through it";
  // The body is held by its constraints and not by switching it off: it stays simulated, as a
  // replaceable object should.
  EXPECT_EQ(basket->rigidbody->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_TRUE(basket->rigidbody->simulated());
}

TEST_F(DragTargetTest, PartsSortedOnlyOncePlacedKeepTheirOrderWhileCarried) {
  auto* handle = Get<engine::SpriteRenderer>("Cup/Handle");
  cup->sortSubrenderersOnlyOnPlaced = true;
  cup->sendToSort = DragObjectBase::SortingLayer::Background;
  GameController::Instance->layerIndex = 2;
  Press({0, -2});
  EXPECT_EQ(cup->renderer->sortingOrder(), 3);
  EXPECT_EQ(handle->sortingOrder(), 0) << "not placed: the handle keeps its order";
  MoveTo({2, 2});
  Release();
  Seconds(0.6f);
  ASSERT_TRUE(cup->Placed());
  // The cup was picked up with order 3 and keeps it on the Background layer, so the handle gets 3
  // + 1 = 4. While carried it had stayed at 0, behind the cup.
  EXPECT_EQ(handle->sortingOrder(), 4) << "placed: one in front of the cup";
  EXPECT_EQ(handle->sortingLayerName(), "Background");
}

TEST_F(DragTargetTest, OwnTargetsComeFirstThenTheNearestAndTheObjectsOwnCollidersLast) {
  // The collider is added to the cup's child, which makes it one of the cup's own and lets the
  // test check that it is chosen last.
  auto* handleCollider =
      cup->gameObject().transform().Find("Handle")->gameObject().AddComponent<engine::BoxCollider2D>();
  // Seen from here spot A is about 0.7 away, spot B about 3.5 and the cart spot about 5. The
  // distances make the nearest choice clear whatever the order in the lists.
  cup->transform().SetPosition({1.5f, 1.5f, 0});
  struct Case {
    const char* name;
    std::vector<engine::Collider2D*> active;
    engine::Collider2D* expected;
  };
  const std::vector<Case> cases = {
      {"its own target before a nearer foreign one", {wide, spotB, spotA}, spotA},
      {"the nearest of the others", {spotB, cartSpot, wide}, wide},
      {"a collider of its own only when nothing else is left", {handleCollider, spotB}, spotB},
      {"nothing active", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is filled by hand, so the choice depends on the sorting alone and not on the spots
    // a finger has crossed.
    cup->activeTargets.assign(c.active.begin(), c.active.end());
    EXPECT_EQ(cup->SortActiveTargets(), c.expected);
  }
  // A snap to a collider of its own does nothing.
  cup->Snap(handleCollider);
  EXPECT_FALSE(cup->snapped);
  EXPECT_FALSE(cup->IsSnapping());
}

TEST_F(DragTargetTest, AnObjectWhoseDependencyIsTakenAwayFallsOutOfPlace) {
  cup->dependencies = {basket};
  cup->dependenciesPlacedFirst = true;
  // Without replacement the placed basket would no longer be interactable, and the press that
  // lifts it out later would do nothing.
  basket->allowReplacement = true;
  // The basket goes first because the cup depends on it and asks for its dependencies to be placed
  // beforehand.
  Drag({-2, -2}, {1, -3.5f});
  ASSERT_TRUE(basket->Placed());
  Drag({0, -2}, {2, 2});
  Seconds(0.6f);
  ASSERT_TRUE(cup->Placed());
  log.events.clear();
  // Pressing is enough, no move is needed: the pickup takes the basket out of place, and that in
  // turn undoes the cup's placement and logs a drop for it.
  Press({1, -3.5f});  // the basket is lifted out of the cart
  EXPECT_FALSE(basket->Placed());
  EXPECT_FALSE(cup->Placed()) << "it needs the basket in place";
  EXPECT_EQ(log.Count("Dropped", "Cup"), 1);
  Release();
}

TEST_F(DragTargetTest, TheHintPointsAtTheLastOwnTargetNeverFilled) {
  cup->targets = {spotA, spotB};
  // The search favours the end of the list, so spot B is named first. Marking it as filled moves
  // the hint to spot A, and with both filled there is nothing left to point at and the result is
  // null.
  EXPECT_EQ(cup->GetHintTarget(), &spotB->transform());
  spotB->gameObject().GetComponent<DragTargetObject>()->place = true;
  EXPECT_EQ(cup->GetHintTarget(), &spotA->transform());
  spotA->gameObject().GetComponent<DragTargetObject>()->place = true;
  EXPECT_EQ(cup->GetHintTarget(), nullptr);
}

}  // namespace
