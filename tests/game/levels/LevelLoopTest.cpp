/*
 * Plays levels through the level manager in a loaded game world and checks the order of events,
 * the save file, the timer, the random generator and which rooms exist. The fixture hooks a
 * recorder to five level events before the world loads; a test then starts a level, solves test
 * solvers in it and steps frames by hand. In level 1 a win leads straight to completion, while
 * level 2 puts an interlude between them. A frame must pass after a start or reset before solving,
 * because controllers register when they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/Interlude.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"
#include "game/persistence/GameDataManager.h"
#include "game/persistence/SaveSystem.h"
#include "support/GameWorld.h"
#include "support/TestSolver.h"

using namespace neatly;

namespace {

// Records the level events in order, with what the save file held when each arrived.
struct EventLog {
  // An empty id still leaves the space after the event's name, which is why the tests expect
  // "ConditionMet " with a trailing blank.
  std::vector<std::string> events;
  // Read inside the handler, so a save written after the announcement could not pass for one
  // written before it.
  std::string saveAtComplete;
  const TempDir* data = nullptr;

  void OnConditionMet(const GameEventData& d) { events.push_back("ConditionMet " + d.SolutionId); }
  void OnComplete(const GameEventData& d) {
    events.push_back("Complete " + d.SolutionId);
    saveAtComplete = data->Read("save.json");
  }
  void OnReset(const GameEventData& d) { events.push_back("Reset " + d.LevelInterface->LevelId()); }
  void OnInterludeStart(const GameEventData&) { events.push_back("InterludeStart"); }
  void OnInterludeEnd(const GameEventData&) { events.push_back("InterludeEnd"); }
};

class LevelLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.data = &world.data();
    GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(&log, &EventLog::OnConditionMet);
    GameEventManager::AddEventListener<GameEvent_LevelComplete>(&log, &EventLog::OnComplete);
    GameEventManager::AddEventListener<GameEvent_LevelReset>(&log, &EventLog::OnReset);
    GameEventManager::AddEventListener<GameEvent_InterludeStart>(&log, &EventLog::OnInterludeStart);
    GameEventManager::AddEventListener<GameEvent_InterludeEnd>(&log, &EventLog::OnInterludeEnd);
    world.Load("Spine");
    world.Frames(1);
  }
  // The event manager is reached through static calls and was given the address of log, so each
  // listener added in SetUp needs its removal here, before the fixture is destroyed.
  void TearDown() override {
    GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(&log, &EventLog::OnConditionMet);
    GameEventManager::RemoveEventListener<GameEvent_LevelComplete>(&log, &EventLog::OnComplete);
    GameEventManager::RemoveEventListener<GameEvent_LevelReset>(&log, &EventLog::OnReset);
    GameEventManager::RemoveEventListener<GameEvent_InterludeStart>(&log, &EventLog::OnInterludeStart);
    GameEventManager::RemoveEventListener<GameEvent_InterludeEnd>(&log, &EventLog::OnInterludeEnd);
  }
  LevelManager& Manager() { return *LevelManager::Instance; }
  Level& ActiveLevel() { return *Manager().ActiveLevelInterface->Level; }
  // Looks the path up below the active level, so each call finds the solver of the current room
  // even after a reset. Null means no such path; callers use the result unchecked, so the path
  // must exist.
  TestSolver* Solver(const std::string& path) {
    engine::Transform* t = ActiveLevel().transform().Find(path);
    return t ? t->gameObject().GetComponent<TestSolver>() : nullptr;
  }
  // A seed of -1 starts the level unseeded. The ASSERT leaves only this helper on failure, not the
  // calling test.
  void Start(int number, int seed = -1) {
    auto task = Manager().StartLevel(number, false, seed);
    ASSERT_TRUE(task.IsDone()) << "a level start completes within the call";
    world.Frames(1);  // controllers register when they start
  }

  GameWorld world;
  EventLog log;
};

TEST_F(LevelLoopTest, StartWinCompleteAndMoveOn) {
  engine::LogCapture capture;
  Start(1);
  EXPECT_TRUE(capture.Contains("Initialized Level: Level1"));
  ASSERT_TRUE(Manager().Active());
  EXPECT_EQ(Manager().levelIndex, 1);
  EXPECT_TRUE(Manager().ActiveLevelInterface->interactable());
  Level& level = ActiveLevel();
  ASSERT_EQ(level.objectControllers.size(), 1u);
  ASSERT_EQ(level.allLevelObjects.size(), 2u) << "the object listed twice is registered once";
  EXPECT_FLOAT_EQ(level.allLevelObjects[0]->transform().localPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(level.allLevelObjects[1]->transform().localPosition().z, -1.0f);
  EXPECT_NE(SaveSystem::Instance->data->GetLevelCompletionData("Level1"), nullptr)
      << "starting unlocks the level";
  EXPECT_EQ(world.data().Read("save.json").find("Level1"), std::string::npos) << "but writes nothing yet";

  // Thirty frames make half a second at 60 a second; the tolerance of 0.02 leaves room for the
  // extra frame run by Start, since 31 / 60 is about 0.517.
  world.Frames(30);
  EXPECT_NEAR(Manager().curLevelTimer, 0.5f, 0.02f);
  Solver("Table Group")->Solve(3);
  // No frame runs after Solve, so both events are raised within that call. The first carries no
  // solution id; the id appears with the completion.
  EXPECT_EQ(log.events, (std::vector<std::string>{"ConditionMet ", "Complete TestSolver_3"}));
  EXPECT_NE(
      log.saveAtComplete.find(
          R"({"levelId":"Level1","numSolutions":1,"solutions":[{"solutionId":"TestSolver_3"}],"hintUsed":false})"),
      std::string::npos)
      << "the save is written before the completion is announced: " << log.saveAtComplete;
  EXPECT_TRUE(GameDataManager::Instance->storageGameData.LevelHasUnlock(1));
  EXPECT_FALSE(Manager().ActiveLevelInterface->interactable());
  EXPECT_FALSE(level.allLevelObjects[0]->enabled()) << "completion stops the level's objects";
  float timer = Manager().curLevelTimer;
  world.Frames(10);
  EXPECT_FLOAT_EQ(Manager().curLevelTimer, timer) << "the timer stops at completion";

  // The checks follow without a frame between, so the new level must be active and the timer back
  // at zero when the call returns.
  Manager().NextLevel();
  EXPECT_EQ(Manager().levelIndex, 2);
  EXPECT_EQ(GameDataManager::Instance->storageGameData.curLevelIndex, 1);
  EXPECT_EQ(Manager().ActiveLevelInterface->LevelId(), "Level2");
  EXPECT_NEAR(Manager().curLevelTimer, 0.0f, 1e-6f);
}

TEST_F(LevelLoopTest, ControllerSetNamesTheSolutionAndAnInterludeHoldsCompletionBack) {
  Start(2);
  // The right shelf waits on the left one. Its solved state is kept, so solving the left shelf
  // alone then wins the level.
  Solver("Right Shelf")->Solve(1);
  EXPECT_TRUE(log.events.empty()) << "a controller whose dependency is unsolved does not win";
  EXPECT_EQ(ActiveLevel().solvedSolutionId, "");
  Solver("Left Shelf")->Solve(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"ConditionMet "}));
  EXPECT_EQ(ActiveLevel().solvedSolutionId, "Left-Shelf_1")
      << "spaces in the first controller's name become dashes";
  EXPECT_FALSE(ActiveLevel().interactable);
  // The wait before the interlude is about half a second: 29 frames after the win nothing has
  // started, and after 31 it has.
  world.Frames(29);
  EXPECT_EQ(log.events.size(), 1u);
  world.Frames(2);
  EXPECT_EQ(log.events.back(), "InterludeStart");
  world.Frames(31);
  EXPECT_EQ(log.events, (std::vector<std::string>{"ConditionMet ", "InterludeStart", "InterludeEnd",
                                                  "Complete Left-Shelf_1"}));
}

TEST_F(LevelLoopTest, ASkipCompletesOnceWhetherTheInterludeHasNotStartedOrIsPlaying) {
  Start(2);
  Manager().ActiveLevelInterface->SkipLevel();
  EXPECT_EQ(log.events, (std::vector<std::string>{"Complete "})) << "nothing solved: the skip's empty id";
  world.Frames(60);
  EXPECT_EQ(log.events.size(), 1u) << "the interlude waiting for a win never starts";

  log.events.clear();
  Manager().ResetLevel();
  world.Frames(1);
  // The reset records an event of its own, which would spoil the exact list compared below.
  log.events.clear();
  Solver("Right Shelf")->Solve(1);
  Solver("Left Shelf")->Solve(1);
  world.Frames(31);
  ASSERT_EQ(log.events.back(), "InterludeStart");
  Manager().ActiveLevelInterface->SkipLevel();
  world.Frames(31);
  EXPECT_EQ(log.events, (std::vector<std::string>{"ConditionMet ", "InterludeStart", "Complete Left-Shelf_1",
                                                  "InterludeEnd"}))
      << "the interlude ends after the skip without completing the level again";
}

TEST_F(LevelLoopTest, NextPastTheLastLevelLeavesNoLevelActive) {
  Start(2);
  Manager().NextLevel();
  EXPECT_FALSE(Manager().Active());
  EXPECT_EQ(Manager().levelIndex, 3);
}

TEST_F(LevelLoopTest, ResetRepeatsTheSeededDrawsAndRestoresTheSharedGenerator) {
  engine::Random::InitState(99);
  engine::Random::State before = engine::Random::GetState();
  Start(1, 12);
  std::vector<float> first = {engine::Random::value(), engine::Random::value(), engine::Random::value()};
  Manager().ResetLevel();
  // Start also ran one frame before the first draws, so both sets of three begin at the same point
  // after a fresh seeding.
  world.Frames(1);
  EXPECT_EQ(log.events, std::vector<std::string>{"Reset Level1"});
  std::vector<float> second = {engine::Random::value(), engine::Random::value(), engine::Random::value()};
  EXPECT_EQ(first, second);
  EXPECT_EQ(Manager().ActiveLevelInterface->RandomSeed(), 12);
  Manager().StopGame();
  world.Frames(1);  // the level is destroyed at the end of the frame; its randomizer puts the state back
  // The seeded level and the six draws have moved the generator in between, so equality proves the
  // saved state came back.
  EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(LevelLoopTest, UnseededStartLeavesTheRandomizerOffAndTheGeneratorAlone) {
  engine::Random::InitState(5);
  engine::Random::State before = engine::Random::GetState();
  Start(1, -1);
  EXPECT_EQ(Manager().ActiveLevelInterface->RandomSeed(), -1);
  EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(LevelLoopTest, StartRequestsByNumber) {
  Start(1);
  LevelInterface* first = Manager().ActiveLevelInterface.Get();
  engine::LogCapture capture;
  auto again = Manager().StartLevel(1, false, 7);
  EXPECT_EQ(Manager().ActiveLevelInterface.Get(), first)
      << "the active level is kept without a forced reload";
  EXPECT_FALSE(capture.Contains("Initialized Level"));
  EXPECT_EQ(Manager().RandomSeed, 7);
  Manager().levelIndex = 2;
  auto zero = Manager().StartLevel(0, false, -1);
  EXPECT_EQ(Manager().levelIndex, 2) << "level 0 or below restarts the current number";
  EXPECT_EQ(Manager().ActiveLevelInterface->LevelId(), "Level2");
  Manager().levelIndex = 5;
  auto missing = Manager().StartLevel(0, false, -1);
  EXPECT_FALSE(Manager().Active()) << "there is no level 5, so play stops";
  // Here the current number is itself below zero, so there is nothing to fall back on and it ends
  // at 0.
  Manager().levelIndex = -1;
  auto negative = Manager().StartLevel(-3, false, -1);
  EXPECT_EQ(Manager().levelIndex, 0);
  EXPECT_EQ(Manager().GetLevelInterface(1), first) << "each template is instantiated once";
}

// Starting a level while another is up (or reloading the one that is up) leaves only the new room in the
// scene: the old room's bodies would otherwise share the floor with the new one's and knock them about.
TEST_F(LevelLoopTest, StartingOverAnActiveLevelReplacesItsRoom) {
  Start(1);
  // A Ref turns false when its object is destroyed, so it can watch the room without keeping it
  // alive.
  engine::Ref<Level> first(&ActiveLevel());
  Start(2);
  EXPECT_FALSE(first) << "the first room is gone";
  EXPECT_EQ(Manager().ActiveLevelInterface->LevelId(), "Level2");
  EXPECT_FALSE(Manager().GetLevelInterface(1)->gameObject().activeSelf());
  engine::Ref<Level> second(&ActiveLevel());
  // Called directly because Start never forces a reload; the frame after it lets the old room's
  // destruction take effect.
  auto reload = Manager().StartLevel(2, true, -1);
  world.Frames(1);
  EXPECT_FALSE(second) << "a forced reload replaces the room rather than adding one";
  ASSERT_TRUE(Manager().ActiveLevelInterface && Manager().ActiveLevelInterface->Level);
  EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<Level>().size(), 1u);
}

TEST_F(LevelLoopTest, StopSavesTheActiveLevelAndUnloadsIt) {
  Start(1);
  Manager().StopGame();
  EXPECT_FALSE(Manager().Active());
  EXPECT_EQ(Manager().levelIndex, 0);
  // A start alone writes nothing about the level, so this entry must come from the stop.
  EXPECT_NE(world.data().Read("save.json").find(R"("lastLevelPlayed":"Level1")"), std::string::npos);
}

TEST_F(LevelLoopTest, AWinCheckForAnotherLevelsControllerIsIgnored) {
  Start(1);
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  TestSolver* solver = stray->AddComponent<TestSolver>();
  // This frame gives the stray solver its chance to register, so the count of one below shows it
  // was not taken in.
  world.Frames(1);
  solver->Solve(1);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(ActiveLevel().objectControllers.size(), 1u);
}

TEST_F(LevelLoopTest, PlacedStateRaisesOnceAndMirrorsOntoDependencies) {
  Start(1);
  LevelObject* cup = ActiveLevel().allLevelObjects[0].Get();
  LevelObject* plate = ActiveLevel().allLevelObjects[1].Get();
  int placedEvents = 0;
  struct Counter {
    int* n;
    void On(const GameEventData&) { (*n)++; }
  } counter{&placedEvents};
  GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(&counter, &Counter::On);
  plate->dependenciesMirrorPlaced = true;
  plate->SetPlaced(true);
  EXPECT_TRUE(cup->placed) << "mirrored onto the dependency";
  // One event for the plate and one for the cup it depends on.
  EXPECT_EQ(placedEvents, 2);
  plate->SetPlaced(true);
  EXPECT_EQ(placedEvents, 2) << "no change, no event";
  EXPECT_TRUE(plate->AreDependenciesPlaced());
  // counter is a local, so it must be unhooked before the test returns; the checks above are
  // EXPECTs, so a failure among them still reaches this line.
  GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(&counter, &Counter::On);
}

}  // namespace
