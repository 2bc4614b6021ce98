#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "tests/game/drawers/DrawerLevel.h"

namespace neatly {
namespace {

using State = Drawer::DrawerState;

void ExpectAt(engine::Vector2 actual, engine::Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.02f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.02f) << what;
}

}  // namespace

// Every kind of drawer stands at its start state's position at once, and only sliding drawers report a run.
TEST_F(DrawerLevelTest, KindsAndStartStates) {
  struct Row {
    const char* path;
    bool sliding, tray, fixedBox;
    State state;
    engine::Vector2 at;
    float moveDistance, normalized;
  };
  const Row rows[] = {
      {"Desk", true, false, false, State::Open, {0, -1}, 2, 1},
      {"Slider", true, false, false, State::Closed, {-1, 0.5f}, 2, 0},
      {"Pantry", true, false, false, State::Inaccessible, {-2, -3.5f}, 1.5f, 0},
      {"Chest", true, false, false, State::Locked, {1.5f, -3}, 1, 0},
      {"Bin", false, true, false, State::Closed, {-2, 2.5f}, 0, 0},
      {"Dresser", false, false, true, State::Closed, {0, 2.5f}, 0, 0},
  };
  // Authoring faults are named at load and the level carries on.
  const std::vector<std::string> expectedErrors = {
      "Bad Compartment is attempting to hide a handle that is either the same object as this Drawer, or "
      "doesn't have a renderer",
      "Drawer Half Drawer: FullyClosedPosition is not set, so the drawer cannot slide"};
  for (const std::string& e : expectedErrors)
    EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
  EXPECT_EQ(errors.size(), expectedErrors.size());
  EXPECT_FALSE(D("Half Drawer")->IsSlidingDrawer());
  EXPECT_TRUE(D("Bad Compartment")->Handle()->gameObject().activeInHierarchy());
  for (const Row& r : rows) {
    Drawer* d = D(r.path);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IsSlidingDrawer(), r.sliding) << r.path;
    EXPECT_EQ(d->IsTray(), r.tray) << r.path;
    EXPECT_EQ(d->IsFixedBox(), r.fixedBox) << r.path;
    EXPECT_EQ(d->CurrentState(), r.state) << r.path;
    EXPECT_FALSE(d->IsTransitioning()) << r.path;
    ExpectAt(At(d), r.at, r.path);
    EXPECT_NEAR(d->DrawerMoveDistance(), r.moveDistance, 1e-4f) << r.path;
    EXPECT_NEAR(d->NormalizedDrawerPosition(), r.normalized, 1e-3f) << r.path;
  }
  EXPECT_EQ(D("Dresser/Cabinet")->ParentDrawer.Get(), D("Dresser"));
  EXPECT_EQ(D("Desk")->ParentDrawer.Get(), nullptr);
  // The drag bounds span the two markers; a run along x alone still gets a 0.2-tall box.
  auto* bounds = Get<engine::BoxCollider2D>("Desk Bounds");
  EXPECT_NEAR(bounds->size().x, 2.0f, 1e-4f);
  EXPECT_NEAR(bounds->size().y, 0.2f, 1e-4f);
  ExpectAt(At(bounds), {-1, -1}, "bounds centre");
}

