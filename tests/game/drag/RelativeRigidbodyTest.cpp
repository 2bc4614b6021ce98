/*
 * Checks a component that keeps one body at a recorded offset and turn from another, here a cup on
 * a tray. The tests move the tray through its rigidbody, run a frame and measure the cup's offset
 * from the tray. The recorded offset stays fixed while the cup follows, and is taken again when
 * the cup is let go or when its own snap event arrives. Following pauses while the cup is on the
 * held layer and stops when it is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/RelativeRigidbody.h"
#include "game/levels/LevelObject.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

constexpr float EPS = 1e-3f;

class RelativeRigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load("CompanionBodies");
    world.Frames(1);
    tray = world.scene().Find("Tray");
    cup = world.scene().Find("Cup");
    relative = cup->GetComponent<RelativeRigidbody>();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // relative without checking it.
    ASSERT_NE(relative, nullptr);
  }
  // Slides the tray by (dx, dy) and turns it by degrees, then runs a frame.
  void MoveTray(float dx, float dy, float degrees = 0.0f) {
    auto* body = tray->GetComponent<engine::Rigidbody2D>();
    // Both changes are relative to the current pose, so repeated calls add up.
    body->SetPosition(body->position() + engine::Vector2(dx, dy));
    body->SetRotation(body->rotation() + degrees);
    world.Frames(1);
  }
  engine::Vector2 Offset() const {
    // Measured between transforms and along the world axes, so a turn of the tray alone does not
    // change the expected value.
    engine::Vector3 d = cup->transform().position() - tray->transform().position();
    return {d.x, d.y};
  }
  void ExpectOffset(engine::Vector2 expected) const {
    engine::Vector2 offset = Offset();
    EXPECT_NEAR(offset.x, expected.x, EPS);
    EXPECT_NEAR(offset.y, expected.y, EPS);
  }

  GameWorld world;
  engine::GameObject* tray = nullptr;
  engine::GameObject* cup = nullptr;
  RelativeRigidbody* relative = nullptr;
};

TEST_F(RelativeRigidbodyTest, ANestedObjectFollowsItsSlidingTargetWithAConstantOffsetAndTurn) {
  EXPECT_EQ(relative->rigidbody.Get(), cup->GetComponent<engine::Rigidbody2D>()) << "its own body, at start";
  EXPECT_NEAR(relative->relativePos.x, 0.5f, EPS);
  EXPECT_NEAR(relative->relativePos.y, 0.5f, EPS);
  EXPECT_NEAR(relative->relativeRot, 10.0f, EPS);
  // Twenty steps move the tray by (1.0, 0.2) and turn it by 60 degrees. The offset stays (0.5,
  // 0.5) and does not swing round with the tray, while the cup's own angle becomes 60 + 10 = 70.
  for (int i = 0; i < 20; i++) MoveTray(0.05f, 0.01f, 3.0f);
  ExpectOffset({0.5f, 0.5f});
  EXPECT_NEAR(cup->transform().eulerAngles().z, 70.0f, 0.05f)
      << "the target's 60 degrees plus the recorded 10";

  relative->rotation = false;
  MoveTray(0.0f, 0.0f, 30.0f);
  EXPECT_NEAR(cup->transform().eulerAngles().z, 70.0f, 0.05f) << "rotation following off";
  // With following off, the tray moves 1 to the right and leaves the cup behind: 0.5 - 1 = -0.5.
  relative->SetRelative(false);
  MoveTray(1.0f, 0.0f);
  ExpectOffset({-0.5f, 0.5f});
}

TEST_F(RelativeRigidbodyTest, WhileHeldItStaysAndWhenLetGoItFollowsWithTheNewOffset) {
  // The layer alone tells the component that the cup is held.
  cup->SetLayer(engine::Layers::NameToLayer("IsBeingHeld"));
  MoveTray(1.0f, 0.0f);
  EXPECT_TRUE(relative->isBeingInteracted);
  ExpectOffset({-0.5f, 0.5f});
  // The player carries it to the other end of the tray and lets go.
  cup->GetComponent<engine::Rigidbody2D>()->SetPosition({2.4f, 0.3f});
  // The cup spends a frame at its new place while still held, and only then does the layer change
  // back. The tray is at (3, 0) by now, so letting go records (2.4, 0.3) - (3, 0) = (-0.6, 0.3).
  MoveTray(0.0f, 0.0f);
  cup->SetLayer(engine::Layers::NameToLayer("Object"));
  MoveTray(0.0f, 0.0f);
  EXPECT_FALSE(relative->isBeingInteracted);
  EXPECT_NEAR(relative->relativePos.x, -0.6f, EPS);
  EXPECT_NEAR(relative->relativePos.y, 0.3f, EPS);
  for (int i = 0; i < 10; i++) MoveTray(-0.1f, 0.05f);
  ExpectOffset({-0.6f, 0.3f});
}

TEST_F(RelativeRigidbodyTest, OnlyItsOwnSnapTakesTheOffsetAgainAndDisablingDropsTheListener) {
  auto* cupBody = cup->GetComponent<engine::Rigidbody2D>();
  auto* spoon = world.scene().Find("Spoon")->GetComponent<LevelObject>();
  // Other objects may listen for the same event, so the count is compared with this starting value
  // and not with a fixed number.
  size_t listeners = GameEventManager::GetListenerCount<GameEvent_ObjectSnapped>();

  // No frame runs before the events, so the component gets no chance to act on the old offset
  // first. With the tray at (2, 0), the cup's own snap records (0.2, 0.2).
  cupBody->SetPosition({2.2f, 0.2f});
  GameEventManager::AddGameEvent<GameEvent_ObjectSnapped>(LevelObject_GameEvent::EventData(spoon));
  EXPECT_NEAR(relative->relativePos.x, 0.5f, EPS) << "another object's snap changes nothing";
  GameEventManager::AddGameEvent<GameEvent_ObjectSnapped>(
      LevelObject_GameEvent::EventData(cup->GetComponent<LevelObject>()));
  EXPECT_NEAR(relative->relativePos.x, 0.2f, EPS);
  EXPECT_NEAR(relative->relativePos.y, 0.2f, EPS);

  relative->SetEnabled(false);
  EXPECT_EQ(GameEventManager::GetListenerCount<GameEvent_ObjectSnapped>(), listeners - 1);
  relative->SetEnabled(true);
  EXPECT_EQ(GameEventManager::GetListenerCount<GameEvent_ObjectSnapped>(), listeners);
}

}  // namespace
