/*
 * Checks how colliders meet over simulated frames: which objects hear of a contact or trigger
 * overlap, in what order, and which layers, ignored pairs and kinematic settings let bodies meet.
 * Tests build objects with Box, add a ContactLog where events matter, tick a scene and compare the
 * strings that Take drains, so a later comparison sees just the events since the previous one.
 * Expected heights follow from the geometry: a unit box on a floor whose top is at y 0.5 rests
 * with its centre at 1.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, BothSidesHearACollisionWithTheirOwnView) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  // The box's underside starts at 1.5 and the floor's top is at 0.5, so it falls 1 unit and lands
  // at about 4.4 units per second. The velocity checks below use 3 as a loose bound on that.
  GameObject* box = Box("Box", {0, 2}, {1, 1}, true);
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* boxLog = box->AddComponent<ContactLog>();
  Frames(120);
  EXPECT_EQ(boxLog->Take(), Events{"enter Floor"}) << "one enter for the pair, however many points";
  EXPECT_EQ(floorLog->Take(), Events{"enter Box"});
  const Collision2D& seenByBox = boxLog->enters.at(0);
  EXPECT_EQ(seenByBox.collider.Get(), floor->GetComponent<BoxCollider2D>());
  EXPECT_EQ(seenByBox.otherCollider.Get(), box->GetComponent<BoxCollider2D>());
  // The floor was made without a body, so the other side's rigidbody is null here.
  EXPECT_EQ(seenByBox.rigidbody.Get(), nullptr);
  EXPECT_EQ(seenByBox.otherRigidbody.Get(), box->GetComponent<Rigidbody2D>());
  // A flat face resting on a flat face touches at two points, the ends of the shared edge.
  EXPECT_EQ(seenByBox.contactCount(), 2);
  EXPECT_NEAR(seenByBox.normal.y, 1.0f, 1e-4f) << "from the floor towards the box";
  EXPECT_GT(seenByBox.relativeVelocity.y, 3.0f) << "the floor meets the falling box going up, relatively";
  const Collision2D& seenByFloor = floorLog->enters.at(0);
  EXPECT_NEAR(seenByFloor.normal.y, -1.0f, 1e-4f);
  EXPECT_LT(seenByFloor.relativeVelocity.y, -3.0f);
  for (bool locked : boxLog->worldLocked) EXPECT_FALSE(locked) << "events arrive after the step";

  // Moving the body 5 units up separates the pair without any bounce, and one frame is enough for
  // both sides to hear the exit.
  box->GetComponent<Rigidbody2D>()->SetPosition({0, 5});
  Frames(1);
  EXPECT_EQ(boxLog->Take(), Events{"exit Floor"});
  EXPECT_EQ(floorLog->Take(), Events{"exit Box"});
}

TEST_F(ContactTest, TriggersReportEnterAndExitToBothObjectsAfterTheStep) {
  GameObject* zone = Box("Zone", {0, 0}, {1, 1});
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({-2, 0});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({6, 0});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  // Handlers may change the world: the ball stops itself inside the zone's enter handler.
  ballLog->onTriggerEnter = [&](Collider2D*) { rb->SetVelocity({0, 0}); };
  int enteredAt = -1;
  // Ticks one frame at a time to learn the exact frame of the first event. If none comes,
  // enteredAt stays -1 and the comparison below fails instead of looping on.
  for (int frame = 1; frame <= 30 && enteredAt < 0; frame++) {
    Frames(1);
    if (!ballLog->events.empty()) enteredAt = frame;
  }
  // The ball's edge crosses the zone's during frame 13 (1.25 units at 0.1 per frame); each step evaluates
  // contacts before it moves the bodies, so the overlap is reported by the step of frame 14.
  EXPECT_EQ(enteredAt, 14);
  EXPECT_EQ(ballLog->Take(), Events{"trigger enter Zone"});
  EXPECT_EQ(zoneLog->Take(), Events{"trigger enter Ball"});
  // Take empties events but leaves worldLocked alone, so entry 0 still belongs to the first
  // trigger enter.
  EXPECT_FALSE(ballLog->worldLocked.at(0));
  Frames(5);
  EXPECT_TRUE(ballLog->Take().empty()) << "staying inside reports nothing";
  EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->IsTouching(*zone->GetComponent<BoxCollider2D>()));

  zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(ballLog->Take(), Events{"trigger exit Zone"}) << "a collider leaving the world ends its contacts";
  EXPECT_EQ(zoneLog->Take(), Events{"trigger exit Ball"});

  // The stopped ball still lies in the zone, so enabling the collider has to report a new enter
  // though nothing moved.
  zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(zoneLog->Take(), Events{"trigger enter Ball"});
  // From here on just zoneLog may be read, because ballLog belongs to the destroyed ball.
  Destroy(ball);
  Frames(1);
  EXPECT_EQ(zoneLog->Take(), Events{"trigger exit Ball"})
      << "a destroyed collider's partners hear of it as it goes";
}

TEST_F(ContactTest, EventsReachComponentsOnTheBodysObjectToo) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  GameObject* cup = GameObject::Create("Cup");
  cup->transform().SetPosition({0, 2});
  cup->AddComponent<Rigidbody2D>();
  // Base has a collider but no body of its own, so its shape belongs to the body on Cup. Both logs
  // must then hear of the one landing.
  GameObject* base = GameObject::Create("Base", &cup->transform());
  base->AddComponent<BoxCollider2D>();
  auto* cupLog = cup->AddComponent<ContactLog>();
  auto* baseLog = base->AddComponent<ContactLog>();
  Frames(90);
  EXPECT_EQ(cupLog->Take(), Events{"enter Floor"});
  EXPECT_EQ(baseLog->Take(), Events{"enter Floor"});
  (void)floor;
}

// Drops a box onto a floor for each pair of layers, then compares the outcome with what the two
// matrix lookups say about the same pair.
TEST_F(ContactTest, TheLayerMatrixDecidesWhatCollides) {
  struct Case {
    const char* box;
    const char* floor;
    bool collide;
  };
  const Case cases[] = {
      {"Object", "Surface", true},
      {"Object", "Object", true},
      {"NoCollideObject", "Object", false},
      {"NoCollideObject", "Surface", true},
      {"IsBeingHeld", "Surface", false},
      {"Background", "Default", false},
      {"Default", "NoCollideOnPlaced", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " on " + c.floor);
    // A separate scene per case keeps the floor and box of one case away from the next. Frames
    // would tick the fixture's scene, so this one is ticked directly.
    Scene local;
    Time::Reset();
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    floor->SetLayer(Layer(c.floor));
    GameObject* box = Box("Box", {0, 2}, {1, 1}, true);
    box->SetLayer(Layer(c.box));
    for (int i = 0; i < 60; i++) local.Tick(1.0f / 60.0f);
    // After one second a held box rests at y 1, while a box in free fall has dropped nearly 5
    // units to about -2.9. The 0.9 bound tells the two apart.
    EXPECT_EQ(box->transform().position().y > 0.9f, c.collide);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(Layer(c.box), Layer(c.floor)), !c.collide);
    // Reads the floor's row and picks the box's bit, the reverse of the argument order above, so a
    // matrix filled on one side of the pair would fail.
    EXPECT_EQ(((Physics2D::GetLayerCollisionMask(Layer(c.floor)) >> Layer(c.box)) & 1u) != 0, c.collide)
        << "the matrix is symmetric";
  }
}

TEST_F(ContactTest, ChangingTheLayerAtRunTimeRefiltersContacts) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  floor->SetLayer(Layer("Surface"));
  GameObject* box = Box("Box", {0, 2}, {1, 1}, true);
  box->SetLayer(Layer("Object"));
  auto* log = box->AddComponent<ContactLog>();
  Frames(90);
  ASSERT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  // The box landed after about 27 of the 90 frames and has been still for a second, so the change
  // must both drop the contact and set the box falling again. Half a second of fall takes it from
  // 1 to about -0.25.
  box->SetLayer(Layer("IsBeingHeld"));
  Frames(30);
  EXPECT_LT(box->transform().position().y, 0.0f) << "a held object falls through the surface";
  EXPECT_EQ(log->Take(), (Events{"enter Floor", "exit Floor"}));
}

TEST_F(ContactTest, IgnoredPairsPassThroughEachOtherUntilRestored) {
  GameObject* floor = Box("Floor", {0, 0}, {10, 1});
  // Catches the box below the floor: the wall's top is at -2.5, so a unit box rests on it at -2.
  GameObject* wall = Box("Wall", {0, -3}, {10, 1});
  GameObject* box = Box("Box", {0, 1.0f}, {1, 1}, true);
  auto* floorCollider = floor->GetComponent<BoxCollider2D>();
  auto* boxCollider = box->GetComponent<BoxCollider2D>();
  Frames(30);
  ASSERT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  Physics2D::IgnoreCollision(boxCollider, floorCollider);
  // Asked with the colliders swapped, because an ignored pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(floorCollider, boxCollider));
  Frames(60);
  EXPECT_NEAR(box->transform().position().y, -2.0f, 0.03f) << "through the floor, onto the wall below";
  Physics2D::IgnoreCollision(boxCollider, floorCollider, false);
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(boxCollider, floorCollider));
  // The box now lies under the floor, so it is lifted above it again to let it land from the top.
  box->GetComponent<Rigidbody2D>()->SetPosition({0, 2});
  Frames(60);
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f) << "restored, the floor holds it again";
  (void)wall;
}

// Slides a kinematic box through a trigger and into a wall, once with full kinematic contacts and
// once without. By default neither the trigger nor the wall reports anything.
TEST_F(ContactTest, KinematicBodiesMeetStaticCollidersOnlyWhenAskedTo) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full kinematic contacts" : "default");
    Scene local;
    Time::Reset();
    GameObject* zone = Box("Zone", {0, 0});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* wall = Box("Wall", {2.5f, 0});
    GameObject* slider = Box("Slider", {-2, 0}, {0.5f, 0.5f}, true, RigidbodyType2D::Kinematic);
    auto* rb = slider->GetComponent<Rigidbody2D>();
    rb->SetUseFullKinematicContacts(full);
    // In 90 frames the slider covers 4.5 units, from x -2 to 2.5. It overlaps the zone while its
    // centre is between -0.75 and 0.75 and reaches the wall at 1.75, which gives the order of
    // events expected below.
    rb->SetVelocity({3, 0});
    auto* log = slider->AddComponent<ContactLog>();
    auto* wallLog = wall->AddComponent<ContactLog>();
    for (int i = 0; i < 90; i++) local.Tick(1.0f / 60.0f);
    if (full) {
      EXPECT_EQ(log->Take(), (Events{"trigger enter Zone", "trigger exit Zone", "enter Wall"}));
      EXPECT_EQ(wallLog->Take(), Events{"enter Slider"});
      std::vector<ContactPoint2D> points;
      // The slider ends inside the wall, so the contact is still live and has points to report.
      EXPECT_GT(slider->GetComponent<BoxCollider2D>()->GetContacts(points), 0);
    } else {
      EXPECT_TRUE(log->Take().empty());
      EXPECT_TRUE(wallLog->Take().empty());
    }
    EXPECT_GT(slider->transform().position().x, 2.4f) << "kinematic bodies are never pushed back";
  }
}

}  // namespace
}  // namespace physics_test
