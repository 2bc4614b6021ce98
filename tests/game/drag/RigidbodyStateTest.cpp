/*
 * Verifies that a snapshot of a rigidbody's properties can be written back and restores them all.
 * The usual path is to set up the crate, construct a RigidbodyState from it, disturb the body,
 * call SetRigidbody and compare a fresh snapshot with the first one. Differences does the
 * comparing and names each property that does not match, so an empty list means a full restore.
 * Separate tests cover motion that has to resume after the write-back, static bodies, and mass
 * computed by the body itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/drag/RigidbodyState.h"
#include "support/GameWorld.h"

using namespace neatly;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;

namespace {

constexpr float EPS = 1e-4f;

// The bound is inclusive, and a NaN on either side compares as not near, so it shows up as a
// difference.
bool Near(float a, float b, float tolerance = EPS) {
  return std::fabs(a - b) <= tolerance;
}

// The names of the properties in which two snapshots differ.
std::vector<std::string> Differences(const RigidbodyState& a, const RigidbodyState& b) {
  std::vector<std::string> out;
  // Appends to out by reference, so names come out in the order of the checks below. A failed
  // comparison then prints exactly which properties are off.
  auto check = [&out](bool same, const char* name) {
    if (!same) out.push_back(name);
  };
  check(Near(a.angularDrag, b.angularDrag), "angularDrag");
  // Angular velocity and rotation get a wider tolerance of 0.01 than the other numbers.
  check(Near(a.angularVelocity, b.angularVelocity, 1e-2f), "angularVelocity");
  check(a.bodyType == b.bodyType, "bodyType");
  check(Near(a.centerOfMass.x, b.centerOfMass.x) && Near(a.centerOfMass.y, b.centerOfMass.y), "centerOfMass");
  check(a.collisionDetectionMode == b.collisionDetectionMode, "collisionDetectionMode");
  check(a.constraints == b.constraints, "constraints");
  check(Near(a.drag, b.drag), "drag");
  check(a.freezeRotation == b.freezeRotation, "freezeRotation");
  check(Near(a.gravityScale, b.gravityScale), "gravityScale");
  check(Near(a.inertia, b.inertia), "inertia");
  check(a.interpolation == b.interpolation, "interpolation");
  check(a.isKinematic == b.isKinematic, "isKinematic");
  check(Near(a.mass, b.mass), "mass");
  check(Near(a.position.x, b.position.x) && Near(a.position.y, b.position.y), "position");
  // Compares angles around the circle, so 200 and -160 degrees count as the same rotation.
  check(Near(engine::Mathf::DeltaAngle(a.rotation, b.rotation), 0.0f, 1e-2f), "rotation");
  check(a.sharedMaterial == b.sharedMaterial, "sharedMaterial");
  check(a.simulated == b.simulated, "simulated");
  check(a.sleepMode == b.sleepMode, "sleepMode");
  check(a.useAutoMass == b.useAutoMass, "useAutoMass");
  check(a.useFullKinematicContacts == b.useFullKinematicContacts, "useFullKinematicContacts");
  check(Near(a.velocity.x, b.velocity.x) && Near(a.velocity.y, b.velocity.y), "velocity");
  return out;
}

class RigidbodyStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("CompanionBodies");
    world.Frames(1);
    crate = world.scene().Find("Crate")->GetComponent<engine::Rigidbody2D>();
    // Stops before the test body if the scene has no such body, since the tests dereference crate
    // without checking.
    ASSERT_NE(crate, nullptr);
  }

  GameWorld world;
  engine::Rigidbody2D* crate = nullptr;
};

// Each row changes one property after the snapshot; writing the snapshot back must undo exactly that change.
TEST_F(RigidbodyStateTest, WritingBackUndoesAChangeToAnyProperty) {
  auto material = std::make_shared<engine::PhysicsMaterial2D>(0.9f, 0.3f);
  auto other = std::make_shared<engine::PhysicsMaterial2D>(0.1f, 0.8f);
  // Each value set here differs from the one its row writes below, for example mass 2.5 against 7
  // or gravity scale 0.25 against 3. If the two were equal, the change would not show in the fresh
  // snapshot.
  crate->SetAngularDrag(0.7f);
  crate->SetMass(2.5f);
  crate->SetDrag(0.5f);
  crate->SetGravityScale(0.25f);
  // Freezes movement along x only, which leaves rotation free for the rows that spin the crate or
  // freeze its rotation.
  crate->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  crate->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  crate->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
  crate->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
  crate->SetUseFullKinematicContacts(true);
  crate->SetSharedMaterial(material);
  crate->SetPosition({-3.0f, 1.0f});
  crate->SetRotation(30.0f);
  // Moves only along y, since x is frozen. The velocity row changes y from 1.5 to 0.5, so it shows
  // a difference whatever becomes of its x part.
  crate->SetVelocity({0.0f, 1.5f});

  struct Row {
    const char* property;
    // Takes the body as an argument, so the table can be built without tying a row to a particular
    // crate.
    std::function<void(engine::Rigidbody2D&)> change;
  };
  // A property may have several rows, as bodyType does for Kinematic and Static. A new property
  // needs a check in Differences under the same name, or its row fails at the first expectation.
  const std::vector<Row> rows = {
      {"angularDrag", [](auto& b) { b.SetAngularDrag(0.1f); }},
      {"angularVelocity", [](auto& b) { b.SetAngularVelocity(45.0f); }},
      {"bodyType", [](auto& b) { b.SetBodyType(RigidbodyType2D::Kinematic); }},
      {"bodyType", [](auto& b) { b.SetBodyType(RigidbodyType2D::Static); }},
      {"centerOfMass",
       [](auto& b) {
         b.SetCenterOfMass({0.3f, -0.2f});
       }},
      {"collisionDetectionMode",
       [](auto& b) { b.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Discrete); }},
      {"constraints", [](auto& b) { b.SetConstraints(RigidbodyConstraints2D::FreezeAll); }},
      {"drag", [](auto& b) { b.SetDrag(2.0f); }},
      {"freezeRotation", [](auto& b) { b.SetFreezeRotation(true); }},
      {"gravityScale", [](auto& b) { b.SetGravityScale(3.0f); }},
      {"inertia", [](auto& b) { b.SetInertia(4.0f); }},
      {"interpolation", [](auto& b) { b.SetInterpolation(engine::RigidbodyInterpolation2D::Extrapolate); }},
      {"isKinematic", [](auto& b) { b.SetIsKinematic(true); }},
      {"mass", [](auto& b) { b.SetMass(7.0f); }},
      {"position",
       [](auto& b) {
         b.SetPosition({4.0f, -1.0f});
       }},
      {"rotation", [](auto& b) { b.SetRotation(200.0f); }},
      {"sharedMaterial", [other](auto& b) { b.SetSharedMaterial(other); }},
      {"simulated", [](auto& b) { b.SetSimulated(false); }},
      {"sleepMode", [](auto& b) { b.SetSleepMode(engine::RigidbodySleepMode2D::StartAwake); }},
      {"useAutoMass", [](auto& b) { b.SetUseAutoMass(true); }},
      {"useFullKinematicContacts", [](auto& b) { b.SetUseFullKinematicContacts(false); }},
      {"velocity",
       [](auto& b) {
         b.SetVelocity({-2.0f, 0.5f});
       }},
  };
  for (const Row& row : rows) {
    // The rows share one crate and nothing resets it between them except the write-back. A
    // property that one row fails to restore is therefore still altered when the next row takes
    // its snapshot.
    RigidbodyState snapshot(*crate);
    row.change(*crate);
    std::vector<std::string> changed = Differences(RigidbodyState(*crate), snapshot);
    // Looks for the name instead of expecting it alone, because one change can show under several
    // names: a body made kinematic may differ in both bodyType and isKinematic.
    EXPECT_NE(std::find(changed.begin(), changed.end(), row.property), changed.end())
        << row.property << ": the change must show in a fresh snapshot";
    // The whole snapshot is compared after this, so side effects of the change have to be undone
    // as well, such as a new mass once auto mass is switched on.
    snapshot.SetRigidbody(*crate);
    EXPECT_EQ(Differences(RigidbodyState(*crate), snapshot), std::vector<std::string>{})
        << "after changing " << row.property;
  }
}

TEST_F(RigidbodyStateTest, AFrozenMovedAndSpunBodyReturnsToItsPoseAndMotion) {
  // Without gravity the later motion is easy to predict: a straight slide at 1.2 units and a turn
  // of 90 degrees per second.
  crate->SetGravityScale(0.0f);
  crate->SetVelocity({1.2f, 0.0f});
  crate->SetAngularVelocity(90.0f);
  RigidbodyState snapshot(*crate);

  // Everything the crate needs in order to move on is disturbed: its freedom to move, gravity,
  // pose and spin. The 20 frames let the physics run in that state before the write-back.
  crate->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  crate->SetGravityScale(2.0f);
  crate->SetPosition({3.0f, 2.0f});
  crate->SetRotation(123.0f);
  crate->SetAngularVelocity(-400.0f);
  world.Frames(20);

  snapshot.SetRigidbody(*crate);
  EXPECT_EQ(Differences(RigidbodyState(*crate), snapshot), std::vector<std::string>{});
  // Read before another frame runs, so the write-back itself has to bring the transform along.
  EXPECT_NEAR(crate->transform().position().x, snapshot.position.x, EPS) << "the transform is teleported too";

  // It carries on moving as it was when the snapshot was taken: sliding right, turning, no gravity.
  world.Frames(30);
  // Thirty frames are half a second, which gives 1.2 * 0.5 = 0.6 units to the right and 90 * 0.5 =
  // 45 degrees of turn. Had FreezeAll stayed on, the crate would not have moved at all.
  EXPECT_NEAR(crate->position().x, snapshot.position.x + 1.2f * 0.5f, 0.02f);
  EXPECT_NEAR(crate->position().y, snapshot.position.y, 0.01f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(snapshot.rotation + 45.0f, crate->rotation()), 0.0f, 1.0f);
}

TEST_F(RigidbodyStateTest, AStaticBodyStaysStaticAndAnAutoMassBodyKeepsComputingItsMass) {
  auto* pedestal = world.scene().Find("Pedestal")->GetComponent<engine::Rigidbody2D>();
  RigidbodyState still(*pedestal);
  // A static body reports isKinematic as false, just as a dynamic one does, so bodyType is needed
  // to tell them apart.
  EXPECT_FALSE(still.isKinematic);
  still.SetRigidbody(*pedestal);
  EXPECT_EQ(pedestal->bodyType(), RigidbodyType2D::Static)
      << "writing isKinematic false must not make it dynamic";

  crate->SetUseAutoMass(true);
  // Read after auto mass is on, so this is the computed mass. Writing the snapshot back must
  // neither replace it nor switch auto mass off.
  float unitMass = crate->mass();
  RigidbodyState snapshot(*crate);
  snapshot.SetRigidbody(*crate);
  EXPECT_TRUE(crate->useAutoMass());
  EXPECT_NEAR(crate->mass(), unitMass, EPS);
}

}  // namespace
