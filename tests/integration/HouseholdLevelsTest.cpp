#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundManager.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/cleaning/CleanableSurfaceManager.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"
#include "game/contents/Placeables.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/drag/DragObject.h"
#include "game/drawers/Drawer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"
#include "game/ui/MenuWorld.h"

using namespace neatly;

namespace {

using State = Drawer::DrawerState;

// A listener heard before any level's own: resets the level when the armed object is let go, as a player's
// replay tap could land in the same frame, and counts what drawers take in afterwards.
std::string g_resetOnDropOf;
int g_drawerTakes = 0;
void ResetOnDrop(const GameEventData& data) {
  if (g_resetOnDropOf.empty() || !data.LevelObject ||
      data.LevelObject->gameObject().GetName() != g_resetOnDropOf)
    return;
  g_resetOnDropOf.clear();
  LevelManager::Instance->ResetLevel();
}
void CountDrawerTakes(const GameEventData& data) {
  if (data.Drawer) g_drawerTakes++;
}

int g_solvedEvents = 0;
void CountSolved(const GameEventData&) {
  g_solvedEvents++;
}

// The shipped container, drawer and wiping levels in the real main scene, played with a scripted finger in
// world units, one frame per step.
class HouseholdLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    game.Launch(200);
  }
  void TearDown() override { engine::Log::RemoveSink(m_sink); }

  // Starts a level from the menu, as the level list does after the home button.
  void Start(int level) {
    game.Levels().StopGame();
    game.world.Frames(1);
    auto task = game.Levels().StartLevel(level, false, -1);
    ASSERT_TRUE(task.IsDone());
    game.Seconds(0.5f);
  }
  // The object at path under the active level's root.
  template <typename T>
  T* Get(const std::string& path) {
    engine::Transform* root = game.Levels().ActiveLevelInterface->LevelTransform();
    engine::Transform* t = root ? root->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << "no object at " << path;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
  Level& ActiveLevel() { return *game.Levels().ActiveLevelInterface->Level; }

  void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 20) {
    game.input->PressWorld(from);
    game.world.Frames(1);
    for (int i = 1; i <= frames; i++) {
      game.input->MoveWorld(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      game.world.Frames(1);
    }
    game.world.Frames(3);
    game.input->ReleaseWorld(to);
    game.world.Frames(1);
  }
  // Picks the object up and carries it until the object itself (not the finger, which holds it off its
  // centre) stands at the point, then lets go.
  void Carry(DragObjectBase* object, engine::Vector2 to) {
    const engine::Vector2 from = At(object);
    game.input->PressWorld(from);
    game.world.Frames(1);
    EXPECT_TRUE(object->isBeingHeld) << "the press picks up " << object->gameObject().GetName();
    for (int i = 1; i <= 20; i++) {
      game.input->MoveWorld(from + (to + object->offsetPos - from) * (static_cast<float>(i) / 20.0f));
      game.world.Frames(1);
    }
    for (int i = 0; i < 4; i++) {
      game.input->MoveWorld(to + object->offsetPos);
      game.world.Frames(1);
    }
    game.input->ReleaseWorld(to + object->offsetPos);
    game.world.Frames(1);
  }
  // Some pooled player of the sound manager is playing the named sound.
  static bool SoundPlaying(const std::string& name) {
    if (!SoundManager::Instance) return false;
    for (engine::AudioSource* source :
         SoundManager::Instance->gameObject().GetComponentsInChildren<engine::AudioSource>(true))
      if (source->isPlaying() && source->clip() && source->clip()->name() == name) return true;
    return false;
  }
  static engine::Vector2 At(const engine::Component* c) { return engine::Vector2(c->transform().position()); }

  MenuWorld game;
  std::vector<std::string> errors;

 private:
  int m_sink = 0;
};

