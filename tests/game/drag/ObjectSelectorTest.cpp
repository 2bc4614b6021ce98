/*
 * Exercises object selection by keyboard: a selector that searches from the pointer by direction
 * or axis, and groups whose members are stepped through in order. The tests start the Selection
 * level, mostly place the pointer, ask the selector or a group for an object and compare its name,
 * where "none" means no result. The selector picks nothing while its currentLevel is unset, so
 * some tests assign it directly and one lets the transition-in event do it. The fixture owns the
 * selector's lifetime and removes it before the level goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupLevelWorld.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/drag/GameController.h"
#include "game/drag/ObjectSelector.h"
#include "game/drag/SelectionGroup.h"

using namespace neatly;

namespace {

// Rows handed to a grid-ordered selection group, row 0 at the bottom; a grid puzzle stands behind this in
// the game.
class FakeSelectionGrid : public engine::Behaviour, public ISelectionGrid {
 public:
  std::vector<std::vector<LevelObject*>> rows;

  const char* TypeName() const override { return "FakeSelectionGrid"; }
  int32_t SelectionGridRowCount() const override { return static_cast<int32_t>(rows.size()); }
  // The row must lie between 0 and SelectionGridRowCount() - 1, since the index is not checked.
  // The caller gets a copy, so changing rows afterwards does not alter a list already handed out.
  std::vector<LevelObject*> SelectionGridRow(int32_t row) const override {
    return rows[static_cast<size_t>(row)];
  }
};

// The Selection level: a row group A, B, C at y 2 handing over to a column group Hi (0.5, -1), Lo (0.6,
// -2.5) at its right edge, and a loose cup Right at (2.3, -4).
class ObjectSelectorTest : public GroupLevelTest {
 public:
  void SetUp() override {
    GroupLevelTest::SetUp();
    Start(GroupLevel::Selection);
    // The selector gets a host object of its own once the level is running. Its currentLevel stays
    // unset until a test assigns it or sends the transition-in event.
    engine::GameObject* host = engine::GameObject::Create("Selector");
    selector = host->AddComponent<ObjectSelector>();
    world.Frames(1);
  }
  void TearDown() override {
    // The selector listens for the whole of its life; it must be gone before the scene is torn down.
    engine::Destroy(&selector->gameObject());
    // Gives the destruction a frame to go through while the level still stands.
    world.Frames(1);
    GroupLevelTest::TearDown();
  }
  // Puts the pointer at a world point. The pointer controller records the position of each press; setting
  // it here spares the cups under the pointer from being picked up.
  void PointAt(engine::Vector2 at) {
    GameController::Instance->mouseWorldPos = at;
    // A test that counts frames has to include this one: PointAt followed by Frames(50) is 51
    // frames.
    world.Frames(1);
  }
  // Null becomes a name of its own, so an expected "no selection" can be compared and printed like
  // any other result.
  static std::string NameOf(const LevelObject* o) { return o ? o->gameObject().GetName() : "none"; }
  SelectionGroup& Group(const std::string& path) { return Get<SelectionGroup>(path); }
  LevelObject* Member(const std::string& path) { return &Object(path); }

  ObjectSelector* selector = nullptr;
};

TEST_F(ObjectSelectorTest, DirectionAndAxisSearches) {
  selector->currentLevel = LevelManager::Instance->ActiveLevelInterface;
  struct Case {
    const char* name;
    engine::Vector2 pointer;
    engine::Vector2 direction;
    bool alongAxis;
    float threshold;
    const char* expected;
  };
  // Straight down from (0.5, 0.5), Hi is 1.5 away at cosine 1 and scores 1.5, while Lo scores
  // about 3. From (2.2, -3.005) the cup Right lies at offset (0.1, -0.995), a length of about 1,
  // so its cosine with (1, 0) is 0.1: under the threshold 0.15 but over 0.05. Along the axis from
  // (2, -1) leftwards, Hi is 1.5 and Lo 1.4 away by x; C wins by x alone despite being 3 units
  // higher.
  const Case cases[] = {
      {"up: the best distance over cosine", {0.5f, 0.5f}, {0, 1}, false, 0.15f, "B"},
      {"down: straight below beats farther ones", {0.5f, 0.5f}, {0, -1}, false, 0.15f, "Hi"},
      {"a candidate at cosine 0.1 is never chosen", {2.2f, -3.005f}, {1, 0}, false, 0.15f, "none"},
      {"it is with a lower threshold", {2.2f, -3.005f}, {1, 0}, false, 0.05f, "Right"},
      {"along the axis only the horizontal distance counts", {2.0f, -1.0f}, {-1, 0}, true, 0.15f, "C"},
      {"along the vertical axis only the vertical distance counts",
       {0.55f, 0.5f},
       {0, -1},
       true,
       0.15f,
       "Hi"},
      {"nothing ahead", {2.6f, 0.0f}, {1, 0}, true, 0.15f, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one selector, so each sets its own threshold; otherwise the 0.05 of one row
    // would carry over into the next ones.
    selector->dotThreshhold = c.threshold;
    PointAt(c.pointer);
    LevelObject* found = c.alongAxis ? selector->GetClosestObjectAlongAxis(c.direction)
                                     : selector->GetClosestObjectInDirection(c.direction);
    EXPECT_EQ(NameOf(found), c.expected);
  }
}

TEST_F(ObjectSelectorTest, PlacedHiddenAndDisabledObjectsAreNotSelectable) {
  selector->currentLevel = LevelManager::Instance->ActiveLevelInterface;
  PointAt({0.5f, 0.5f});
  // Three objects are ruled out, each for a different reason: Hi is placed, B is inactive and Lo
  // has its collider disabled.
  Object("Hi").SetPlaced(true);
  Find("Row/B")->SetActive(false);
  Object("Lo").collider->SetEnabled(false);
  std::vector<std::string> names;
  for (LevelObject* o : selector->FilterSelectableObjects()) names.push_back(NameOf(o));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "Right"}));
  // Lifts only the rule about placed objects, so Hi returns as the fourth name while B and Lo stay
  // out.
  Object("Hi").allowSelectPlaced = true;
  EXPECT_EQ(selector->FilterSelectableObjects().size(), 4u);
}

TEST_F(ObjectSelectorTest, GroupsStepInOrderWrapOrHandOver) {
  struct Case {
    const char* name;
    const char* group;
    bool wrap;
    engine::Vector2 pointer;
    SelectionGroup::SelectionBehaviour behaviour;
    const char* expected;
  };
  using B = SelectionGroup::SelectionBehaviour;
  // The pointer decides which member counts as current, and the behaviour steps from there. In the
  // column, (0.6, -2.4) is nearest Lo at y -2.5; with the lowest first, the next one is Hi at y
  // -1.
  const Case cases[] = {
      {"the member nearest the pointer", "Row", false, {-0.1f, 2.3f}, B::ClosestToCursor, "B"},
      {"next is to its right, whatever the authored order",
       "Row",
       false,
       {-0.1f, 2.3f},
       B::NextOfClosestToCursor,
       "C"},
      {"previous is to its left", "Row", false, {-0.1f, 2.3f}, B::PrevOfClosestToCursor, "A"},
      {"past the right end the connected group takes over",
       "Row",
       false,
       {1.9f, 2.3f},
       B::NextOfClosestToCursor,
       "Hi"},
      {"past the left end no group is connected",
       "Row",
       false,
       {-2.1f, 2.3f},
       B::PrevOfClosestToCursor,
       "none"},
      {"with wrap, next of the last is the first", "Row", true, {1.9f, 2.3f}, B::NextOfClosestToCursor, "A"},
      {"with wrap, previous of the first is the last",
       "Row",
       true,
       {-2.1f, 2.3f},
       B::PrevOfClosestToCursor,
       "C"},
      {"top to bottom orders by height, lowest first",
       "Column",
       false,
       {0.6f, -2.4f},
       B::NextOfClosestToCursor,
       "Hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionGroup& g = Group(c.group);
    // Written for each row because the group is shared: a wrap left on from an earlier row would
    // replace the hand-over to the connected group.
    g.allowSelectionWrap = c.wrap;
    PointAt(c.pointer);
    EXPECT_EQ(NameOf(g.GetNextSelection(c.behaviour)), c.expected);
  }
}

TEST_F(ObjectSelectorTest, AGridGroupReordersFromItsGridAtEveryRequest) {
  SelectionGroup& g = Group("Row");
  auto* grid = Find("Row")->AddComponent<FakeSelectionGrid>();
  g.selectionType = SelectionGroup::SelectionType::Grid;
  g.selectionGrid = grid;
  // Row 0 is the bottom row, so reading from the top gives A, B, C, and the member after B is C.
  grid->rows = {{Member("Row/C")}, {Member("Row/A"), Member("Row/B")}};
  PointAt({-0.1f, 2.3f});
  EXPECT_EQ(NameOf(g.GetNextSelection(SelectionGroup::SelectionBehaviour::NextOfClosestToCursor)), "C")
      << "top row first: A, B, then C";
  // The same members now read C, B, A from the top, so the step from B leads to A. No frame runs
  // in between, so the new order must be picked up by the request itself.
  grid->rows = {{Member("Row/B"), Member("Row/A")}, {Member("Row/C")}};
  EXPECT_EQ(NameOf(g.GetNextSelection(SelectionGroup::SelectionBehaviour::NextOfClosestToCursor)), "A");
  // A grid without rows yields no selection.
  grid->rows.clear();
  EXPECT_EQ(NameOf(g.GetNextSelection(SelectionGroup::SelectionBehaviour::ClosestToCursor)), "none");

  engine::LogCapture capture;
  // A second group of type Grid, left without a grid, has to report that within its first frame.
  auto* unbound = Find("Row")->AddComponent<SelectionGroup>();
  unbound->selectionType = SelectionGroup::SelectionType::Grid;
  world.Frames(1);
  EXPECT_TRUE(capture.Contains("SelectionType.Grid is set but no Grid has been assigned to reference."));
}

TEST_F(ObjectSelectorTest, EachFrameSelectsToTheLeftThenWaitsOutTheCooldown) {
  PointAt({2.3f, -3.6f});
  EXPECT_FALSE(selector->currentLevel) << "nothing has finished a transition-in yet";
  EXPECT_EQ(selector->m_selectedObject.Get(), nullptr);
  // The listener runs during this call: currentLevel is checked right after it, with no frame in
  // between.
  GameEventManager::AddGameEvent<GameEvent_LevelTransitionInComplete>(
      Level_GameEvent::EventData(LevelManager::Instance->ActiveLevelInterface, ""));
  ASSERT_EQ(selector->currentLevel.Get(), LevelManager::Instance->ActiveLevelInterface.Get());
  ASSERT_TRUE(GameManager::Instance->IsPlayingState());

  // The cup Right is at x 2.3, the same as the pointer, so it does not count as lying to the left.
  world.Frames(1);
  EXPECT_EQ(NameOf(selector->m_selectedObject.Get()), "C")
      << "the loose cup under the pointer has no group: the nearest to the left by x";
  EXPECT_TRUE(selector->selectCooldown);

  PointAt({-0.1f, 2.3f});
  // With the frame inside PointAt, 51 frames have passed since C was selected. The 15 below make
  // 66, so the cooldown has to end somewhere between the two.
  world.Frames(50);
  EXPECT_EQ(NameOf(selector->m_selectedObject.Get()), "C") << "still cooling down";
  world.Frames(15);
  EXPECT_EQ(NameOf(selector->m_selectedObject.Get()), "A") << "in the row group: the member before B";
}

TEST_F(ObjectSelectorTest, AxisInputSearchesByDirectionUnlessTheGroupIterates) {
  selector->currentLevel = LevelManager::Instance->ActiveLevelInterface;
  PointAt({-0.1f, 1.9f});
  selector->AxisHorizontal = 0.0f;
  selector->AxisVertical = -1.0f;
  // SelectObject is called directly and no frame runs before the check, so the result comes from
  // this call and not from the per-frame selection. The axis fields are set to match the direction
  // passed in.
  selector->SelectObject({0.0f, -1.0f});
  EXPECT_EQ(NameOf(selector->m_selectedObject.Get()), "Hi") << "a search straight down";
  // The pointer has not moved and is still nearest B, so the step to the right gives C.
  Group("Row").iterateOnly = true;
  selector->AxisHorizontal = 1.0f;
  selector->AxisVertical = 0.0f;
  selector->SelectObject({1.0f, 0.0f});
  EXPECT_EQ(NameOf(selector->m_selectedObject.Get()), "C") << "an iterating group steps to the next member";
}

TEST_F(ObjectSelectorTest, TheArrowKeysAreTheAxisInput) {
  input->KeyDown(engine::Key::Right);
  world.Frames(1);
  EXPECT_EQ(ObjectSelector::ReadArrowKeys(), engine::Vector2(1.0f, 0.0f));
  input->KeyDown(engine::Key::Up);
  input->KeyDown(engine::Key::Left);
  world.Frames(1);
  EXPECT_EQ(ObjectSelector::ReadArrowKeys(), engine::Vector2(0.0f, 1.0f)) << "left and right cancel";
  // Left is still held from the step before, so together with Down it gives (-1, -1); a diagonal
  // is not scaled to length 1.
  input->KeyUp(engine::Key::Right);
  input->KeyUp(engine::Key::Up);
  input->KeyDown(engine::Key::Down);
  world.Frames(1);
  EXPECT_EQ(ObjectSelector::ReadArrowKeys(), engine::Vector2(-1.0f, -1.0f));
}

}  // namespace
