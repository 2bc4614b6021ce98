/*
 * Runs Rigidbody2D and its colliders through whole scene frames and checks that the physics body
 * and the object's transform agree. Tests build objects with the fixture's Box(), change the body
 * or the transform, step with Frames() and compare positions, contacts or query results. The two
 * directions differ in timing: setting the body's position moves the transform at once, while a
 * moved transform reaches the body at the next frame, SyncTransforms() or query. New objects go to
 * the most recently created scene, so tests with a local Scene tick that one instead of the
 * fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, BoxFallsOntoTheFloorAndRestsThere) {
  Box("Floor", {0, 0}, {10, 1});
  GameObject* box = Box("Box", {0, 3}, {1, 1}, true);
  auto* rb = box->GetComponent<Rigidbody2D>();
  // Three seconds leave time to fall two units, settle and go to sleep.
  Frames(180);
  // Resting on the floor's top (0.5) by its half height, give or take the solver's contact skin.
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
  EXPECT_TRUE(rb->IsSleeping());
  std::vector<ContactPoint2D> points;
  EXPECT_EQ(rb->GetContacts(points), 2) << "a box flat on the floor touches it at both corners";
  // The normal points up, from the floor towards the box.
  for (const ContactPoint2D& p : points) EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
}

TEST_F(BodyTest, PropertiesSetBeforeTheBodyWakesApplyWhenItDoes) {
  GameObject* go = GameObject::Create("Ball");
  // While the object is inactive the setters can do no more than store their values; activation
  // has to carry them over to the simulated body.
  go->SetActive(false);
  go->AddComponent<CircleCollider2D>();
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({2, 0});
  rb->SetAngularVelocity(90.0f);
  rb->SetMass(3.0f);
  // With no drag and no gravity, 60 frames are exactly one second of free motion: 2 units along x
  // and 90 degrees of turn.
  rb->SetDrag(0.0f);
  rb->SetAngularDrag(0.0f);
  go->SetActive(true);
  Frames(60);
  EXPECT_NEAR(go->transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 0.01f);
  EXPECT_NEAR(go->transform().eulerAngles().z, 90.0f, 0.01f);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  // A disc of radius 0.5 and mass 3 has inertia m r^2 / 2.
  EXPECT_NEAR(rb->inertia(), 3.0f * 0.25f / 2.0f, 1e-4f);
}

TEST_F(BodyTest, AutoMassComesFromDensityAndACentreOfMassCanBeSet) {
  GameObject* go = Box("Plank", {0, 0}, {2, 1}, true);
  auto* rb = go->GetComponent<Rigidbody2D>();
  go->GetComponent<BoxCollider2D>()->SetDensity(2.0f);
  // Mass now follows density times area: 2 x (2 x 1) = 4.
  rb->SetUseAutoMass(true);
  // Applies pending changes without stepping, so the plank is still at the origin when its mass is
  // read.
  Physics2D::SyncTransforms();
  EXPECT_NEAR(rb->mass(), 4.0f, 1e-4f);
  EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-5f);
  rb->SetCenterOfMass({0.5f, 0});
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-5f);
  // Going back to a mass set by hand must keep the centre chosen above; it is checked again at the
  // end.
  rb->SetUseAutoMass(false);
  rb->SetMass(1.0f);
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);
}

TEST_F(BodyTest, ZeroInertiaWithAnOffsetCentreIsAcceptedAndTheBodyStillFalls) {
  GameObject* go = Box("Plank", {0, 2}, {2, 0.5f}, true);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetCenterOfMass({0.6f, 0});
  rb->SetInertia(0.0f);  // restoring a snapshot of a body that had none used to abort inside Box2D
  // Half a second of falling has to take the plank down by at least 0.5 units.
  Frames(30);
  EXPECT_FLOAT_EQ(rb->inertia(), 0.0f);
  EXPECT_LT(go->transform().position().y, 1.5f);
}

// Every property, read and written back in one fixed order, the way the game snapshots a body.
struct BodySnapshot {
  float angularDrag, angularVelocity;
  RigidbodyType2D bodyType;
  Vector2 centerOfMass;
  CollisionDetectionMode2D collisionDetectionMode;
  RigidbodyConstraints2D constraints;
  float drag;
  bool freezeRotation;
  float gravityScale, inertia;
  RigidbodyInterpolation2D interpolation;
  bool isKinematic;
  float mass;
  Vector2 position;
  float rotation;
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
  bool simulated;
  RigidbodySleepMode2D sleepMode;
  bool useAutoMass, useFullKinematicContacts;
  Vector2 velocity;

  explicit BodySnapshot(const Rigidbody2D& rb)
      : angularDrag(rb.angularDrag()),
        angularVelocity(rb.angularVelocity()),
        bodyType(rb.bodyType()),
        centerOfMass(rb.centerOfMass()),
        collisionDetectionMode(rb.collisionDetectionMode()),
        constraints(rb.constraints()),
        drag(rb.drag()),
        freezeRotation(rb.freezeRotation()),
        gravityScale(rb.gravityScale()),
        inertia(rb.inertia()),
        interpolation(rb.interpolation()),
        isKinematic(rb.isKinematic()),
        mass(rb.mass()),
        position(rb.position()),
        rotation(rb.rotation()),
        sharedMaterial(rb.sharedMaterial()),
        simulated(rb.simulated()),
        sleepMode(rb.sleepMode()),
        useAutoMass(rb.useAutoMass()),
        useFullKinematicContacts(rb.useFullKinematicContacts()),
        velocity(rb.velocity()) {}
  // Several setters touch the same underlying state, and this order puts the derived ones last:
  // constraints before freezeRotation, body type before isKinematic, inertia before mass. The
  // restore therefore holds only if a later setter leaves intact what an earlier one wrote.
  void WriteTo(Rigidbody2D& rb) const {
    rb.SetAngularDrag(angularDrag);
    rb.SetAngularVelocity(angularVelocity);
    rb.SetBodyType(bodyType);
    rb.SetCenterOfMass(centerOfMass);
    rb.SetCollisionDetectionMode(collisionDetectionMode);
    rb.SetConstraints(constraints);
    rb.SetDrag(drag);
    rb.SetFreezeRotation(freezeRotation);
    rb.SetGravityScale(gravityScale);
    rb.SetInertia(inertia);
    rb.SetInterpolation(interpolation);
    rb.SetIsKinematic(isKinematic);
    rb.SetMass(mass);
    rb.SetPosition(position);
    rb.SetRotation(rotation);
    rb.SetSharedMaterial(sharedMaterial);
    rb.SetSimulated(simulated);
    rb.SetSleepMode(sleepMode);
    rb.SetUseAutoMass(useAutoMass);
    rb.SetUseFullKinematicContacts(useFullKinematicContacts);
    rb.SetVelocity(velocity);
  }
};

TEST_F(BodyTest, ABodyFrozenMovedAndSpunReturnsToItsSnapshot) {
  // The static pass matters because WriteTo() sets isKinematic after the body type, which must not
  // turn a static body into another type.
  for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Static}) {
    SCOPED_TRACE(static_cast<int>(type));
    // A fresh scene for each type, so the second body does not share a world with the first.
    Scene local;
    Time::Reset();
    GameObject* go = Box("Cup", {1, 2}, {1, 0.5f}, true, type);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.5f);
    rb->SetDrag(0.25f);
    rb->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.1f, 0.5f));
    if (type == RigidbodyType2D::Dynamic) rb->SetVelocity({1, 0});
    // One step before the snapshot, so it records a body in motion and not just the values set
    // above.
    local.Tick(1.0f / 60.0f);
    BodySnapshot before(*rb);
    // From here nearly everything the snapshot holds is disturbed: constraints, gravity, type,
    // position, angle and spin.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    rb->SetGravityScale(0.0f);
    rb->SetIsKinematic(true);
    rb->SetPosition({4, -1});
    rb->SetRotation(75.0f);
    rb->SetAngularVelocity(200.0f);
    for (int i = 0; i < 3; i++) local.Tick(1.0f / 60.0f);
    before.WriteTo(*rb);
    // No tick lies between writing and reading, so each setter has to show its value at once.
    // Position and velocity are compared exactly, which rules out a lossy round trip.
    BodySnapshot after(*rb);
    EXPECT_EQ(after.bodyType, type);
    EXPECT_EQ(after.position, before.position);
    EXPECT_FLOAT_EQ(after.rotation, before.rotation);
    EXPECT_EQ(after.velocity, before.velocity);
    EXPECT_FLOAT_EQ(after.angularVelocity, before.angularVelocity);
    EXPECT_EQ(after.constraints, before.constraints);
    EXPECT_FLOAT_EQ(after.gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(after.drag, 0.25f);
    EXPECT_FLOAT_EQ(after.mass, before.mass);
    EXPECT_NEAR(after.inertia, before.inertia, 1e-6f);
    EXPECT_EQ(after.sharedMaterial, before.sharedMaterial);
    // The restored position must also have reached the transform, again without a frame.
    EXPECT_EQ(go->transform().position(), Vector3(before.position.x, before.position.y, 0));
  }
}

TEST_F(BodyTest, ConstraintsHoldTheFrozenAxes) {
  struct Case {
    RigidbodyConstraints2D constraints;
    // What an unconstrained push would do on each axis; a frozen axis must stay put even though
    // the same push is applied.
    bool xMoves, yMoves, turns;
  };
  const Case cases[] = {
      {RigidbodyConstraints2D::None, true, true, true},
      {RigidbodyConstraints2D::FreezeRotation, true, true, false},
      {RigidbodyConstraints2D::FreezePositionX, false, true, true},
      {RigidbodyConstraints2D::FreezePositionY, true, false, true},
      {RigidbodyConstraints2D::FreezeAll, false, false, false},
  };
  for (const Case& c : cases) {
    Scene local;
    Time::Reset();
    GameObject* go = Box("Box", {0, 0}, {1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetConstraints(c.constraints);
    rb->SetVelocity({3, 2});
    // Every case gets the same velocity and spin, so the constraint is the one thing that differs.
    rb->AddTorque(5.0f, ForceMode2D::Impulse);
    for (int i = 0; i < 30; i++) local.Tick(1.0f / 60.0f);
    Vector3 p = go->transform().position();
    SCOPED_TRACE(static_cast<int>(c.constraints));
    // Movement beyond 0.1 units counts as moving. At 3 units a second for half a second, x can
    // travel up to 1.5, so a free axis is easy to tell from a frozen one.
    EXPECT_EQ(std::fabs(p.x) > 0.1f, c.xMoves);
    EXPECT_EQ(std::fabs(p.y) > 0.1f, c.yMoves);
    // DeltaAngle wraps the difference, so a body that has spun more than a full turn is judged by
    // its final angle.
    EXPECT_EQ(std::fabs(Mathf::DeltaAngle(0.0f, rb->rotation())) > 1.0f, c.turns);
    if (!c.xMoves) {
      EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    }
    if (!c.yMoves) {
      EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    }
    // True for FreezeRotation and for FreezeAll, since the latter includes the rotation.
    EXPECT_TRUE(rb->freezeRotation() == !c.turns);
  }
}

TEST_F(BodyTest, AFullyFrozenBodyHoldsUpWhatLandsOnIt) {
  GameObject* shelf = Box("Shelf", {0, 0}, {2, 0.5f}, true);
  // The shelf falls like other dynamic bodies unless its constraints hold it, and they must also
  // withstand the cup's impact.
  shelf->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  GameObject* cup = Box("Cup", {0, 2}, {0.5f, 0.5f}, true);
  Frames(120);
  EXPECT_NEAR(shelf->transform().position().y, 0.0f, 1e-5f);
  // Shelf half height 0.25 plus cup half height 0.25.
  EXPECT_NEAR(cup->transform().position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesExactlyAndPushesWhatIsInTheWay) {
  GameObject* pusher = Box("Pusher", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
  // The boxes start with a gap of 0.2 between their edges, which the pusher closes in four steps
  // of 0.05.
  GameObject* crate = Box("Crate", {1.2f, 0}, {1, 1}, true);
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 30; i++) {
    rb->MovePosition({0.05f * i, 0});
    rb->MoveRotation(0.0f);
    Frames(1);
    // ASSERT stops at the first missed step, as later targets would miss too.
    ASSERT_FLOAT_EQ(pusher->transform().position().x, 0.05f * i) << "step " << i;
  }
  EXPECT_EQ(rb->velocity(), Vector2::zero()) << "the move does not leave a velocity behind";
  // The pusher ends at 1.5 with its right edge at 2, so the crate, first centred at 1.2, cannot
  // still be where it was.
  EXPECT_GT(crate->transform().position().x, 1.5f) << "the crate was pushed";
  rb->MoveRotation(90.0f);
  Frames(1);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
}

TEST_F(BodyTest, DynamicMovePositionFollowsTheTargetDespiteGravity) {
  GameObject* held = Box("Held", {0, 0}, {1, 1}, true);
  auto* rb = held->GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 20; i++) {
    rb->MovePosition({0.1f * i, 0.05f * i});
    // Velocity is cleared after the move is requested, so the pending target must not depend on
    // the velocity that is set.
    rb->SetVelocity(Vector2::zero());
    rb->SetAngularVelocity(0.0f);
    Frames(1);
    EXPECT_NEAR(held->transform().position().x, 0.1f * i, 1e-4f);
    EXPECT_NEAR(held->transform().position().y, 0.05f * i, 1e-4f);
  }
  // A jump further than one step may travel still arrives.
  rb->MovePosition({-3, 4});
  Frames(1);
  EXPECT_NEAR(held->transform().position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(held->transform().position().y, 4.0f, 1e-4f);
}

TEST_F(BodyTest, AddingAndRemovingABodyMovesItsCollidersBetweenBodies) {
  GameObject* go = Box("Cup", {0, 2});
  GameObject* handle = GameObject::Create("Handle", &go->transform());
  handle->transform().SetLocalPosition({0.6f, 0});
  auto* handleCollider = handle->AddComponent<BoxCollider2D>();
  handleCollider->SetSize({0.2f, 0.2f});
  Frames(10);
  EXPECT_FLOAT_EQ(go->transform().position().y, 2.0f) << "without a body it stays where it is";
  // Colliders without a Rigidbody2D do not add to this count, even though both exist by now.
  EXPECT_EQ(World().bodyCount(), 0);

  auto* rb = go->AddComponent<Rigidbody2D>();
  Frames(10);
  EXPECT_LT(go->transform().position().y, 1.9f);
  EXPECT_EQ(handleCollider->attachedRigidbody(), rb) << "a child's collider joins the body above it";
  EXPECT_EQ(go->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  std::vector<Collider2D*> attached;
  EXPECT_EQ(rb->GetAttachedColliders(attached), 2);

  Destroy(rb);
  // Lets the removal take effect before the resting height is read.
  Frames(1);
  float y = go->transform().position().y;
  Frames(10);
  EXPECT_FLOAT_EQ(go->transform().position().y, y) << "back on static bodies, nothing falls";
  EXPECT_EQ(handleCollider->attachedRigidbody(), nullptr);
  // Read back instead of computed, because the handle has fallen along with its parent.
  Vector3 h = handle->transform().position();
  EXPECT_EQ(Physics2D::OverlapPoint({h.x, h.y}), handleCollider) << "the child's collider is still queryable";
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
  GameObject* go = Box("Box", {0, 0}, {1, 1}, true);
  auto* rb = go->GetComponent<Rigidbody2D>();
  // Without gravity, the transform writes are the one source of movement.
  rb->SetGravityScale(0.0f);
  Frames(1);
  go->transform().SetPosition({5, 5});
  go->transform().SetEulerAngles({0, 0, 30});
  Frames(1);
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
  rb->SetPosition({-1, 2});
  EXPECT_NEAR(go->transform().position().x, -1.0f, 1e-6f) << "setting the body moves the transform at once";
  // No frame has run since SetPosition, so the query must already see the new place.
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 2}), go->GetComponent<BoxCollider2D>());
}

TEST_F(BodyTest, ASimulationSwitchedOffFreezesTheBodyAndHidesItFromQueries) {
  GameObject* go = Box("Box", {0, 0}, {1, 1}, true);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  Frames(30);
  EXPECT_FLOAT_EQ(go->transform().position().y, 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The collider's own test has to agree with the world query; both ignore a body that is not
  // simulated.
  EXPECT_FALSE(go->GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));
  rb->SetSimulated(true);
  // The body has to pick up falling again once it is back in the simulation.
  Frames(30);
  EXPECT_LT(go->transform().position().y, -0.5f);
}

TEST_F(BodyTest, ClosingTheSceneDropsItsWorld) {
  auto countWorlds = [] {
    int n = 0;
    PhysicsWorld2D::ForEach([&n](PhysicsWorld2D&) { n++; });
    return n;
  };
  // Counted relative to this number, because other scenes may have worlds of their own.
  int before = countWorlds();
  auto other = std::make_unique<Scene>();
  // Goes into the scene just created, and brings that scene's world into being.
  Box("Box", {0, 0}, {1, 1}, true);
  ASSERT_NE(PhysicsWorld2D::Find(*other), nullptr);
  EXPECT_EQ(countWorlds(), before + 1);
  // Destroys the scene in the middle of the test, so the world count can be read right after.
  other.reset();
  EXPECT_EQ(countWorlds(), before) << "and its components, destroyed after it, leave it alone";
}

// Physics looks only at objects that said they changed; each way an object can change must still be seen.
TEST_F(BodyTest, BodiesAndCollidersFollowEveryKindOfTransformChange) {
  // Adds no behaviour; it exists so that ReplaceTransform has a different type to swap in.
  struct PlainTransform : Transform {
    using Transform::Transform;
  };
  Box("Floor", {0, -0.5f}, {20, 1});
  GameObject* crate = Box("Crate", {0, 3}, {1, 1}, true);
  // A kinematic body riding on a falling one follows it once the falling one has moved its transform.
  GameObject* rider = Box("Rider", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Kinematic);
  rider->transform().SetParent(&crate->transform());
  rider->transform().SetLocalPosition({3, 0});
  GameObject* sign = Box("Sign", {-5, 2});
  Frames(60);
  auto* crateBody = crate->GetComponent<Rigidbody2D>();
  auto* riderBody = rider->GetComponent<Rigidbody2D>();
  EXPECT_LT(crateBody->position().y, 1.0f);
  // The rider's body lags by one step: the crate moves the transforms after a step, and the
  // kinematic body takes that up in the next.
  Frames(1);
  EXPECT_NEAR(riderBody->position().x, rider->transform().position().x, 1e-4f);
  EXPECT_NEAR(riderBody->position().y, rider->transform().position().y, 1e-4f);

  // A swapped-in transform keeps telling physics about moves.
  sign->ReplaceTransform<PlainTransform>();
  sign->transform().SetPosition({-5, 4});
  // Both queries run without a frame in between, so they must bring moved colliders up to date
  // themselves. The old place has to be empty as well as the new one filled.
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 4}), sign->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 2}), nullptr);

  // A collider switched off and on again is found where its object went meanwhile.
  auto* signCollider = sign->GetComponent<BoxCollider2D>();
  signCollider->SetEnabled(false);
  sign->transform().SetPosition({-5, 8});
  signCollider->SetEnabled(true);
  // A second move after switching back on shows that the collider is again told about changes, not
  // merely placed once.
  sign->transform().SetPosition({-6, 8});
  EXPECT_EQ(Physics2D::OverlapPoint({-6, 8}), signCollider);

  // A layer change alone (no move) still refilters what the body touches.
  crate->SetLayer(Layer("IsBeingHeld"));
  ContactFilter2D held;
  held.SetLayerMask(Layers::GetMask({"IsBeingHeld"}));
  // Taken from the body itself, so the point is inside the crate and only the layer mask decides
  // the result.
  Vector2 c = crateBody->position();
  std::vector<Collider2D*> found;
  Physics2D::OverlapPoint(c, held, found);
  EXPECT_EQ(found, std::vector<Collider2D*>{crate->GetComponent<BoxCollider2D>()});

  // A destroyed object's partners go on being synced.
  Destroy(sign);
  Frames(1);
  crate->transform().SetPosition({2, 5});
  Frames(1);
  EXPECT_NEAR(crateBody->position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
