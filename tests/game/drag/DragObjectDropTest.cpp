/*
 * Plays scripted drags against the drops level and checks what becomes of an object after it is
 * let go: falling, bouncing, landing by physics, moving off an overlap, freezing and coming back
 * into view. The fixture starts the level afresh for each test and looks up three objects. A test
 * then sets fields on them, drives the pointer or the body, and steps the world in frames of 1/60
 * s. Results are read from object state and from the event log, which keeps growing until a test
 * clears it. The table-driven tests reuse one object, so a case first puts back the state that the
 * case before it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/drag/DragObjectBase.h"
#include "tests/game/drag/DragLevel.h"

using namespace neatly;

namespace {

// Absolute tolerance, used for world units, for the dot product of unit directions and for
// degrees.
constexpr float EPS = 1e-3f;

class DragObjectDropTest : public DragLevelTest {
 protected:
  void SetUp() override {
    StartLevel(DragLevel::Drops);
    box = Get<DragObjectBase>("Box");
    neighbor = Get<DragObjectBase>("Neighbor");
    crate = Get<DragObjectBase>("Crate");
  }
  engine::Vector2 Pos(const DragObjectBase* o) const { return engine::Vector2(o->transform().position()); }
  // Frames from now until the object's drop completes (or limit frames pass).
  int FramesUntilDropComplete(const std::string& name, int limit = 240) {
    // Looks at the whole log after each frame, so a completion already recorded for this name
    // makes it return 1. Clear the log first when the object has been dropped before in the same
    // test.
    for (int i = 1; i <= limit; i++) {
      world.Frames(1);
      if (log.Count("DropComplete", name) > 0) return i;
    }
    // Frame counts start at 1, so -1 cannot be mistaken for a completed drop.
    return -1;
  }

  DragObjectBase* box = nullptr;
  DragObjectBase* neighbor = nullptr;
  DragObjectBase* crate = nullptr;
};

// The floor's top is at y = -2.75; a 1 x 1 box rests on it at y = -2.25.
TEST_F(DragObjectDropTest, EachDropTypeEndsWhereAndWhenItShould) {
  struct Case {
    const char* name;
    DropType type;
    bool normalize;
    float releaseY;
    float expectedSeconds;  // < 0: the drop never completes
    float expectedY;
    bool activeAfter;
  };
  // The surface cases end at -2.75 + 0.5 = -2.25. Released at 0.25, the normalised bounce has 2.5
  // units to go and is expected to take 0.25 s; released at -2.24 it has 0.01 unit left and is
  // held to the 0.01 s minimum.
  const std::vector<Case> cases = {
      {"fall leaves the bottom of the view", DropType::Fall, false, 1.0f, 0.5f, 1.0f - 10.0f - 1.0f, true},
      {"float drifts down and leaves the level", DropType::Float, false, 1.0f, 0.5f, -10.0f, false},
      {"bounce lands on the surface below", DropType::Bounce, false, 1.0f, 0.5f, -2.25f, true},
      {"a normalised bounce from 2.5 units lasts a quarter second", DropType::Bounce, true, 0.25f, 0.25f,
       -2.25f, true},
      {"a normalised bounce from just above lasts 0.01 s at least", DropType::Bounce, true, -2.24f, 0.01f,
       -2.25f, true},
      {"none runs no behaviour", DropType::None, false, 1.0f, -1.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The float case ends with the box inactive, so it has to be switched on again before the next
    // case can press it.
    box->gameObject().SetActive(true);
    box->transform().SetPosition({0, 0, 0});
    box->dropType = box->initialDropType = c.type;
    box->normalizeDrop = c.normalize;
    Press({0, 0});
    MoveTo({0, c.releaseY});
    // Drops the events of the pickup and of earlier cases. An old completion would otherwise end
    // the count at frame 1, even in the case that expects none.
    log.events.clear();
    input->ReleaseWorld({0, c.releaseY});
    // 90 frames are 1.5 s, three times the longest expected drop. The case without a drop
    // behaviour runs through all of them to show that no completion arrives.
    int frames = FramesUntilDropComplete("Box", 90);
    EXPECT_EQ(log.Count("Dropped", "Box"), 1);
    if (c.expectedSeconds < 0) {
      EXPECT_EQ(frames, -1) << "no drop-complete without a drop behaviour";
      EXPECT_EQ(log.Count("Dropping", "Box"), 0);
    } else {
      // The release frame picks the drop up; tweens then advance once per frame.
      EXPECT_NEAR(static_cast<float>(frames) / 60.0f, c.expectedSeconds, 1.5f / 60.0f);
      EXPECT_GT(log.Count("Dropping", "Box"), 0);
      EXPECT_NEAR(box->transform().position().y, c.expectedY, EPS);
      EXPECT_FALSE(box->isDropping);
    }
    EXPECT_EQ(box->gameObject().activeSelf(), c.activeAfter);
  }
}

TEST_F(DragObjectDropTest, ABounceWithNoSurfaceBelowReturnsToItsPickupHeight) {
  Find("Floor")->SetActive(false);
  // The lower floor has to go too, or the bounce would find that surface instead of falling back
  // on the pickup height of 0.
  Find("Lower Floor")->SetActive(false);
  box->dropType = box->initialDropType = DropType::Bounce;
  Drag({0, 0}, {0.5f, 2.0f});
  ASSERT_GT(FramesUntilDropComplete("Box"), 0);
  EXPECT_NEAR(box->transform().position().y, 0.0f, EPS);
}

TEST_F(DragObjectDropTest, ABounceSkipsSurfacesTheObjectIgnores) {
  // Only this pair of colliders is ignored, so the search goes on to the lower floor, whose top is
  // at -4.25; half a box higher gives -3.75.
  Helpers::IgnoreCollision(*box->collider, *Get<engine::Collider2D>("Floor"), true);
  box->dropType = box->initialDropType = DropType::Bounce;
  Drag({0, 0}, {0, 1});
  ASSERT_GT(FramesUntilDropComplete("Box"), 0);
  EXPECT_NEAR(box->transform().position().y, -4.25f + 0.5f, EPS) << "on the lower floor";
}

TEST_F(DragObjectDropTest, APickupCatchesAFallingObject) {
  box->dropType = box->initialDropType = DropType::Fall;
  box->dropSpeed = 2.0f;
  Drag({0, 0}, {0, 1});
  world.Frames(10);
  ASSERT_TRUE(box->isDropping);
  // Read after the ten frames, because the press has to hit the box where the fall has taken it.
  // The same height then serves as the reference for staying put.
  float y = box->transform().position().y;
  Press({0, y});
  EXPECT_FALSE(box->isDropping);
  world.Frames(20);
  EXPECT_NEAR(box->transform().position().y, y, EPS) << "it stays in the finger";
}

TEST_F(DragObjectDropTest, APhysicsDropLandsOnTheSurfaceAndCompletesThere) {
  world.Frames(45);  // bodies count contacts 0.75 s after they appear
  Drag({-2, -2.25f}, {-2, 0});
  ASSERT_TRUE(crate->isDropping);
  int frames = FramesUntilDropComplete("Crate", 120);
  ASSERT_GT(frames, 0);
  // From y = 0 to the rest height of -2.25 the fall takes sqrt(4.5 / 9.81), about 0.68 s or 41
  // frames; the tolerance of 0.1 s is 6 frames.
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, std::sqrt(2 * 2.25f / 9.81f), 0.1f) << "a free fall";
  EXPECT_EQ(log.Count("Surface", "Crate"), 1);

  // A second landing within 0.75 s of the first is not handled; one after that is.
  log.events.clear();
  // Lifted a quarter unit above its rest height, the crate needs about sqrt(0.5 / 9.81) = 0.23 s
  // to land, well inside the 0.4 s wait. A zero count therefore means the landing was ignored, not
  // that it had yet to happen.
  crate->rigidbody->SetPosition({-2, -2.0f});
  Seconds(0.4f);
  EXPECT_EQ(log.Count("Surface", "Crate"), 0);
  Seconds(0.6f);
  crate->rigidbody->SetPosition({-2, -2.0f});
  Seconds(0.4f);
  EXPECT_EQ(log.Count("Surface", "Crate"), 1);
}

TEST_F(DragObjectDropTest, AnOverlappingDropMovesAwayFasterEveryFrameUntilClear) {
  struct Case {
    const char* name;
    Axis axis;
    engine::Vector2 release;
    engine::Vector2 direction;  // zero: no move at all
  };
  // The neighbour is centred on (2, 0). Released at (1.4, 0.3), the box is offset by (-0.6, 0.3),
  // which is the free direction; an X lock keeps just the -0.6 and so gives (-1, 0). In the last
  // case the offset is (-0.6, 0), and a Y lock leaves nothing of it.
  const std::vector<Case> cases = {
      {"away from the other's centre", Axis::None, {1.4f, 0.3f}, engine::Vector2(-0.6f, 0.3f).normalized()},
      {"a vertical slider moves only up or down", Axis::Y, {2.0f, 0.3f}, {0, 1}},
      {"a horizontal slider moves only sideways", Axis::X, {1.4f, 0.3f}, {-1, 0}},
      {"centred on the lock axis gives no direction", Axis::Y, {1.4f, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->transform().SetPosition({0, 0, 0});
    box->preventObjOverlap = true;
    // The lock is off during the drag so that the finger can carry the box to any release point.
    // The axis under test is set just before the release, which is when the move away begins.
    box->lockAxis = Axis::None;
    Press({0, 0});
    MoveTo(c.release);
    box->lockAxis = c.axis;
    Release();
    std::vector<float> steps;
    engine::Vector2 last = Pos(box);
    // The cap of 120 frames turns a move that never ends into a failed check below instead of a
    // hang.
    for (int i = 0; i < 120 && box->movingAwayFromOverlap; i++) {
      world.Frames(1);
      engine::Vector2 now = Pos(box);
      engine::Vector2 step = now - last;
      // Frames without movement are skipped, since a zero step has no direction to compare and
      // would break the strictly growing sequence.
      if (step.magnitude() > 0) {
        EXPECT_NEAR(engine::Vector2::Dot(step.normalized(), c.direction), 1.0f, EPS);
        steps.push_back(step.magnitude());
      }
      last = now;
    }
    EXPECT_FALSE(box->movingAwayFromOverlap);
    if (c.direction.magnitude() == 0) {
      EXPECT_TRUE(steps.empty());
      EXPECT_FALSE(box->GetObjectOverlaps().empty()) << "it stays where it was let go";
    } else {
      EXPECT_TRUE(box->GetObjectOverlaps().empty());
      ASSERT_GE(steps.size(), 2u);
      for (size_t i = 1; i < steps.size(); i++) EXPECT_GT(steps[i], steps[i - 1]) << "it accelerates";
    }
    EXPECT_NEAR(Pos(neighbor).x, 2.0f, EPS) << "the other object stays put";
  }
}

TEST_F(DragObjectDropTest, ABodyIsNotSimulatedWhileItMovesAwayFromAnOverlap) {
  world.Frames(45);
  crate->preventObjOverlap = true;
  // With no drop behaviour of its own, the crate's release is left to the move away from the
  // neighbour.
  crate->dropType = crate->initialDropType = DropType::None;
  Drag({-2, -2.25f}, {1.5f, 0.2f});
  ASSERT_TRUE(crate->movingAwayFromOverlap);
  EXPECT_FALSE(crate->rigidbody->simulated());
  for (int i = 0; i < 120 && crate->movingAwayFromOverlap; i++) world.Frames(1);
  EXPECT_FALSE(crate->movingAwayFromOverlap);
  EXPECT_TRUE(crate->rigidbody->simulated()) << "simulated again once clear";
}

TEST_F(DragObjectDropTest, MoveObjectToPositionHonoursTheLockAxis) {
  struct Case {
    Axis axis;
    engine::Vector2 expected;
    bool arrives;
  };
  const std::vector<Case> cases = {{Axis::None, {1, -1}, true},
                                   {Axis::X, {1, 0}, true},
                                   {Axis::Y, {0, -1}, true},
                                   {Axis::Fixed, {0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    box->transform().SetPosition({0, 0, 0});
    box->lockAxis = c.axis;
    // The callback captures this counter by reference, so the move must be over before the case
    // ends. The two waits add up to 0.55 s against a duration of 0.5 s.
    int arrivals = 0;
    box->MoveObjectToPosition({1, -1, 0}, 0.5f, engine::Ease::Linear, false,
                              [&](DragObjectBase* o) { arrivals += o == box; });
    Seconds(0.25f);
    if (c.arrives) {
      EXPECT_EQ(arrivals, 0) << "halfway there";
    }
    Seconds(0.3f);
    EXPECT_NEAR(Pos(box).x, c.expected.x, EPS);
    EXPECT_NEAR(Pos(box).y, c.expected.y, EPS);
    EXPECT_EQ(arrivals, c.arrives ? 1 : 0);
  }
}

TEST_F(DragObjectDropTest, MoveObjectToPositionDoesNotMoveAHeldObject) {
  Press({0, 0});
  // The finger is still down here, and the 0.3 s wait outlasts the 0.2 s move, so an unchanged
  // position means the move was refused and not merely unfinished.
  box->MoveObjectToPosition({1, -1, 0}, 0.2f, engine::Ease::Linear, false, nullptr);
  Seconds(0.3f);
  EXPECT_NEAR(Pos(box).x, 0.0f, EPS);
  EXPECT_NEAR(Pos(box).y, 0.0f, EPS);
}

TEST_F(DragObjectDropTest, ShakingStartsOnceAndStopsBackAtTheObjectAngle) {
  box->objectRot = 0.0f;
  box->ShakeObject(true);
  engine::TweenId first = box->shakeTween;
  box->ShakeObject(true);
  EXPECT_EQ(box->shakeTween, first) << "one wobble only";
  float largest = 0.0f;
  for (int i = 0; i < 60; i++) {
    world.Frames(1);
    // Measured as an angle difference, because a small swing to the negative side can read as just
    // under 360 degrees.
    largest = std::max(largest, std::fabs(engine::Mathf::DeltaAngle(0.0f, box->transform().eulerAngles().z)));
  }
  EXPECT_GT(largest, 0.05f) << "it wobbles";
  EXPECT_LE(largest, 0.5f + EPS);
  EXPECT_TRUE(engine::Tween::IsTweening(first)) << "endless";
  box->ShakeObject(false);
  EXPECT_FALSE(engine::Tween::IsTweening(first));
  Seconds(0.2f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, box->transform().eulerAngles().z), 0.0f, EPS);
}

TEST_F(DragObjectDropTest, ABodyWhoseContactsFlickerWhileItStaysPutIsFrozen) {
  struct Case {
    const char* name;
    bool flicker;
    bool frozen;
  };
  // The steady case goes first: the ring of samples remembers the last 16 steps.
  const std::vector<Case> cases = {{"a steady contact", false, false},
                                   {"contacts come and go every other step", true, true}};
  auto* floor = Get<engine::Collider2D>("Floor");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crate->doAntiJitter = true;
    // Undoes any freeze and clears the flag below, so that each case starts from a loose body.
    crate->ResetRigidbody();
    crate->m_antiJitterActive = false;
    crate->rigidbody->SetGravityScale(0.0f);  // it rests on the floor without sinking or moving
    // For the flicker case, i % 4 < 2 enables the floor on frames 0 and 1, disables it on 2 and 3,
    // and so on.
    for (int i = 0; i < 20; i++) {
      // The floor comes and goes every other step; the body sees its contacts a step late.
      if (c.flicker) floor->SetEnabled(i % 4 < 2);
      world.Frames(1);
    }
    floor->SetEnabled(true);
    EXPECT_EQ(crate->m_antiJitterActive, c.frozen);
    if (c.frozen) {
      EXPECT_EQ(crate->rigidbody->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
      EXPECT_FLOAT_EQ(crate->rigidbody->gravityScale(), 0.0f);
    } else {
      EXPECT_EQ(crate->rigidbody->constraints(), engine::RigidbodyConstraints2D::None);
    }
  }
  // The next pickup gives a frozen body back its own settings.
  Press({-2, -2.25f});
  // This relies on the flicker case being last in the table, as it leaves the crate frozen for the
  // press to release.
  EXPECT_EQ(crate->rigidbody->constraints(), engine::RigidbodyConstraints2D::None);
  EXPECT_FALSE(crate->m_antiJitterActive);
  Release();
}

TEST_F(DragObjectDropTest, AFrozenBodyBumpedByAnObjectComesLooseWhereItIs) {
  world.Frames(45);  // bodies count contacts 0.75 s after they appear
  crate->rigidbody->SetPosition({-1, -2.25f});
  world.Frames(2);
  // Sets up the frozen state by hand, constraints and flag together, without playing out a flicker
  // first.
  crate->FreezeRigidbody(true, false);
  crate->m_antiJitterActive = true;
  // The neighbour is set down just touching the crate's top.
  neighbor->transform().SetPosition({-1, -1.3f, 0});
  // The centres are 0.95 apart, so two objects one unit high overlap by 0.05 and register a
  // contact.
  world.Frames(2);
  EXPECT_FALSE(crate->m_antiJitterActive);
  EXPECT_EQ(crate->rigidbody->constraints(), engine::RigidbodyConstraints2D::None);
  EXPECT_FLOAT_EQ(crate->rigidbody->gravityScale(), 1.0f);
  EXPECT_NEAR(Pos(crate).x, -1.0f, 0.01f) << "loose where it stood, not back where the level started";
}

TEST_F(DragObjectDropTest, AFastBodyThatLeavesTheScreenReappearsAboveTheTopInItsColumn) {
  // The view is 540 x 960 pixels, 96 pixels a unit: quarter columns at 135, 270 and 405 pixels.
  struct Case {
    const char* name;
    engine::Vector2 at;
    engine::Vector2 velocity;
    float column;  // world x
  };
  // The view is 960 / 96 = 10 units high, so its top edge is at 5; the body reappears 50 pixels
  // above that, at about 5.52.
  const float top = 5.0f + 50.0f / 96.0f;
  // The expected column is the nearest of the three. At x = 0.5 the body is at pixel 270 + 48 =
  // 318, closer to 270 than to 405, which gives world x 0; the outer columns are at about 1.41 and
  // -1.41.
  const std::vector<Case> cases = {
      {"off the right edge", {4, 0}, {50, 0}, (405 - 270) / 96.0f},
      {"off the left edge", {-4, 1}, {-50, 0}, (135 - 270) / 96.0f},
      {"through the floor in the middle", {0.5f, -6}, {0, -50}, 0.0f},
  };
  world.Frames(45);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crate->rigidbody->SetPosition(c.at);
    crate->rigidbody->SetVelocity(c.velocity);
    world.Frames(1);
    EXPECT_NEAR(Pos(crate).x, c.column, 0.02f);
    EXPECT_NEAR(Pos(crate).y, top, 0.02f);
    // One frame of gravity adds about 9.81 / 60 = 0.16, so a speed below 1 shows that the 50 was
    // cancelled.
    EXPECT_LT(crate->rigidbody->velocity().magnitude(), 1.0f) << "stopped, gravity brings it down";
  }
  // A slow one is left to the gentle off-screen return.
  crate->rigidbody->SetPosition({4, 0});
  crate->rigidbody->SetVelocity({10, 0});
  world.Frames(1);
  // Being moved to a column would have put it at about 1.41.
  EXPECT_GT(Pos(crate).x, 3.5f);
}

}  // namespace