// Dragging by the handle slides a drawer along its run but never changes its state; drawers that do not
// slide, and drawers the player may not open, stay put.
TEST_F(DrawerLevelTest, DraggingByHand) {
  // Where the hand leaves the drawer, then where it settles: a sliding drawer pulled out past its threshold
  // opens, one pushed back shuts; the other kinds stay as they are.
  struct Row {
    const char* path;
    engine::Vector2 from, to, released;
    State settled;
    engine::Vector2 settledAt;
    const char* why;
  };
  const Row rows[] = {
      {"Desk",
       {0, -1},
       {-3.5f, -0.3f},
       {-2, -1},
       State::Closed,
       {-2, -1},
       "confined to the run and the X axis; pushed to its closed end it shuts"},
      {"Slider",
       {-1, 0.5f},
       {0, 0.55f},
       {0, 0.55f},
       State::Open,
       {1, 0.5f},
       "0.05 off the run is left alone; pulled half out it opens the rest of the way"},
      {"Slider",
       {1, 0.5f},
       {0.5f, 1.1f},
       {0.5f, 0.5f},
       State::Open,
       {1, 0.5f},
       "0.6 off the run snaps back onto it; still out far enough, it stays open"},
      {"Bin", {-2, 2.5f}, {-1.5f, 1.8f}, {-1.5f, 1.8f}, State::Closed, {-1.5f, 1.8f}, "a tray goes anywhere"},
      {"Dresser", {-0.6f, 2.5f}, {-1, 1.5f}, {0, 2.5f}, State::Closed, {0, 2.5f}, "a fixed box never moves"},
      {"Pantry",
       {-2, -3.5f},
       {-0.5f, -3.5f},
       {-2, -3.5f},
       State::Inaccessible,
       {-2, -3.5f},
       "an inaccessible drawer cannot be pulled out"},
  };
  for (const Row& r : rows) {
    Drawer* d = D(r.path);
    Drag(r.from, r.to);
    ExpectAt(At(d), r.released, std::string(r.path) + ": " + r.why);
    Seconds(1.2f);
    EXPECT_EQ(d->CurrentState(), r.settled) << r.path << ": " << r.why;
    ExpectAt(At(d), r.settledAt, std::string(r.path) + " settled: " + r.why);
  }
  EXPECT_FALSE(D("Desk")->CalculateManualIsDrawerOpen());
  EXPECT_TRUE(D("Slider")->CalculateManualIsDrawerOpen());
  EXPECT_FALSE(D("Pantry")->CalculateManualIsDrawerOpen());
}

// A state move is animated, refuses further requests until it ends, and calls back once.
TEST_F(DrawerLevelTest, StateMovesAreAnimatedAndExclusive) {
  Drawer* slider = D("Slider");
  int called = 0;
  slider->OpenDrawer([&called] { called++; });
  EXPECT_EQ(slider->CurrentState(), State::Open);
  EXPECT_TRUE(slider->IsTransitioning());
  EXPECT_TRUE(slider->Shut());
  Seconds(0.5f);
  const float midway = At(slider).x;
  EXPECT_GT(midway, -0.9f);
  EXPECT_LT(midway, 0.9f);
  slider->CloseDrawer();  // refused: still moving
  EXPECT_EQ(slider->CurrentState(), State::Open);
  Seconds(0.6f);
  ExpectAt(At(slider), {1, 0.5f}, "open");
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(slider->IsTransitioning());
  EXPECT_FALSE(slider->Shut());
  EXPECT_TRUE(slider->CalculateManualIsDrawerOpen());

  slider->CloseDrawer();
  EXPECT_TRUE(slider->Closing());
  Seconds(1.1f);
  ExpectAt(At(slider), {-1, 0.5f}, "closed");
  slider->LockDrawer();
  EXPECT_EQ(slider->CurrentState(), State::Locked);
  Seconds(1.1f);
  ExpectAt(At(slider), {-1, 0.5f}, "locked stands closed");
  EXPECT_EQ(called, 1);
}

