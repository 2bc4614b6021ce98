/*
 * Picks up objects of a draggable group with scripted pointer input, carries them over targets and
 * checks which targets end up in activeTargets. The plain tests cover detection, sibling queries,
 * settings passed from group to object and the opening of adjacent targets; two tables cover entry
 * filters and obstruction. A level has to be started before anything is looked up, since lookups
 * go through the active level. Group and object flags are mostly set before the pickup, so that
 * the whole carry runs under them. Expected lists are compared in order, and are sorted first
 * where the order is not under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GroupLevelWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/drag/DraggablesBase.h"
#include "game/drag/ITargetDelegate.h"
#include "game/drag/ObjectSets.h"

using namespace neatly;

namespace {

using NameList = std::vector<std::string>;

// A level-supplied veto: refuses entries into the targets it names.
class RefusingDelegate : public engine::Behaviour, public ITargetDelegate {
 public:
  // Compared with the name of the target's game object. A test may change the list in the middle
  // of a drag.
  std::vector<std::string> refused;
  int asked = 0;

  const char* TypeName() const override { return "RefusingDelegate"; }
  bool PermitTargetDetection(DragObject&, engine::Collider2D& target) override {
    asked++;
    // Not finding the name means permission, so an empty list lets every target in.
    return std::find(refused.begin(), refused.end(), target.gameObject().GetName()) == refused.end();
  }
};

// ---- Detection (the plain group of the Detection level) ----

class TargetDetectionTest : public GroupLevelTest {
 protected:
  void SetUp() override {
    // The base has to load the scene and install the scripted input first, because Start needs the
    // level manager from that scene.
    GroupLevelTest::SetUp();
    Start(GroupLevel::Detection);
  }
  DraggablesBase& Group() { return Get<DraggablesBase>("Desk Group"); }
  NameList Active(const std::string& object) { return Names(Object(object).activeTargets); }
  // Takes the list by value, so sorting leaves the caller's list alone.
  static NameList Sorted(NameList n) {
    std::sort(n.begin(), n.end());
    return n;
  }
};

TEST_F(TargetDetectionTest, TargetsComeFromTheGroupsWithoutObjectsButWithInactiveTargets) {
  // Compared unsorted: the order in which the targets are collected is part of what is checked.
  EXPECT_EQ(Names(Group().allTargets), (NameList{"Low", "High", "Hidden", "L0", "L1", "L2"}))
      << "the prop tagged Object is no target; the hidden spot is one";
}

TEST_F(TargetDetectionTest, PositionDetectionFollowsTheHeldObject) {
  struct Step {
    const char* where;
    engine::Vector2 to;
    NameList active;
  };
  // The first step jumps straight into the overlap, so both targets are entered in one detection pass.
  const std::vector<Step> steps = {
      {"over two overlapping targets: both, the one drawn on top first", {0.15f, 2.0f}, {"High", "Low"}},
      {"over the upper one only: the lower is left", {0.8f, 2.0f}, {"High"}},
      {"over the deactivated target: nothing", {-2.0f, 2.0f}, {}},
      {"over the prop tagged Object: nothing", {2.0f, 2.0f}, {}},
  };
  PickUpAndCarry("Desk/Pen", {-2.0f, 1.0f});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.where);
    // The address test singles out the first step, which jumps in one frame while the others take
    // six. It works because s is a reference into the vector; with a copy the addresses would
    // never match.
    CarryTo(s.to, &s == &steps.front() ? 1 : 6);
    EXPECT_EQ(Active("Desk/Pen"), s.active);
  }
}

TEST_F(TargetDetectionTest, ADeactivatedTargetIsNeitherEnteredNorExitedUntilItComesBack) {
  // This point lies in Low and outside High, so a single target is active when Low is switched
  // off.
  PickUpAndCarry("Desk/Pen", {-0.4f, 2.0f});
  ASSERT_EQ(Active("Desk/Pen"), NameList{"Low"});
  Find("Stack/Low")->SetActive(false);
  CarryTo({-1.5f, 2.5f});
  EXPECT_EQ(Active("Desk/Pen"), NameList{"Low"}) << "the object keeps the target it was in";
  Find("Stack/Low")->SetActive(true);
  // A step of 0.1 in one frame is enough: switching the target on does not remove it from the
  // list, the next movement does.
  CarryTo({-1.6f, 2.5f}, 1);
  EXPECT_EQ(Active("Desk/Pen"), NameList{}) << "back on, it is left at the next movement";
}

TEST_F(TargetDetectionTest, AreaDetectionKeepsOnlyTheNearestTargetInTheArea) {
  PickUpAndCarry("Desk/Seeker", {-1.0f, -1.0f});
  EXPECT_EQ(Active("Desk/Seeker"), NameList{"L0"}) << "L0 and L1 lie in the reach; L0 is nearer";
  // One frame, so leaving L0 and entering L1 have to happen in the same detection step. More steps
  // would hide a moment with both or neither.
  CarryTo({-0.5f, -1.0f}, 1);
  EXPECT_EQ(Active("Desk/Seeker"), NameList{"L1"}) << "the previous nearest is left in the same step";
  CarryTo({2.4f, -3.0f});
  EXPECT_EQ(Active("Desk/Seeker"), NameList{}) << "no target in reach";
}

TEST_F(TargetDetectionTest, ObjectsMovedWithoutAHandAreDetectedOnlyWithPassiveDetection) {
  DragObject& eraser = Object("Eraser");
  ASSERT_EQ(Active("Eraser"), NameList{}) << "authored inside L2, but nothing has detected it yet";
  // Writes the position directly, with no pointer holding the object, which is what counts here as
  // moving without a hand.
  eraser.transform().SetPosition({1.45f, -1.0f, 0.0f});
  world.Frames(2);
  EXPECT_EQ(Active("Eraser"), NameList{}) << "a push across a target is ignored";
  Group().SetDoPassiveDetection(true);
  // Moves it once more after the switch, by 0.05, so that there is a movement for passive
  // detection to notice.
  eraser.transform().SetPosition({1.5f, -1.0f, 0.0f});
  world.Frames(2);
  EXPECT_EQ(Active("Eraser"), NameList{"L2"});
}

TEST_F(TargetDetectionTest, TheEntryTransitionDetectsObjectsOfItsOwnLevelOnly) {
  // Detection is level 3, so an event carrying interface 1 belongs to another level. The eraser
  // already lies inside L2, so the level in the event is the one thing that differs between the
  // two calls.
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionInComplete>(
      Level_GameEvent::EventData(LevelManager::Instance->GetLevelInterface(1), ""));
  EXPECT_EQ(Active("Eraser"), NameList{}) << "another level's transition";
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionInComplete>(
      Level_GameEvent::EventData(LevelManager::Instance->ActiveLevelInterface, ""));
  EXPECT_EQ(Active("Eraser"), NameList{"L2"});
}

TEST_F(TargetDetectionTest, ATargetDelegateVetoesEntriesButNeverExits) {
  auto* veto = Find("Desk Group")->AddComponent<RefusingDelegate>();
  veto->refused = {"Low"};
  // Adding the component is not enough; the group asks the delegate it is pointed to here.
  Group().targetDelegate.target.Reset(veto);
  PickUpAndCarry("Desk/Pen", {0.15f, 2.0f});
  EXPECT_EQ(Active("Desk/Pen"), NameList{"High"});
  // High is now refused too while the pen is inside it. If exits were put to the delegate, High
  // would stay in the list after the next move.
  veto->refused = {"Low", "High"};
  CarryTo({0.15f, 0.5f});
  EXPECT_EQ(Active("Desk/Pen"), NameList{}) << "leaving is not asked about";
}

TEST_F(TargetDetectionTest, SiblingsAndTargetGroupsAnswerForTheDesk) {
  // Leaves the pen in High, and the next drag leaves the seeker in L0. The queries below rest on
  // these two positions.
  PickUpAndCarry("Desk/Pen", {0.8f, 2.0f});
  Release();
  Drag("Desk/Seeker", {-1.0f, -1.0f});
  DraggablesBase& g = Group();
  DragObject& pen = Object("Desk/Pen");
  engine::Collider2D& l1 = Target("Lane/L1");

  EXPECT_EQ(g.GetTargetGroupForTarget(&l1), Find("Lane"));
  // The target asked about is left out of its own siblings, so L1 yields L0 and L2.
  EXPECT_EQ(Names(g.GetSiblingTargets(&l1)), (NameList{"L0", "L2"}));
  EXPECT_EQ(Sorted(Names(g.GetOccupiedTargets())), (NameList{"High", "L0"}));
  EXPECT_EQ(Names(g.ObjectsInTargetGroup(Find("Lane"))), NameList{"Seeker"});
  EXPECT_EQ(Names(g.GetSiblingObjects(pen, false)), NameList{"Seeker"}) << "the eraser lies outside the desk";
  // The seeker in L0 is the sibling that makes this true. It also makes the next answer true for
  // L1's group and false for Low's, as it sits in the lane.
  EXPECT_TRUE(g.HasSiblingObjectInTarget(pen));
  EXPECT_TRUE(g.HasSiblingInTargetGroup(pen, &l1));
  EXPECT_FALSE(g.HasSiblingInTargetGroup(pen, &Target("Stack/Low")));

  // Object sets replace the scene's family as the siblings.
  auto* sets = Find("Desk Group")->AddComponent<ObjectSets>();
  // One set with the pen and the eraser. The seeker is in no set with the pen, so it stops being a
  // sibling although it is still on the desk, and the eraser becomes one although it is outside.
  sets->sets.push_back({{engine::Ref<LevelObject>(&pen), engine::Ref<LevelObject>(&Object("Eraser"))}});
  g.objectSets = sets;
  EXPECT_EQ(Names(g.GetSiblingObjects(pen, false)), NameList{"Eraser"});
  // Passing true narrows the siblings to those that are in a target.
  EXPECT_EQ(Names(g.GetSiblingObjects(pen, true)), NameList{}) << "the eraser is in no target";
  EXPECT_FALSE(g.HasSiblingObjectInTarget(pen));
}

// ---- Entry filters (the Filters level) ----

struct FilterCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  // Runs after the level has started and before the mover is picked up. Null leaves the level's
  // own settings in force.
  std::function<void(Draggables&, DragObject& mover, GroupLevelTest&)> setup;
  engine::Vector2 to;
  // Has to be written in alphabetical order, because the test sorts the actual names before
  // comparing.
  NameList active;
};

class EntryFilterTest : public GroupLevelTest, public ::testing::WithParamInterface<FilterCase> {
 public:
  // Another cup already sitting in a target of the row.
  static void OtherPlacedAt(GroupLevelTest& t, engine::Vector2 at);
};

void EntryFilterTest::OtherPlacedAt(GroupLevelTest& t, engine::Vector2 at) {
  // The cast down holds because the test body passes itself as the fixture, and that body belongs
  // to a class derived from EntryFilterTest.
  static_cast<EntryFilterTest&>(t).Drag("Other", at);
  // The cases that call this depend on the other cup really being placed; without the check, a
  // failed drop would look like a filter that lets the mover in.
  ASSERT_TRUE(static_cast<EntryFilterTest&>(t).Object("Other").Placed());
}

TEST_P(EntryFilterTest, DecidesWhichTargetsTheObjectEnters) {
  const FilterCase& c = GetParam();
  Start(GroupLevel::Filters);
  DragObject& mover = Object("Mover");
  // Has to come before the pickup, since some cases change the pickup angles and others need the
  // pointer free to drag the other cup first.
  if (c.setup) c.setup(Get<Draggables>("Filter Group"), mover, *this);
  PickUpAndCarry("Mover", c.to);
  NameList active = Names(mover.activeTargets);
  std::sort(active.begin(), active.end());
  EXPECT_EQ(active, c.active);
}

// Many cases share a position and differ in a flag, so the flag explains the change. At (0.5, 2.5)
// the mover enters Tray by default, Slot and Tray with snapToAllTargets, and Tray alone once
// ignoreNestedTargets is added.
const FilterCase FILTER_CASES[] = {
    {"AForeignTargetIsRefused", nullptr, {0.5f, 2.5f}, {"Tray"}},
    {"SnapToAllTargetsTakesForeignTargets",
     [](Draggables&, DragObject& m, GroupLevelTest&) { m.snapToAllTargets = true; },
     {0.5f, 2.5f},
     {"Slot", "Tray"}},
    {"IgnoreNestedTargetsRefusesAForeignTargetInsideAnOwnOne",
     [](Draggables& g, DragObject& m, GroupLevelTest&) {
       // Foreign targets have to be allowed first. Otherwise Slot would be refused for being
       // foreign and the nesting rule would go untested.
       m.snapToAllTargets = true;
       g.ignoreNestedTargets = true;
     },
     {0.5f, 2.5f},
     {"Tray"}},
    {"IgnoreNestedTargetsStillTakesAForeignTargetOutsideTheOwnOnes",
     [](Draggables& g, DragObject& m, GroupLevelTest&) {
       m.snapToAllTargets = true;
       g.ignoreNestedTargets = true;
     },
     {0.0f, 4.0f},
     {"Loose"}},
    {"ADetectableAreaRefusesTargetsOutsideIt",
     [](Draggables& g, DragObject&, GroupLevelTest& t) {
       // The area covers T0 at (-1.5, 0) but not T1 at (0, 0), so this case and the next differ in
       // the destination alone.
       g.detectableTargetsArea = &static_cast<EntryFilterTest&>(t).Target("Detect Area");
     },
     {0.0f, 0.0f},
     {}},
    {"ADetectableAreaTakesTargetsInsideIt",
     [](Draggables& g, DragObject&, GroupLevelTest& t) {
       g.detectableTargetsArea = &static_cast<EntryFilterTest&>(t).Target("Detect Area");
     },
     {-1.5f, 0.0f},
     {"T0"}},
    {"AnOccupiedTargetIsRefused",
     [](Draggables&, DragObject&, GroupLevelTest& t) {
       // Puts the other cup into T1, the target the mover is about to be carried to.
       EntryFilterTest::OtherPlacedAt(t, {0.0f, 0.0f});
     },
     {0.0f, 0.0f},
     {}},
    {"ShareTargetsTakesAnOccupiedTarget",
     [](Draggables&, DragObject& m, GroupLevelTest& t) {
       EntryFilterTest::OtherPlacedAt(t, {0.0f, 0.0f});
       m.shareTargets = true;
     },
     {0.0f, 0.0f},
     {"T1"}},
    {"MatchOrientationRefusesATurnedTarget",
     [](Draggables&, DragObject& m, GroupLevelTest&) { m.matchTargetOrientation = true; },
     {1.5f, 0.0f},
     {}},
    {"MatchOrientationTakesATargetTurnedLikeThePickupAngle",
     [](Draggables&, DragObject& m, GroupLevelTest&) {
       m.matchTargetOrientation = true;
       // A list with one entry, so the pickup angle is certain to be 90, the angle T2 is turned
       // to.
       m.pickupAngles = {90.0f};
     },
     {1.5f, 0.0f},
     {"T2"}},
    {"MatchOrientationComparesAnglesAroundTheCircle",
     [](Draggables&, DragObject& m, GroupLevelTest&) {
       m.matchTargetOrientation = true;
       // -270 and 90 are the same direction, but subtracting them gives 360. A comparison that did
       // not wrap around the circle would refuse T2.
       m.pickupAngles = {-270.0f};
     },
     {1.5f, 0.0f},
     {"T2"}},
    {"MatchOrientationAtNinetyRefusesAnUnturnedTarget",
     [](Draggables&, DragObject& m, GroupLevelTest&) {
       m.matchTargetOrientation = true;
       m.pickupAngles = {90.0f};
     },
     {0.0f, 0.0f},
     {}},
    {"MatchSiblingsRefusesAGroupNoSiblingIsIn",
     [](Draggables&, DragObject& m, GroupLevelTest& t) {
       // The sibling sits in T0, so the row is the group a sibling is in. The destination (0, 2.5)
       // lies outside the row and is refused, while the next case goes to T1 in the row and is
       // accepted.
       EntryFilterTest::OtherPlacedAt(t, {-1.5f, 0.0f});
       m.matchTargetsWithSiblings = true;
     },
     {0.0f, 2.5f},
     {}},
    {"MatchSiblingsTakesTheGroupASiblingIsIn",
     [](Draggables&, DragObject& m, GroupLevelTest& t) {
       EntryFilterTest::OtherPlacedAt(t, {-1.5f, 0.0f});
       m.matchTargetsWithSiblings = true;
     },
     {0.0f, 0.0f},
     {"T1"}},
    {"MatchSimultaneouslyRefusesWhileNotAllOwnTargetsHoldThePosition",
     [](Draggables&, DragObject& m, GroupLevelTest&) { m.matchTargetsSimultaneously = true; },
     {0.0f, 0.0f},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Table, EntryFilterTest, ::testing::ValuesIn(FILTER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Obstruction ----

struct ObstructionCase {
  const char* name;
  // Either "Pusher" or "Mover". The test compares this name to choose the destination and the
  // number of steps.
  const char* object;
  // Where the unplaced blocker sits; it is a 1 × 1 box.
  engine::Vector2 blocker;
  float threshold;
  bool blockerPlaced;
  NameList active;
};

class ObstructionTest : public GroupLevelTest, public ::testing::WithParamInterface<ObstructionCase> {};

// The pusher (a kinematic body) flicks from below straight onto T1 (-0.5..0.5) in one frame, sweeping
// through whatever sits between; the mover (no body) only counts what it overlaps where it is.
TEST_P(ObstructionTest, AnUnplacedObjectInTheWayRefusesTheTarget) {
  const ObstructionCase& c = GetParam();
  Start(GroupLevel::Filters);
  Draggables& group = Get<Draggables>("Filter Group");
  group.disallowPlacementIfOverlappingUnplacedObjects = true;
  group.disallowOverlapThreshhold = c.threshold;
  // Moved before the pickup and followed by a frame, so the blocker is in place when the carry
  // begins.
  Find("Blocker")->transform().SetPosition({c.blocker.x, c.blocker.y, 0.0f});
  if (c.blockerPlaced) Get<LevelObject>("Blocker").SetPlaced(true);
  world.Frames(1);
  const bool pusher = std::string(c.object) == "Pusher";
  // The pusher goes to T1 in a single step, since its case depends on one long sweep. The mover
  // goes to T0 at (-1.5, 0) in six.
  PickUpAndCarry(c.object, pusher ? engine::Vector2{0.0f, 0.0f} : engine::Vector2{-1.5f, 0.0f},
                 pusher ? 1 : 6);
  EXPECT_EQ(Names(Object(c.object).activeTargets), c.active);
}

// The blocker reaches half a unit up from its centre. At y -0.95 its top is at -0.45, 0.05 into
// T1, which is under the threshold of 0.1; at -0.8 its top is at -0.3, 0.2 into T1, which is over
// it. With a threshold of 0 even the 0.05 refuses.
const ObstructionCase OBSTRUCTION_CASES[] = {
    {"ShallowOverlapOfTheTargetIsTolerated", "Pusher", {0.0f, -0.95f}, 0.1f, false, {"T1"}},
    {"DeepOverlapOfTheTargetRefuses", "Pusher", {0.0f, -0.8f}, 0.1f, false, {}},
    {"APlacedObjectNeverObstructs", "Pusher", {0.0f, -0.8f}, 0.1f, true, {"T1"}},
    {"WithoutAThresholdAnyObstacleRefuses", "Pusher", {0.0f, -0.95f}, 0.0f, false, {}},
    {"NothingInTheWay", "Pusher", {2.2f, 4.3f}, 0.0f, false, {"T1"}},
    {"WithoutABodyTheObjectsOwnOverlapRefuses", "Mover", {-1.5f, 0.7f}, 0.0f, false, {}},
    {"WithoutABodyAnObstacleBesideThePathIsIgnored", "Mover", {-1.5f, 1.2f}, 0.0f, false, {"T0"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ObstructionTest, ::testing::ValuesIn(OBSTRUCTION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Group settings handed to the objects ----

using GroupSettingsTest = GroupLevelTest;

TEST_F(GroupSettingsTest, TheGroupsLockAxisAndDragBoundsHoldItsObjects) {
  Start(GroupLevel::Filters);
  DragObject& knob = Object("Knob");
  EXPECT_EQ(knob.lockAxis, Axis::X);
  EXPECT_EQ(knob.dragBounds.Get(), &Target("Rail"));
  EXPECT_EQ(Object("Mover").lockAxis, Axis::None) << "a group without a lock axis leaves its objects alone";

  // Asks for a point off the row and past the end of the rail, so both limits have to act: y stays
  // at -4.4 and x stops at 1.8 or before.
  PickUpAndCarry("Knob", {2.7f, -2.0f});
  EXPECT_NEAR(knob.transform().position().y, -4.4f, 1e-4f) << "locked to its row";
  EXPECT_LE(knob.transform().position().x, 1.8f) << "kept inside the rail";
  EXPECT_EQ(Names(knob.activeTargets), NameList{"Notch"});
  Release();
  EXPECT_TRUE(knob.Placed());
  // The release pulls the knob from where the rail stopped it to the notch's centre at 1.5.
  EXPECT_NEAR(knob.transform().position().x, 1.5f, 1e-3f) << "dropped into the notch it snaps there";
  EXPECT_TRUE(Get<Draggables>("Slider Group").IsSolved);
  EXPECT_FALSE(Get<Draggables>("Filter Group").IsSolved);
}

// ---- Adjacent placement (the Adjacent level: a row of five, authored out of order) ----

class AdjacentPlacementTest : public GroupLevelTest {
 protected:
  void SetUp() override {
    GroupLevelTest::SetUp();
    Start(GroupLevel::Adjacent);
  }
  // Names of the row's enabled targets, left to right.
  NameList Enabled() {
    NameList out;
    // The names are spelled out because the row is authored out of order, so walking the children
    // would not give left to right.
    for (const char* t : {"T0", "T1", "T2", "T3", "T4"})
      if (Target(std::string("Row/") + t).enabled()) out.push_back(t);
    return out;
  }
};

TEST_F(AdjacentPlacementTest, OnlyTheMiddleThenItsNeighboursAreOpen) {
  // The row's targets are one unit apart, from T0 at x -2 to T4 at x 2. This carry ends over T1,
  // which is closed while nothing is placed.
  PickUpAndCarry("Cup A", {-1.0f, 1.0f});
  EXPECT_EQ(Enabled(), NameList{"T2"}) << "nothing placed, no anchor: the middle of the row";
  EXPECT_EQ(Names(Object("Cup A").activeTargets), NameList{}) << "a closed target is not entered";
  CarryTo({0.0f, 1.0f});
  Release();
  ASSERT_TRUE(Object("Cup A").Placed());

  PickUpAndCarry("Cup B", {2.0f, 1.0f});
  // The filled T2 stays enabled next to its two neighbours. Carrying a cup over it still enters
  // nothing, because it is occupied.
  EXPECT_EQ(Enabled(), (NameList{"T1", "T2", "T3"}));
  EXPECT_EQ(Names(Object("Cup B").activeTargets), NameList{});
  CarryTo({0.0f, 1.0f});
  EXPECT_EQ(Names(Object("Cup B").activeTargets), NameList{}) << "the middle is taken";
  CarryTo({1.0f, 1.0f});
  Release();
  EXPECT_TRUE(Object("Cup B").Placed());
  // Placing the second cup completes the group, and the condition is reported before the
  // completion.
  EXPECT_EQ(log.levelEvents, (NameList{"ConditionMet", "Complete Draggables_0"}));
}

TEST_F(AdjacentPlacementTest, AnchorsStayOpenAndReplaceTheMiddle) {
  Draggables& group = Get<Draggables>("Row Group");
  // Set before the first pickup, so the middle is never offered: T4 alone is open at first.
  group.anchorTargets = {engine::Ref<engine::Collider2D>(&Target("Row/T4"))};
  PickUpAndCarry("Cup A", {2.0f, 1.0f});
  EXPECT_EQ(Enabled(), NameList{"T4"});
  Release();
  ASSERT_TRUE(Object("Cup A").Placed());
  PickUpAndCarry("Cup B", {-2.0f, 1.0f});
  // T4 is at the end of the row, so its one neighbour T3 opens. T4 stays open although it is
  // filled, and T2 stays closed.
  EXPECT_EQ(Enabled(), (NameList{"T3", "T4"}));
}

}  // namespace