// Level 7: the desk drawer is pulled out by its front, takes a sock, carries it in and out, and a reset or a
// switch to another level throws the old desk away with its contents without a stale listener firing.
TEST_F(HouseholdLevelsTest, ADrawerCarriesItsContentsThroughOpenCloseResetAndSwitch) {
  Start(7);
  Drawer* drawer = Get<Drawer>("Drawer");
  ASSERT_TRUE(drawer);
  EXPECT_EQ(drawer->CurrentState(), State::Closed);

  const engine::Vector2 front = At(drawer) + engine::Vector2{0, -0.25f};
  Drag(front, front + engine::Vector2{0, -1.6f});
  EXPECT_TRUE(SoundPlaying("drawer_open"));
  game.Seconds(1.0f);
  ASSERT_EQ(drawer->CurrentState(), State::Open) << "pulled out by hand, it opens";

  auto* sock = Get<DragObject>("Blue Sock");
  const engine::Vector2 spot = At(drawer) + engine::Vector2{-0.6f, 1.0f};
  Carry(sock, spot);
  game.Seconds(0.5f);
  EXPECT_TRUE(drawer->ContainsObject(sock));
  EXPECT_TRUE(sock->Placed()) << "inside the drawer its controller counts it";
  EXPECT_EQ(sock->transform().parent(), drawer->ObjectsContainer.Get());
  const engine::Vector2 inDrawer = At(sock) - At(drawer);

  // Pushed shut, the sock rides along; pulled out again, it comes back into view where it lay.
  Drag(At(drawer) + engine::Vector2{0, -0.25f}, At(drawer) + engine::Vector2{0, 1.35f});
  EXPECT_TRUE(SoundPlaying("drawer_close"));
  game.Seconds(1.0f);
  ASSERT_EQ(drawer->CurrentState(), State::Closed);
  EXPECT_NEAR((At(sock) - At(drawer) - inDrawer).magnitude(), 0.0f, 1e-3f) << "rode along shut";
  Drag(At(drawer) + engine::Vector2{0, -0.25f}, At(drawer) + engine::Vector2{0, -1.85f});
  game.Seconds(1.0f);
  ASSERT_EQ(drawer->CurrentState(), State::Open);
  EXPECT_NEAR((At(sock) - At(drawer) - inDrawer).magnitude(), 0.0f, 1e-3f) << "rode along open";

  // Picked out, it leaves the drawer and its controller.
  Carry(sock, {-1.8f, -3.2f});
  game.Seconds(1.0f);
  EXPECT_FALSE(drawer->ContainsObject(sock));
  EXPECT_FALSE(sock->Placed());
  EXPECT_NE(sock->transform().parent(), drawer->ObjectsContainer.Get());
  Carry(sock, spot);
  game.Seconds(0.5f);
  ASSERT_TRUE(drawer->ContainsObject(sock));

  // A reset loads a fresh desk: empty, shut, and the old one's listeners gone with it, even with a sock held
  // over the open drawer as the level goes: letting go of it afterwards reaches no drawer of the old level.
  engine::Ref<Drawer> old(drawer);
  auto* peach = Get<DragObject>("Peach Sock");
  const engine::Vector2 from = At(peach), over = At(drawer) + engine::Vector2{0.5f, 1.0f};
  game.input->PressWorld(from);
  game.world.Frames(1);
  for (int i = 1; i <= 20; i++) {
    game.input->MoveWorld(from + (over - from) * (static_cast<float>(i) / 20.0f));
    game.world.Frames(1);
  }
  game.Levels().ResetLevel();
  game.world.Frames(1);
  game.input->ReleaseWorld(over);
  game.Seconds(1.0f);
  EXPECT_FALSE(old) << "the old level is destroyed";
  Drawer* fresh = Get<Drawer>("Drawer");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->CurrentState(), State::Closed);
  EXPECT_EQ(fresh->ContentsCount(), 0);
  EXPECT_FALSE(Get<DragObject>("Blue Sock")->Placed());

  // Filled again, then left for the next level: nothing of the old desk answers the new level's events.
  Drag(At(fresh) + engine::Vector2{0, -0.25f}, At(fresh) + engine::Vector2{0, -1.85f});
  game.Seconds(1.0f);
  sock = Get<DragObject>("Blue Sock");
  Carry(sock, At(fresh) + engine::Vector2{-0.6f, 1.0f});
  game.Seconds(0.5f);
  ASSERT_TRUE(fresh->ContainsObject(sock));
  engine::Ref<Drawer> freshRef(fresh);
  game.Levels().NextLevel();
  game.Seconds(1.0f);
  EXPECT_FALSE(freshRef) << "the level left behind is destroyed";
  ASSERT_EQ(game.Levels().ActiveLevelInterface->LevelId(), "Level8");
  // Picking up and letting go raise the events the old drawer listened to.
  auto* sponge = Get<DragObjectBase>("Sponge");
  Carry(sponge, At(sponge) + engine::Vector2{-1.0f, 0.5f});
  game.Seconds(1.0f);
  EXPECT_FALSE(sponge->isBeingHeld);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The bus hands an event to every listener it had when the event was raised. A level torn down by an earlier
