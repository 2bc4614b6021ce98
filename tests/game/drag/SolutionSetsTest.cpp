/*
 * Plays whole drags on levels where a draggable group has several valid arrangements, and checks
 * which one the group settles on. Dropping a cup on a target narrows the group's valid solutions;
 * with disabling on, the targets of the other solutions are switched off. Once the cups satisfy a
 * solution, the group is solved and the level reports it under an id made of a name and a number.
 * Further tests cover solution sets that rename or combine arrangements, and cups that wait for
 * another object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GroupLevelWorld.h"
#include "game/drag/ObjectSets.h"
#include "game/drag/SolutionSets.h"

using namespace neatly;

namespace {

using NameList = std::vector<std::string>;

// Spots of the two shelves, world positions.
constexpr engine::Vector2 TOP_LEFT{-0.8f, 1.5f};
// The spots differ in x by sign and in y by shelf, so a wrong shelf shows in y and a wrong side in
// x.
constexpr engine::Vector2 TOP_RIGHT{0.8f, 1.5f};
constexpr engine::Vector2 BOTTOM_LEFT{-0.8f, -1.0f};
constexpr engine::Vector2 BOTTOM_RIGHT{0.8f, -1.0f};

// ---- Two shelves, either one a solution; the other drops out once a cup commits ----

struct ShelfCase {
  const char* name;
  engine::Vector2 first;
  engine::Vector2 second;
  const char* chosen;
  const char* hidden;
  const char* solutionId;
};

class ShelvesTest : public GroupLevelTest, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(ShelvesTest, TheFirstCupChoosesTheShelfAndBothCupsThereWin) {
  const ShelfCase& c = GetParam();
  Start(GroupLevel::Shelves);
  Draggables& group = Get<Draggables>("Shelf Group");

  // One placed cup is enough to commit the group: only the chosen shelf stays valid and the other
  // is deactivated, yet nothing is solved.
  Drag("Cup A", c.first);
  DragObject& a = Object("Cup A");
  ASSERT_TRUE(a.Placed());
  EXPECT_EQ(ObjectNames(a.activeSolutions), NameList{c.chosen});
  EXPECT_EQ(ObjectNames(group.validSolutions), NameList{c.chosen});
  EXPECT_FALSE(Find(c.hidden)->activeSelf()) << "the other shelf's targets drop out";
  EXPECT_TRUE(Find(c.chosen)->activeSelf());
  EXPECT_EQ(log.solutionChanges, NameList{"Cup A"});
  EXPECT_TRUE(log.solved.empty());

  Drag("Cup B", c.second);
  EXPECT_TRUE(Object("Cup B").Placed());
  EXPECT_TRUE(group.IsSolved);
  // Takes the number from the last character of the id, as in "Draggables_1" giving 1, so ids in
  // the table must end in a single digit.
  EXPECT_EQ(group.SolutionId, std::string(c.solutionId).back() - '0');
  EXPECT_EQ(log.solved, NameList{"Shelf Group"});
  EXPECT_EQ(log.levelEvents, (NameList{"ConditionMet", std::string("Complete ") + c.solutionId}));
  // The searched text includes the brackets around the list, so it matches only if this solution
  // is the single entry.
  EXPECT_NE(world.data()
                .Read("save.json")
                .find(std::string(R"("solutions":[{"solutionId":")") + c.solutionId + "\"}]"),
            std::string::npos)
      << world.data().Read("save.json");
}

// The second row fills its shelf from right to left, so the order of the spots within a shelf does
// not matter. The names become test names, so they must be unique and use only letters and digits.
const ShelfCase SHELF_CASES[] = {
    {"TopShelf", TOP_LEFT, TOP_RIGHT, "Top Shelf", "Bottom Shelf", "Draggables_0"},
    {"BottomShelf", BOTTOM_RIGHT, BOTTOM_LEFT, "Bottom Shelf", "Top Shelf", "Draggables_1"},
};

INSTANTIATE_TEST_SUITE_P(Table, ShelvesTest, ::testing::ValuesIn(SHELF_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using ShelvesRulesTest = GroupLevelTest;

TEST_F(ShelvesRulesTest, ACupDroppedOverTheHiddenShelfStaysLooseUntilItJoinsTheOther) {
  Start(GroupLevel::Shelves);
  Drag("Cup A", TOP_LEFT);
  Drag("Cup B", BOTTOM_RIGHT);
  DragObject& b = Object("Cup B");
  EXPECT_FALSE(b.Placed());
  // The drop found no target at all, which leaves the cup free to be dragged again; the second
  // drop then completes the top shelf.
  EXPECT_TRUE(b.activeTargets.empty()) << "the bottom shelf's spots are switched off";
  EXPECT_TRUE(log.solved.empty());
  Drag("Cup B", TOP_RIGHT);
  EXPECT_TRUE(b.Placed());
  EXPECT_EQ(log.levelEvents, (NameList{"ConditionMet", "Complete Draggables_0"}));
}

TEST_F(ShelvesRulesTest, WithoutDisablingACupOnEachShelfIsPlacedButNotSolved) {
  Start(GroupLevel::Shelves);
  // Set before the first drop, since that drop is what would switch the other shelf off.
  Get<Draggables>("Shelf Group").doDisableSolutions = false;
  Drag("Cup A", TOP_LEFT);
  Drag("Cup B", BOTTOM_RIGHT);
  EXPECT_TRUE(Object("Cup A").Placed());
  EXPECT_TRUE(Object("Cup B").Placed());
  EXPECT_TRUE(Find("Bottom Shelf")->activeSelf());
  EXPECT_TRUE(Get<Draggables>("Shelf Group").validSolutions.empty()) << "the cups share no solution";
  EXPECT_FALSE(Get<Draggables>("Shelf Group").IsSolved);
  EXPECT_TRUE(log.solved.empty());
  EXPECT_TRUE(log.levelEvents.empty());
}

TEST_F(ShelvesRulesTest, ASnapToTheNearestFreeSpotSkipsTheHiddenShelf) {
  Start(GroupLevel::Shelves);
  Drag("Cup A", TOP_LEFT);
  Object("Cup B").snapToEmptyOnDrop = true;
  // From (1.5, -2.4) the bottom right spot is about 1.6 away and the bottom left about 2.7,
  // against almost 4 for the top right. The top left is already taken by Cup A.
  Drag("Cup B", {1.5f, -2.4f});
  EXPECT_NEAR(PositionOf("Cup B").x, TOP_RIGHT.x, 1e-3f) << "the bottom spots are nearer but switched off";
  EXPECT_NEAR(PositionOf("Cup B").y, TOP_RIGHT.y, 1e-3f);
}

TEST_F(ShelvesRulesTest, LiftingTheCommittedCupOffBringsTheOtherShelfBack) {
  Start(GroupLevel::Shelves);
  Object("Cup A").allowReplacement = true;
  Drag("Cup A", TOP_LEFT);
  ASSERT_FALSE(Find("Bottom Shelf")->activeSelf());
  // The cup is still held after this call, so the other shelf returns on lifting and does not wait
  // for a drop.
  PickUpAndCarry("Cup A", {1.5f, -3.0f});
  EXPECT_TRUE(Find("Bottom Shelf")->activeSelf());
  EXPECT_EQ(ObjectNames(Get<Draggables>("Shelf Group").validSolutions),
            (NameList{"Top Shelf", "Bottom Shelf"}));
  // The later choice replaces the earlier one: dropping on the bottom shelf hides the top one in
  // turn.
  CarryTo(BOTTOM_LEFT);
  Release();
  EXPECT_TRUE(Object("Cup A").Placed());
  EXPECT_FALSE(Find("Top Shelf")->activeSelf()) << "now the bottom shelf is the chosen one";
}

// ---- Combined solution sets: a cup on each shelf counts as one more solution ----

struct CombinedCase {
  const char* name;
  // Adjusts the group after the level has started and before the first drag. Null leaves the level
  // as authored.
  std::function<void(Draggables&, GroupLevelTest&)> setup;
  engine::Vector2 first;
  engine::Vector2 second;
  // Empty when the group must stay unsolved.
  const char* solutionId;
};

class CombinedTest : public GroupLevelTest, public ::testing::WithParamInterface<CombinedCase> {};

TEST_P(CombinedTest, SolutionSetsNameTheArrangement) {
  const CombinedCase& c = GetParam();
  Start(GroupLevel::Combined);
  Draggables& group = Get<Draggables>("Shelf Group");
  if (c.setup) c.setup(group, *this);
  Drag("Cup A", c.first);
  Drag("Cup B", c.second);
  EXPECT_TRUE(Object("Cup A").Placed());
  EXPECT_TRUE(Object("Cup B").Placed());
  // The pointer is turned into a string here, so an unsolved case must use an empty text and not
  // null.
  const std::string expected = c.solutionId;
  EXPECT_EQ(group.IsSolved, !expected.empty());
  if (expected.empty()) {
    EXPECT_TRUE(log.levelEvents.empty());
  } else {
    EXPECT_EQ(log.levelEvents, (NameList{"ConditionMet", "Complete " + expected}));
  }
}

// A number in the id is the position of the matching set: 0 for the top, 1 for the bottom, 2 for
// the spread over both shelves. The last row removes the top shelf's set, so its 0 comes from the
// solution's own place in the group.
const CombinedCase COMBINED_CASES[] = {
    {"BothOnTopIsTheFirstSet", nullptr, TOP_LEFT, TOP_RIGHT, "Draggables_0"},
    {"BothBelowIsTheSecondSet", nullptr, BOTTOM_LEFT, BOTTOM_RIGHT, "Draggables_1"},
    {"OneOnEachShelfIsTheCombinedSet", nullptr, TOP_LEFT, BOTTOM_RIGHT, "Draggables_2"},
    {"WithoutTheCombinedMarkASpreadIsNoSolution",
     [](Draggables& g, GroupLevelTest&) { g.solutionSets->sets[2].isCombinedSolution = false; }, TOP_LEFT,
     BOTTOM_RIGHT, ""},
    {"AnObjectSetStillWantsOneSolutionForItsMembers",
     [](Draggables& g, GroupLevelTest& t) {
       auto* sets = t.Find("Shelf Group")->AddComponent<ObjectSets>();
       // A single set holding both cups, so the two together must stay within one solution and the
       // spread no longer counts.
       sets->sets.push_back(
           {{engine::Ref<LevelObject>(&t.Object("Cup A")), engine::Ref<LevelObject>(&t.Object("Cup B"))}});
       g.objectSets = sets;
     },
     TOP_LEFT, BOTTOM_RIGHT, ""},
    {"ASolutionInNoSetIsNumberedByItsPlace",
     [](Draggables& g, GroupLevelTest&) {
       // Copied by value, because the assignment below replaces the list that the element lives
       // in.
       SolutionSets::SolutionSet bottomOnly = g.solutionSets->sets[1];
       g.solutionSets->sets = {bottomOnly};
     },
     TOP_LEFT, TOP_RIGHT, "Draggables_0"},
};

INSTANTIATE_TEST_SUITE_P(Table, CombinedTest, ::testing::ValuesIn(COMBINED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Dependencies and winning (the Completion level) ----

using CompletionTest = GroupLevelTest;

TEST_F(CompletionTest, ADependentCupWaitsForItsSaucerAndWinningSnapsTheRest) {
  Start(GroupLevel::Completion);
  Drag("In Target", {-1.5f, -1.0f});
  ASSERT_EQ(Names(Object("In Target").activeTargets), NameList{"E0"});

  // The cup finds its target but stays unplaced, so having an active target does not by itself
  // mean being placed.
  Drag("Cup", {1.0f, 1.5f});
  DragObject& cup = Object("Cup");
  EXPECT_EQ(Names(cup.activeTargets), NameList{"G1"});
  EXPECT_FALSE(cup.Placed()) << "its saucer is not placed yet";

  // One drop sets off the chain: the saucer is placed, the waiting cup follows, and the main group
  // is solved without touching the cup again.
  Drag("Saucer", {-1.0f, 1.5f});
  EXPECT_TRUE(Object("Saucer").Placed());
  EXPECT_TRUE(cup.Placed()) << "the saucer's placement places the cup that waited for it";
  EXPECT_EQ(log.levelEvents, (NameList{"ConditionMet", "Complete Goals_0"}))
      << "the level names its solution by the main group alone";
  EXPECT_FALSE(Get<Draggables>("Extras Group").IsSolved) << "its one solution holds no target";

  // The leftover objects are given 30 frames to reach their targets before their positions are
  // read.
  world.Frames(30);
  struct Settled {
    const char* object;
    engine::Vector2 at;
    const char* why;
  };
  // Stray and Far end on the same spot, (1.5, -1.0). The nearest free target is sought only within
  // snap reach; beyond it an object goes to its first target even if another object ends up there
  // too.
  for (const Settled& s : {Settled{"In Target", {-1.5f, -1.0f}, "the target it is in"},
                           Settled{"Stray", {1.5f, -1.0f}, "the nearest target nobody holds"},
                           Settled{"Far", {1.5f, -1.0f}, "out of snap reach: its first target"}}) {
    SCOPED_TRACE(s.why);
    EXPECT_NEAR(PositionOf(s.object).x, s.at.x, 1e-3f) << s.object;
    EXPECT_NEAR(PositionOf(s.object).y, s.at.y, 1e-3f) << s.object;
  }
}

}  // namespace
