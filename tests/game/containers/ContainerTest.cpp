/*
 * Checks how containers accept, place, sort, carry and release their contents, and how collisions
 * and colliders follow along. Most tests either drag an object with the pointer and let physics
 * drop it, or call SetContained directly to skip the fall, then advance frames and compare
 * positions, parents and containment state. Table cases usually share one scene and run in
 * sequence, so a case resets or releases what the previous one changed. Time matters: assertions
 * after a few frames look at a tween in progress, those after a second or more at the settled
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/containers/IContainerLid.h"
#include "tests/game/containers/ContainerLevel.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;
constexpr float DEG = 3.14159265f / 180.0f;

// A separate name gives these tests their own suite; the tests further down use the base fixture
// directly.
class ContainerTest : public ContainerLevelTest {};

// Fruit sprites have their pivot a quarter up from the bottom: 0.25 units at 100 pixels per unit, wide 0.5.
TEST_F(ContainerTest, ADroppedObjectFallsIntoTheBasketAndTravelsToItsSlot) {
  struct Case {
    const char* name;
    const char* object;
    engine::Vector2 release;
    int slot;
    bool placed;
    float slotAngle;  // degrees
  };
  const std::vector<Case> cases = {
      {"the nearest free slot", "Apple", {1.2f, 0.5f}, 1, true, 0.0f},
      {"the first free priority slot, turned with it", "Pear", {0.6f, 0.5f}, 2, true, 20.0f},
  };
  // Both cases fill the same basket: the apple is still in slot 1 when the pear arrives, which is
  // why the order after the loop is 1, 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContainableObject* o = Get<ContainableObject>(c.object);
    changes.clear();
    Drag(At(o), c.release);
    Seconds(1.5f);
    ASSERT_EQ(o->Container.Get(), basket);
    EXPECT_EQ(changes.back(), std::string(c.object) + " -> Basket");
    EXPECT_EQ(o->Placed(), c.placed);
    EXPECT_EQ(o->rigidbody.Get(), nullptr) << "contents move only with the container";
    EXPECT_EQ(o->transform().parent(), &Find("Basket/Contents")->transform());
    EXPECT_EQ(basket->GetContainableSlot(o), basket->ContentTargetStates[static_cast<size_t>(c.slot)].Get());
    const engine::Transform* slot = o->GetCurrentContainerSlot();
    // How far the object's origin ends below the slot. At 0 degrees it is 0.25; at 20 degrees it
    // is 0.5 * 0.342 + 0.25 * 0.940, about 0.406, so a tilted fruit sits lower than an upright
    // one.
    const float rise = 0.5f * std::sin(c.slotAngle * DEG) + 0.25f * std::cos(c.slotAngle * DEG);
    EXPECT_NEAR(o->transform().localPosition().x, slot->localPosition().x, EPS);
    EXPECT_NEAR(o->transform().localPosition().y, slot->localPosition().y - rise, EPS)
        << "rests on its pivot";
    EXPECT_NEAR(o->transform().localPosition().z, 0.0f, EPS);
    EXPECT_NEAR(o->transform().localEulerAngles().z, c.slotAngle, 0.01f);
  }
  EXPECT_EQ(basket->ContainmentOrder(), (std::vector<int32_t>{1, 2}));
}

TEST_F(ContainerTest, AFullBasketShutsItsPlacementColliderAndWhatFallsOnItLandsOnTheFloor) {
  Drag(At(apple), {1.2f, 0.5f});
  Seconds(1.5f);
  Drag(At(pear), {0.6f, 0.5f});
  Seconds(1.5f);
  // Two contents fill this basket. The disabled placement collider is what lets the plum fall
  // through instead of being caught.
  ASSERT_TRUE(basket->IsFull());
  EXPECT_FALSE(basket->Available());
  EXPECT_FALSE(basket->TargetPlacementCollider->enabled());

  Drag(At(plum), {1.7f, 0.5f});
  Seconds(2.0f);
  EXPECT_FALSE(plum->InContainer());
  EXPECT_NEAR(plum->transform().position().y, -3.45f, 0.05f) << "on the floor, through the full basket";
  EXPECT_NE(plum->rigidbody.Get(), nullptr);
}

TEST_F(ContainerTest, PickingAContentUpReleasesItWithItsBody) {
  Drag(At(apple), {1.2f, 0.5f});
  Seconds(1.5f);
  Drag(At(pear), {0.6f, 0.5f});
  Seconds(1.5f);
  ASSERT_TRUE(basket->IsFull());
  // Drops the entries from the two placements, so the list holds just what the press causes.
  changes.clear();
  // The press alone must release the content: parent, body and containment are all checked before
  // the pointer moves or lets go.
  Press(At(apple));
  EXPECT_FALSE(apple->InContainer());
  EXPECT_FALSE(apple->Placed());
  EXPECT_EQ(changes, (std::vector<std::string>{"Apple -> none"}));
  EXPECT_EQ(apple->transform().parent(), apple->originParent.Get());
  ASSERT_NE(apple->rigidbody.Get(), nullptr);
  EXPECT_TRUE(basket->TargetPlacementCollider->enabled()) << "room again";
  // The pear keeps its own slot, number 2; the others do not shift when the apple leaves.
  EXPECT_EQ(basket->ContainmentOrder(), (std::vector<int32_t>{2}));
  MoveTo({-2, 0});
  Release();
  Seconds(2.0f);
  EXPECT_NEAR(apple->transform().position().y, -3.45f, 0.05f) << "falls as a body again";
}

TEST_F(ContainerTest, SlotsAreChosenByPriorityThenDistanceAndSharedWithoutOccupySlots) {
  struct Case {
    const char* name;
    bool occupySlots;
    std::vector<const char*> filled;  // slots taken first
    const char* object;
    engine::Vector3 at;
    int expected;
  };
  const std::vector<Case> cases = {
      {"nearest", true, {}, "Apple", {0.5f, -1.1f, 0}, 0},
      {"taken slots are skipped", true, {"Slot A"}, "Apple", {0.5f, -1.1f, 0}, 1},
      {"a priority slot wins over a nearer one", true, {}, "Pear", {0.5f, -1.1f, 0}, 2},
      {"priority falls through to the next free one", true, {"Slot C"}, "Pear", {1.9f, -1.1f, 0}, 0},
      {"no free priority slot: the nearest free", true, {"Slot C", "Slot A"}, "Pear", {1.9f, -1.1f, 0}, 1},
      {"without OccupySlots a taken slot is shared", false, {"Slot A"}, "Apple", {0.5f, -1.1f, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fills from the previous case would otherwise still count as taken slots.
    basket->ContainedObjects.clear();
    basket->OccupySlots = c.occupySlots;
    // Writes the occupancy records directly, with the cup standing in as the occupant. The slot
    // names are looked up because the records hold indices: Slot A is 0, Slot B is 1 and Slot C is
    // 2.
    for (const char* s : c.filled)
      for (size_t i = 0; i < basket->ContentTargetStates.size(); i++)
        if (basket->ContentTargetStates[i]->gameObject().GetName() == s)
          basket->ContainedObjects.push_back({static_cast<int32_t>(i), engine::Ref<ContainableObject>(cup)});
    ContainableObject* o = Get<ContainableObject>(c.object);
    o->transform().SetPosition(c.at);
    EXPECT_EQ(basket->GetAvailableSlot(o), c.expected);
  }
  // With no slots at all there is nothing to choose, even though the basket is empty, and the
  // result is -1.
  basket->ContainedObjects.clear();
  basket->ContentTargetStates.clear();
  EXPECT_EQ(basket->GetAvailableSlot(apple), -1);
}

TEST_F(ContainerTest, NoSlotLogsTheErrorAndTheObjectStaysWhereItIs) {
  // Has to exist before SetContained runs, since the error is logged during that call.
  engine::LogCapture capture;
  basket->ContentTargetStates.clear();
  const engine::Vector3 before = apple->transform().position();
  apple->SetContained(basket, false);
  EXPECT_TRUE(capture.Contains(
      engine::LogLevel::Error,
      "No container slot found for Apple, check that ContentTargetStates contains all slots"));
  // The two sides differ after this failure: the basket has no record of the apple, while the
  // apple still points at the basket. Code that reads one side cannot assume the other.
  EXPECT_TRUE(basket->ContainedObjects.empty());
  EXPECT_EQ(apple->Container.Get(), basket) << "it still counts itself contained until picked up";
  EXPECT_NE(apple->transform().parent(), &Find("Basket/Contents")->transform());
  Seconds(0.5f);
  EXPECT_NEAR((apple->transform().position() - before).magnitude(), 0.0f, EPS);
}

TEST_F(ContainerTest, OneSlotTweenAtATime) {
  apple->SetContained(basket, false);
  // Three frames leave the apple's slot tween still running when the pear is added.
  world.Frames(3);
  // Taken before the pear is re-parented and compared in world space, so the check also shows that
  // the change of parent does not move it.
  const engine::Vector3 pearLocal = (pear->transform().position());
  pear->SetContained(basket, false);
  EXPECT_EQ(basket->ContainedObjects.size(), 2u) << "recorded";
  EXPECT_EQ(pear->transform().parent(), &Find("Basket/Contents")->transform()) << "re-parented";
  Seconds(1.0f);
  EXPECT_NEAR((pear->transform().position() - pearLocal).magnitude(), 0.0f, EPS) << "but not moved";
  EXPECT_NEAR(apple->transform().localPosition().x, Slot("Basket/Contents/Slot A")->localPosition().x, EPS);

  // Releasing any content stops the running tween, whichever content it moves.
  basket->RemoveContent(pear);
  // RemoveContent is called directly here instead of going through SetUncontained, so the test
  // empties the pear's own reference itself.
  pear->Container = engine::Ref<Container>();
  plum->SetContained(basket, false);  // basket: apple, plum; a fresh tween for plum
  world.Frames(3);
  // Without a running tween at this point, the check that removal stops it would pass for no
  // reason.
  ASSERT_TRUE(engine::Tween::IsTweening(basket->snapContentTween));
  // The plum is partway to its slot. Removing the apple must freeze it right here, not send it on
  // to the slot or back.
  const engine::Vector3 plumAt = plum->transform().localPosition();
  basket->RemoveContent(apple);
  EXPECT_FALSE(engine::Tween::IsTweening(basket->snapContentTween));
  world.Frames(5);
  EXPECT_NEAR((plum->transform().localPosition() - plumAt).magnitude(), 0.0f, EPS);
}

TEST_F(ContainerTest, UnlimitedCapacityNeverFills) {
  // Zero means no limit. Three contents go in, one more than fills the basket in the other tests,
  // and sharing slots keeps the number of slots from becoming the limit instead.
  basket->MaxItems = 0;
  basket->OccupySlots = false;
  for (ContainableObject* o : {apple, pear, plum}) {
    o->SetContained(basket, true);
    world.Frames(2);
  }
  EXPECT_EQ(basket->ContainedObjects.size(), 3u);
  EXPECT_FALSE(basket->IsFull());
  EXPECT_TRUE(basket->TargetPlacementCollider->enabled());
}

TEST_F(ContainerTest, ContentsSortFromTheirContainer) {
  struct Case {
    Container::SortLayer sort;
    const char* slot;  // the content is put into this slot
    int expected;      // the basket draws at 5
  };
  // Slot depths only matter here: distance to a slot is measured in 3D.
  Slot("Basket/Contents/Slot A")->SetLocalPosition({-0.6f, -0.1f, 2.5f});
  Slot("Basket/Contents/Slot B")->SetLocalPosition({0.0f, -0.1f, 3.5f});
  const std::vector<Case> cases = {
      {Container::SortLayer::Behind, "Slot C", 4},
      {Container::SortLayer::InFront, "Slot C", 6},
      {Container::SortLayer::UseSlotZ, "Slot A", 7},  // z 2.5: halves to even, +2
      {Container::SortLayer::UseSlotZ, "Slot B", 9},  // z 3.5: +4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    basket->ContainedObjsSort = c.sort;
    // A single priority slot forces the choice, so the case does not depend on where the apple
    // happens to be.
    apple->PriorityTargetStates = {
        engine::Ref<engine::Transform>(Slot(std::string("Basket/Contents/") + c.slot))};
    apple->SetContained(basket, true);
    world.Frames(2);
    EXPECT_EQ(apple->renderer->sortingOrder(), c.expected);
    EXPECT_EQ(apple->gameObject().layer(), basket->gameObject().layer());
    // Frees the slot and the apple for the next case, which sets a new sort mode before containing
    // it again.
    apple->SetUncontained();
    world.Frames(2);
  }
}

TEST_F(ContainerTest, AFilledBoxClosesItsLidAndTakesNothingMore) {
  Drag(At(plum), {-1.5f, 3.0f});
  Seconds(1.5f);
  ASSERT_EQ(plum->Container.Get(), box);
  EXPECT_TRUE(plum->Placed());
  // One plum is enough to fill the box, and filling it is what shuts the lid; nothing in the test
  // closes it.
  EXPECT_TRUE(box->IsClosed());
  EXPECT_NEAR(Find("Box/Lid")->transform().localEulerAngles().z, 0.0f, 0.01f) << "swung shut";

  // Emptied but shut: still not available, so a drop passes through it.
  Press(At(plum));
  MoveTo({0.2f, 0.5f});
  Release();
  Seconds(1.0f);
  EXPECT_FALSE(box->Available());
  // Same release point as the plum's drop, so the different outcome comes from the shut lid alone.
  Drag(At(apple), {-1.5f, 3.0f});
  Seconds(2.0f);
  EXPECT_FALSE(apple->InContainer());
}

TEST_F(ContainerTest, AStartContainerHoldsItsContentAndCarriesIt) {
  ASSERT_EQ(cup->Container.Get(), tray);
  EXPECT_EQ(changes.size(), 0u) << "settled before the test listened";
  // The slot is at 0.6 and the cup rests 0.25 below it, which gives 0.35 without a fall or a
  // visible tween.
  EXPECT_NEAR(cup->transform().localPosition().y, 0.6f - 0.25f, EPS) << "at its slot at once";
  EXPECT_TRUE(cup->Placed());
  EXPECT_EQ(cup->renderer->sortingOrder(), tray->renderer->sortingOrder() - 1) << "behind by default";

  Press(At(tray));
  // The colliders are off from press to release. The cup must stay contained through both
  // switches, as losing the tray's colliders is not a release.
  for (const auto& c : tray->Colliders) EXPECT_FALSE(c->enabled()) << "no shoving while held";
  MoveTo({0.0f, 2.5f});
  EXPECT_NEAR(At(cup).x - At(tray).x, 0.0f, EPS) << "the cup rides along";
  EXPECT_TRUE(cup->InContainer());
  Release();
  for (const auto& c : tray->Colliders) EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(cup->InContainer());
}

TEST_F(ContainerTest, ContentsBobAfterArrivingUntilPickedUp) {
  struct Case {
    const char* name;
    ContainerMediumBouyancy bob;
    float after;      // seconds after arrival
    float expectedY;  // offset from the rest height
  };
  const float quarter = 0.25f;
  // The bob values are a flag for rotation instead of height, the number of cycles, the amplitude
  // and the seconds per cycle. A sine peaks a quarter into its cycle, so 0.25 s gives the full
  // 0.2. At 1.25 s the second cycle peaks at half of that, 0.1. Two cycles of 1 s are over by 2.5
  // s, which leaves 0.
  const std::vector<Case> cases = {
      {"a quarter cycle up", {false, 2, 0.2f, 1.0f}, quarter, 0.2f},
      {"the second cycle has half the amplitude", {false, 2, 0.2f, 1.0f}, 1.0f + quarter, 0.1f},
      {"done after the cycles", {false, 2, 0.2f, 1.0f}, 2.5f, 0.0f},
      {"bobTime 0 ends at once", {false, 3, 0.2f, 0.0f}, quarter, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basket->MediumBouyancy = c.bob;
    // With no time spent on the slot tween, the moment of containment is also the start of the
    // bob.
    basket->FinePositionTime = 0.0f;
    apple->PriorityTargetStates = {engine::Ref<engine::Transform>(Slot("Basket/Contents/Slot B"))};
    apple->SetContained(basket, true);
    // The zero-length slot tween ends on the first frame, and the first bob step follows in that frame.
    world.Frames(static_cast<int>(c.after * 60.0f + 0.5f));
    // Slot B's height of -0.1 less the 0.25 from pivot to slot, so the content rests at -0.35.
    const float rest = -0.1f - 0.25f;
    EXPECT_NEAR(apple->transform().localPosition().y, rest + c.expectedY, 0.01f);
    apple->SetUncontained();
    world.Frames(200);
  }
}

TEST_F(ContainerTest, ABobbingContentPickedUpStopsInThatFrameWhereItIs) {
  // The flag selects rotation here, so the amplitude of 10 is an angle and the test watches the z
  // rotation.
  basket->MediumBouyancy = {true, 3, 10.0f, 1.0f};
  basket->FinePositionTime = 0.0f;
  apple->SetContained(basket, true);
  world.Frames(10);
  apple->isBeingHeld = true;  // as a pickup sets it, without the pickup's own rotation
  // One frame is allowed for the bob to notice the hold. The angle read after it must then stay
  // the same for 20 more frames, although the cycles have time left.
  world.Frames(1);
  const float angle = apple->transform().localEulerAngles().z;
  world.Frames(20);
  EXPECT_NEAR(apple->transform().localEulerAngles().z, angle, 1e-4f);
  EXPECT_FALSE(std::isnan(angle));
}

}  // namespace

namespace {

// Reads the ignore flag that physics keeps for this pair of colliders; it says nothing about
// layers or disabled colliders.
bool Ignored(const ContainableObject* o, const engine::Collider2D* other) {
  return engine::Physics2D::GetIgnoreCollision(o->collider.Get(), other);
}

TEST_F(ContainerLevelTest, CollisionFilteringFollowsTheTypeAndTheUncontainedSetting) {
  struct Case {
    const char* name;
    ContainableObject::CollisionsType uncontained;
    bool floorIgnored;
    bool basketIgnored;
  };
  const std::vector<Case> cases = {
      {"only the scene floor", ContainableObject::CollisionsType::SceneFloor, true, true},
      {"surfaces outside containers come back", ContainableObject::CollisionsType::AllNonContainerSurfaces,
       false, true},
      {"everything comes back", ContainableObject::CollisionsType::AllCollisions, false, false},
  };
  auto* floor = Get<engine::Collider2D>("Floor");
  auto* bottom = Get<engine::Collider2D>("Basket/Bottom");
  apple->SceneFloorCollider = engine::Ref<engine::Collider2D>();  // so the first pass ignores the floor too
  // The cases go from the narrowest setting to the widest. The first leaves both colliders
  // ignored, so the later ones show that collisions are really restored: first the floor, then the
  // basket too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apple->UncontainedCollisions = c.uncontained;
    // The argument is the same in each case; the differing results come from
    // UncontainedCollisions.
    apple->SetContainerCollisions(ContainableObject::CollisionsType::SceneFloor);
    EXPECT_EQ(Ignored(apple, floor), c.floorIgnored);
    EXPECT_EQ(Ignored(apple, bottom), c.basketIgnored);
  }
}

TEST_F(ContainerLevelTest, ADropOpensOnlyAvailableContainersAndLeavesFullOnesAlone) {
  auto* basketWall = Get<engine::Collider2D>("Basket/Left Wall");
  auto* boxBottom = Get<engine::Collider2D>("Box/Bottom");
  EXPECT_TRUE(Ignored(plum, basketWall)) << "containers are ignored until a drop";
  apple->SetContained(basket, true);
  pear->SetContained(basket, true);
  ASSERT_TRUE(basket->IsFull());
  // Sets the pair to colliding by hand. If the drop treated the full basket like an unavailable
  // one it would turn the flag back to ignored, so a flag that is still false shows the basket was
  // skipped.
  Helpers::IgnoreCollision(*plum->collider, *basketWall, false);  // whatever state it had before

  Press(At(plum));
  MoveTo({-2.5f, 0.0f});
  Release();
  EXPECT_FALSE(Ignored(plum, basketWall)) << "a full container is skipped";
  EXPECT_FALSE(Ignored(plum, boxBottom)) << "an available one is met";

  // A shut lid makes the box unavailable: the next drop ignores it again.
  box->LidInterface()->Close(nullptr);
  Press(At(plum));
  MoveTo({-2.5f, 0.5f});
  Release();
  EXPECT_TRUE(Ignored(plum, boxBottom));
}

TEST_F(ContainerLevelTest, AContentTakesTheContainedLayerAndCanBeSwitchedOff) {
  // Both settings are read when the object becomes contained, so they are set before the drag.
  // Being switched off means neither interactable nor collidable, while the game object is still
  // contained.
  pear->ContainedLayer = "NoCollideObject";
  pear->DeactivateWhenContained = true;
  Drag(At(pear), {0.6f, 0.5f});
  Seconds(1.0f);
  ASSERT_TRUE(pear->InContainer());
  EXPECT_EQ(pear->gameObject().layer(), engine::Layers::NameToLayer("NoCollideObject"));
  EXPECT_FALSE(pear->Interactable());
  EXPECT_FALSE(pear->collider->enabled());
}

}  // namespace

namespace {

TEST_F(ContainerLevelTest, TheSlotTweenEndsOnTheSlotAsPlacedOrWhereTheSlotMovedTo) {
  struct Case {
    const char* name;
    ContainmentPlacementType placement;
    bool tracking;
    engine::Vector2 expected;  // local, after the slot moved from (0, -0.1) to (0.3, 0.2) halfway
  };
  // Resting subtracts the 0.25 pivot height from the slot and hanging does not. From the old slot
  // that gives -0.1 - 0.25 = -0.35 or plain -0.1; tracking uses the new slot, 0.2 - 0.25 = -0.05,
  // with x at 0.3.
  const std::vector<Case> cases = {
      {"resting on its pivot, to where the slot was",
       ContainmentPlacementType::RestOnFloor,
       false,
       {0, -0.35f}},
      {"hanging from its pivot", ContainmentPlacementType::HangOnPivot, false, {0, -0.1f}},
      {"tracking follows the slot", ContainmentPlacementType::RestOnFloor, true, {0.3f, -0.05f}},
  };
  engine::Transform* slot = Slot("Basket/Contents/Slot B");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the slot at its moved position.
    slot->SetLocalPosition({0, -0.1f, 0});
    basket->ContainmentPlacement = c.placement;
    basket->TrackActiveTargetForContents = c.tracking;
    apple->PriorityTargetStates = {engine::Ref<engine::Transform>(slot)};
    apple->SetContained(basket, false);
    // Short enough that the tween is still under way when the slot moves; after it has ended,
    // tracking could not be told apart from not tracking.
    Seconds(0.1f);
    slot->SetLocalPosition({0.3f, 0.2f, 0});
    Seconds(0.5f);
    EXPECT_NEAR(apple->transform().localPosition().x, c.expected.x, EPS);
    EXPECT_NEAR(apple->transform().localPosition().y, c.expected.y, EPS);
    apple->SetUncontained();
    Seconds(1.0f);
  }
}

TEST_F(ContainerLevelTest, AContainerCarriedByAnotherObjectSwitchesItsCollidersOffToo) {
  EXPECT_TRUE(basket->ThisIsPartOfObject(basket));
  EXPECT_FALSE(basket->ThisIsPartOfObject(tray));
  EXPECT_FALSE(basket->ThisIsPartOfObject(nullptr));
  // Keeps the world position, so only the ownership changes. The basket counts as part of itself
  // and of an object above it in the hierarchy, which is how a press on the tray reaches the
  // basket's collider.
  Find("Basket")->transform().SetParent(&Find("Tray")->transform(), true);
  EXPECT_TRUE(basket->ThisIsPartOfObject(tray)) << "the tray carries the basket now";
  Press(At(tray));
  EXPECT_FALSE(basket->TargetPlacementCollider->enabled());
  Release();
  EXPECT_TRUE(basket->TargetPlacementCollider->enabled());
}

}  // namespace