// Placing the key solves its group: the locked secret compartment opens and shows its handle, the desk
// (watching the key) closes with its contents riding along despite its open same-axis insert, and the
// cabinet (watching the group) is blocked by its open flap, bumps part of the way and comes back open.
TEST_F(DrawerLevelTest, PlacingTheKeyTriggersDrawers) {
  Drawer* chest = D("Chest");
  Drawer* desk = D("Desk");
  Drawer* cabinet = D("Dresser/Cabinet");
  engine::Transform& knob = Find("Chest/Knob")->transform();
  const float floorY = chest->FloorCollider->bounds().extents.y;
  const float knobY = Get<engine::SpriteRenderer>("Chest/Knob")->bounds().extents.y;
  EXPECT_FALSE(chest->Handle()->enabled());
  EXPECT_NEAR(knob.localPosition().y, floorY - 0.9f * knobY, 1e-3f);

  EXPECT_TRUE(Get<engine::SpriteRenderer>("Desk/Insert")->enabled()) << "an open desk shows its insert";
  auto* sock = Get<DragObject>("Desk/Contents/Sock");
  const engine::Vector2 sockStart = At(sock);
  Drag({0.8f, 1.2f}, {2, -0.5f});
  EXPECT_TRUE(Get<DragObject>("Key")->Placed());

  EXPECT_EQ(chest->CurrentState(), State::Open);
  EXPECT_TRUE(chest->Handle()->enabled());
  EXPECT_EQ(desk->CurrentState(), State::Closed);
  EXPECT_TRUE(desk->IsTransitioning());
  EXPECT_FALSE(sock->rigidbody->simulated()) << "contents do not simulate while the drawer moves";
  EXPECT_EQ(cabinet->CurrentState(), State::Open);

  float cabinetMin = At(cabinet).x;
  for (int i = 0; i < 120; i++) {
    world.Frames(1);
    cabinetMin = std::min(cabinetMin, At(cabinet).x);
  }
  // The flap sticks 1.25 past the dresser's edge, so the cabinet closes 1.25 of its 2-unit run.
  EXPECT_NEAR(cabinetMin, 0.75f, 0.05f);
  ExpectAt(At(cabinet), {2, 2.5f}, "cabinet back open");
  EXPECT_EQ(cabinet->CurrentState(), State::Open);
  EXPECT_EQ(D("Dresser/Cabinet/Flap")->CurrentState(), State::Open);

  ExpectAt(At(desk), {-2, -1}, "desk closed");
  ExpectAt(At(sock), sockStart + engine::Vector2(-2, 0), "the sock rode along");
  EXPECT_TRUE(sock->rigidbody->simulated());
  EXPECT_EQ(D("Desk/Insert")->CurrentState(), State::Open);
  EXPECT_FALSE(Get<engine::SpriteRenderer>("Desk/Insert")->enabled()) << "a shut desk hides its insert";

  ExpectAt(At(chest), {1.5f, -2}, "chest open");
  EXPECT_NEAR(knob.localPosition().y, floorY + 0.9f * knobY, 1e-3f);
}

// Taking an object in re-parents it, lets it ride off screen and reports the change; a content that
// leaves the floor is pulled back at 5 units a second until it is on the floor again.
TEST_F(DrawerLevelTest, ContentsAreKeptOnTheFloor) {
  std::vector<std::string> changes;
  struct Log {
    std::vector<std::string>* out;
    void Changed(const GameEventData& d) {
      out->push_back(d.LevelObject->gameObject().GetName() + " -> " +
                     (d.Drawer ? d.Drawer->gameObject().GetName() : std::string("none")));
    }
  } log{&changes};
  GameEventManager::AddEventListener<GameEvent_ObjectDrawerChanged>(&log, &Log::Changed);
  Drawer* bin = D("Bin");
  auto* spare = Get<DragObject>("Spare");
  const float start = engine::Vector2::Distance(At(spare), At(bin));
  bin->AddObject(spare);
  bin->AddObject(spare);  // already inside: kept once
  EXPECT_EQ(bin->ContentsCount(), 1);
  EXPECT_EQ(spare->transform().parent(), &bin->transform());
  EXPECT_TRUE(spare->allowOffscreen);
  Seconds(0.5f);
  EXPECT_NEAR(engine::Vector2::Distance(At(spare), At(bin)), start - 2.5f, 0.1f);
  Seconds(3.0f);
  EXPECT_TRUE(bin->FloorCollider->OverlapPoint(At(spare)));
  EXPECT_GT(engine::Vector2::Distance(At(spare), At(bin)), 0.2f) << "stops once back on the floor";
  bin->RemoveObject(spare);
  EXPECT_FALSE(bin->ContainsObject(spare));
  EXPECT_FALSE(spare->allowOffscreen);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDrawerChanged>(&log, &Log::Changed);
  EXPECT_EQ(changes, (std::vector<std::string>{"Spare -> Bin", "Spare -> Bin", "Spare -> none"}));
}

}  // namespace neatly