// listener of a drop must not have its drawer take the dropped object in the same delivery.
TEST_F(HouseholdLevelsTest, ALevelResetDuringADropLeavesTheTornDownDrawerOutOfIt) {
  GameEventManager::AddEventListener<GameEvent_ObjectDropped>(&g_resetOnDropOf, ResetOnDrop);
  GameEventManager::AddEventListener<GameEvent_ObjectDrawerChanged>(&g_drawerTakes, CountDrawerTakes);
  Start(7);
  Drawer* drawer = Get<Drawer>("Drawer");
  const engine::Vector2 front = At(drawer) + engine::Vector2{0, -0.25f};
  Drag(front, front + engine::Vector2{0, -1.6f});
  game.Seconds(1.0f);
  ASSERT_EQ(drawer->CurrentState(), State::Open);
  g_drawerTakes = 0;
  g_resetOnDropOf = "Blue Sock";
  Carry(Get<DragObject>("Blue Sock"), At(drawer) + engine::Vector2{-0.6f, 1.0f});
  game.Seconds(1.0f);
  EXPECT_TRUE(g_resetOnDropOf.empty()) << "the drop reset the level";
  EXPECT_EQ(g_drawerTakes, 0) << "the torn-down drawer took the sock";
  EXPECT_EQ(Get<Drawer>("Drawer")->ContentsCount(), 0);
  EXPECT_FALSE(Get<DragObject>("Blue Sock")->Placed());
  GameEventManager::RemoveEventListener<GameEvent_ObjectDropped>(&g_resetOnDropOf, ResetOnDrop);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDrawerChanged>(&g_drawerTakes, CountDrawerTakes);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Level 4: the toy box's lid is shut until tapped; then the box takes each toy in, lets one go when it is
// picked back out, and shuts its lid once it is full, which solves the level.
TEST_F(HouseholdLevelsTest, TheToyBoxOpensOnATapReleasesAToyPickedOutAndShutsWhenFull) {
  Start(4);
  auto* box = Get<Container>("Toy Box");
  auto* ball = Get<ContainableObject>("Ball");
  const engine::Vector2 over = At(box) + engine::Vector2{0, 0.5f};
  ASSERT_FALSE(box->IsOpen());
  Carry(ball, over);
  game.Seconds(1.5f);
  EXPECT_FALSE(ball->InContainer()) << "the shut lid keeps it out";

  const engine::Vector2 lid = At(Get<engine::Collider2D>("Toy Box/Lid/Board"));
  game.input->PressWorld(lid);
  game.world.Frames(1);
  game.input->ReleaseWorld(lid);
  game.Seconds(0.6f);
  ASSERT_TRUE(box->IsOpen()) << "a tap swings the lid open";
  Carry(ball, over);
  game.Seconds(1.5f);
  ASSERT_EQ(ball->Container.Get(), box);
  EXPECT_TRUE(ball->Placed());

  Carry(ball, {2.0f, -3.0f});
  game.Seconds(1.5f);
  EXPECT_FALSE(ball->InContainer()) << "picked out, it is released";
  EXPECT_FALSE(ball->Placed());
  EXPECT_TRUE(ball->rigidbody) << "a body again";
  EXPECT_TRUE(box->ContainedObjects.empty());

  for (const char* name : {"Ball", "Teddy Bear", "Toy Car"}) {
    Carry(Get<ContainableObject>(name), over);
    game.Seconds(1.5f);
  }
  EXPECT_TRUE(box->IsFull());
  EXPECT_FALSE(box->IsOpen()) << "the lid shut on the last toy";
  EXPECT_EQ(ActiveLevel().solvedSolutionId, "Placeables_0");
}

// A hint shows a contents object where it goes: nothing while the drawer is shut or the lid is down (the
// hint has nowhere to show, and the hint button spends nothing), the floor of the open drawer, the mouth of
// the open toy box, which the toy then drops into by itself.
TEST_F(HouseholdLevelsTest, AHintShowsWhereDrawerAndContainerContentsGo) {
  Start(7);
  Drawer* drawer = Get<Drawer>("Drawer");
  auto* sock = Get<DragObject>("Blue Sock");
  ASSERT_TRUE(drawer && sock);
  const engine::Vector2 start = At(sock);
  ActiveLevel().SetLevelHint();
  game.Seconds(1.0f);
  EXPECT_NEAR((At(sock) - start).magnitude(), 0.0f, 1e-4f) << "the drawer is shut: nowhere to show";

  const engine::Vector2 front = At(drawer) + engine::Vector2{0, -0.25f};
  Drag(front, front + engine::Vector2{0, -1.6f});
  game.Seconds(1.0f);
  ASSERT_TRUE(drawer->Open());
  std::vector<engine::Vector2> before;
  for (const auto& o : ActiveLevel().allLevelObjects) before.push_back(At(o.Get()));
  ActiveLevel().SetLevelHint();
  game.Seconds(1.0f);
  const engine::Bounds floor = drawer->FloorCollider->bounds();
  int moved = 0;
  for (size_t i = 0; i < before.size(); i++) {
    LevelObject* o = ActiveLevel().allLevelObjects[i].Get();
    if ((At(o) - before[i]).magnitude() < 1e-3f) continue;
    moved++;
    EXPECT_NEAR(At(o).x, floor.center.x, 1e-3f) << o->gameObject().GetName();
    EXPECT_NEAR(At(o).y, floor.center.y, 1e-3f) << o->gameObject().GetName();
    EXPECT_FALSE(o->placed) << "the hint shows, the player puts it in";
  }
  EXPECT_EQ(moved, 1);

  // Through the hint button: with the lid down the hint has nothing to show and is not spent.
  Start(4);
  auto* box = Get<Container>("Toy Box");
  const std::string button = "GameCanvas/ActionBar/HintButton";
  const int hints = game.Storage().hints;
  ASSERT_GT(hints, 0);
  std::vector<engine::Vector2> resting;
  for (const auto& o : ActiveLevel().allLevelObjects) resting.push_back(At(o.Get()));
  game.Click(button);
  game.Seconds(1.0f);
  EXPECT_EQ(game.Storage().hints, hints) << "nothing to show, nothing spent";
  for (size_t i = 0; i < resting.size(); i++)
    EXPECT_NEAR((At(ActiveLevel().allLevelObjects[i].Get()) - resting[i]).magnitude(), 0.0f, 1e-4f);

  const engine::Vector2 lid = At(Get<engine::Collider2D>("Toy Box/Lid/Board"));
  game.input->PressWorld(lid);
  game.world.Frames(1);
  game.input->ReleaseWorld(lid);
  game.Seconds(0.6f);
  ASSERT_TRUE(box->IsOpen());
  game.Click(button);
  game.Seconds(2.0f);
  EXPECT_EQ(game.Storage().hints, hints - 1);
  EXPECT_EQ(box->ContainedObjects.size(), 1u) << "the toy shown above the mouth fell in";
}

// Level 8: rubbing the sponge over the mirror in strokes cleans it; the rub sound plays only while the
// finger rubs dirt, and the cleaned surface counts once.
TEST_F(HouseholdLevelsTest, StrokesWithTheSpongeCleanTheMirrorAndWinOnce) {
  Start(8);
  auto* surface = Get<CleanableSurface>("Mirror Dirt");
  auto* sponge = Get<DragObjectBase>("Sponge");
  auto* manager = GameManager::Instance->CleanableSurfaceManager.Get();
  ASSERT_TRUE(surface && sponge && manager && manager->WipeSound);
  g_solvedEvents = 0;
  GameEventManager::AddEventListener<GameEvent_ObjectControllerSolved>(&g_solvedEvents, CountSolved);

  game.input->PressWorld(At(sponge));
  game.world.Frames(1);
  engine::Vector2 at = At(sponge);
  auto slide = [&](engine::Vector2 to, int frames) {
    for (int i = 1; i <= frames; i++) {
      game.input->MoveWorld(at + (to - at) * (static_cast<float>(i) / static_cast<float>(frames)));
      game.world.Frames(1);
    }
    at = to;
  };
  slide({-0.9f, 2.5f}, 20);
  EXPECT_TRUE(manager->WipeSound->isPlaying()) << "rubbing dirt";
  for (float y = 2.5f; y >= 0.0f && !ActiveLevel().Completed(); y -= 0.4f) {
    slide({0.9f, y}, 12);
    slide({-0.9f, y - 0.2f}, 12);
  }
  game.input->ReleaseWorld(at);
  game.world.Frames(2);
  EXPECT_TRUE(surface->IsCleaned());
  EXPECT_FALSE(manager->WipeSound->isPlaying()) << "the finger lifted";
  EXPECT_TRUE(ActiveLevel().Completed());
  EXPECT_EQ(ActiveLevel().solvedSolutionId, "Placeables_0");
  EXPECT_EQ(g_solvedEvents, 1) << "a clean surface is counted once";
  GameEventManager::RemoveEventListener<GameEvent_ObjectControllerSolved>(&g_solvedEvents, CountSolved);
}

}  // namespace
