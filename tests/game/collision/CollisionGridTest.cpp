/*
 * Checks how objects are sampled into collision grids and how much of one grid others cover. Each
 * grid keeps a bitmap of the sample points inside its collider, and a moved or exchanged object
 * marks the grid dirty until a later frame rebuilds it. EvaluateOverlaps compares live cells
 * between grids, and the coverage controller uses such fractions to decide whether the level is
 * solved. Tests either step frames to let the rebuild happen or call BuildCollisionBitmap to have
 * it at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/collision/CollisionGridObject.h"
#include "game/collision/CoverageController.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObject.h"
#include "game/levels/Level.h"
#include "tests/game/grids/GridLevel.h"

using namespace neatly;

namespace {

// The cover fixture: a 1 × 1 stain at the origin, a 1.6 × 1.6 rug below it that the coverage controller
// wants over the stain, a towel grid that nothing activates and a grid object without a collider.
class CollisionGridTest : public GridLevelTest {
 protected:
  void SetUp() override {
    // Capturing starts before the level does, because the message about the grid without a
    // collider is logged while the level comes up.
    logs = std::make_unique<engine::LogCapture>();
    StartLevel(3);
    world.Frames(2);
  }
  CollisionGridObject* GridOf(const char* name) { return Get<CollisionGridObject>(name); }
  Level* TheLevel() { return LevelManager::Instance->ActiveLevelInterface->Level.Get(); }

  std::unique_ptr<engine::LogCapture> logs;
};

TEST_F(CollisionGridTest, AUnitColliderAtPitchHalfIsSampledOnAFourByFourWindow) {
  CollisionGridObject* stain = GridOf("Stain");
  EXPECT_FLOAT_EQ(CollisionGridObject::Pitch(), 0.5f);
  // At pitch 0.5 the unit collider takes two samples across, and one more lies outside on each
  // side, which makes four.
  EXPECT_EQ(stain->BitmapRows(), 4);
  EXPECT_EQ(stain->BitmapColumns(), 4);
  // Four columns fit into one byte per row.
  ASSERT_EQ(stain->m_collisionBitmap[0].size(), 1u);
  EXPECT_EQ(stain->m_gridStartOffset, engine::Vector2(-0.75f, -0.75f));
  // Samples at ±0.25 lie inside, those at ±0.75 outside: the middle two bits of the middle two rows.
  const uint8_t expected[4] = {0x00, 0x60, 0x60, 0x00};
  // The first column is the highest bit, so 0x60, binary 0110 0000, sets columns 1 and 2 of the
  // four.
  for (int row = 0; row < 4; row++)
    EXPECT_EQ(stain->m_collisionBitmap[static_cast<size_t>(row)][0], expected[row]) << row;
  // Cells are numbered in steps of the pitch from the world origin: the sample at -0.25 falls in
  // cell -1 and the one at 0.25 in cell 0.
  EXPECT_EQ(stain->LiveCellWorldPositions(), (LatticeCells{{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}));
  // The sampled object is back on its own layer, and the grid counted its build.
  EXPECT_EQ(Find("Stain")->layer(), engine::Layers::NameToLayer("Background"));
  EXPECT_GE(stain->GridVersion(), 1);
}

TEST_F(CollisionGridTest, ComparisonsCountOnlyActiveGrids) {
  CollisionGridObject* stain = GridOf("Stain");
  CollisionGridObject* rug = GridOf("Rug");
  CollisionGridObject* towel = GridOf("Towel");
  EXPECT_FLOAT_EQ(stain->EvaluateOverlaps({}), 0.0f);
  // The towel's grid was never activated: it covers nothing.
  towel->transform().SetPosition({0.1f, 0.1f, 0.0f});
  // Rebuilt by hand so that the new position counts now, without waiting for frames to notice the
  // move.
  towel->BuildCollisionBitmap();
  EXPECT_FLOAT_EQ(stain->EvaluateOverlaps({towel}), 0.0f);
  towel->SetActive(true);
  // The 0.5 towel at 0.1 reaches from -0.15 to 0.35 on each axis. It holds the sample at 0.25 but
  // not the one at -0.25, so it covers one of the stain's four cells.
  EXPECT_FLOAT_EQ(stain->EvaluateOverlaps({towel}), 0.25f);
  EXPECT_EQ(stain->m_overlapPositions, (LatticeCells{{0, 0}}));
  rug->transform().SetPosition({0.0f, 0.0f, 0.0f});
  rug->BuildCollisionBitmap();
  // The rug alone covers all four cells. The cell it shares with the towel counts once, so the
  // result stays at 1 and does not go above it.
  EXPECT_FLOAT_EQ(stain->EvaluateOverlaps({towel, rug}), 1.0f);
  // An inactive grid compares as nothing.
  stain->SetActive(false);
  EXPECT_FLOAT_EQ(stain->EvaluateOverlaps({rug}), 0.0f);
}

TEST_F(CollisionGridTest, AMovedObjectIsResampledOneFrameAfterTheMoveIsSeen) {
  CollisionGridObject* rug = GridOf("Rug");
  // Lets the builds from the level start settle, so that the version changes below come from the
  // move alone.
  world.Frames(3);
  const int version = rug->GridVersion();
  world.Frames(5);
  EXPECT_EQ(rug->GridVersion(), version);
  rug->transform().SetPosition({0.3f, -3.0f, 0.0f});
  world.Frames(1);
  EXPECT_TRUE(rug->Dirty());
  EXPECT_EQ(rug->GridVersion(), version);
  world.Frames(1);
  EXPECT_EQ(rug->GridVersion(), version + 1);
  world.Frames(3);
  EXPECT_EQ(rug->GridVersion(), version + 1);
}

TEST_F(CollisionGridTest, ChangeEventsForOtherGridsOrTheSameObjectChangeNothing) {
  CollisionGridObject* stain = GridOf("Stain");
  CollisionGridObject* rug = GridOf("Rug");
  using Change = GameEvent_CollisionGridObjectChange;
  // A grid takes a change only if the event names that grid and brings a different object. This
  // event fails the first condition and the next one fails the second.
  GameEventManager::AddGameEvent<Change>(
      Change::EventData(engine::Ref<CollisionGridObject>(rug), Find("Towel")));
  GameEventManager::AddGameEvent<Change>(
      Change::EventData(engine::Ref<CollisionGridObject>(stain), Find("Stain")));
  EXPECT_FALSE(stain->Dirty());
  EXPECT_EQ(stain->CollisionObject(), Find("Stain"));
  GameEventManager::AddGameEvent<Change>(
      Change::EventData(engine::Ref<CollisionGridObject>(stain), Find("Towel")));
  EXPECT_TRUE(stain->Dirty());
  EXPECT_EQ(stain->CollisionObject(), Find("Towel"));
  // The exchange only marks the grid dirty; the cells of the towel appear once this frame has
  // rebuilt it.
  world.Frames(1);
  EXPECT_EQ(stain->LiveCellWorldPositions().size(), 4u);  // the 0.5 towel at (2, 3) covers four samples
}

TEST_F(CollisionGridTest, AnObjectWithoutAColliderIsReportedOnceAndStaysEmpty) {
  EXPECT_EQ(
      logs->Count("assets/Levels/GridLevels/Cover.json: CollisionGridObject 'Bare': field 'CollisionObject'"),
      1);
  EXPECT_TRUE(GridOf("Bare")->LiveCellWorldPositions().empty());
  // A second build must not log the problem again, or a grid that is rebuilt often would fill the
  // log.
  GridOf("Bare")->BuildCollisionBitmap();
  EXPECT_EQ(logs->Count("CollisionGridObject 'Bare'"), 1);
}

TEST_F(CollisionGridTest, DraggingTheRugOverTheStainSolvesTheCoverage) {
  auto* rug = Get<DragObject>("Rug");
  auto* cover = Get<CoverageController>("Hide Stain");
  // Halfway over: not enough.
  Drag(rug, {0.0f, -1.0f});
  // Leaves time for the move to be seen, the rug to be resampled a frame later and the controller
  // to compare the new cells.
  world.Frames(4);
  EXPECT_TRUE(rug->Placed());
  ASSERT_EQ(cover->coveredFractions.size(), 1u);
  // At y = -1 the 1.6 rug reaches up to -0.2. It covers the stain's lower two samples at -0.25 and
  // misses the upper two at 0.25, which is half.
  EXPECT_LT(cover->coveredFractions[0], 0.9f);
  EXPECT_FALSE(TheLevel()->conditionMet);
  Drag(rug, {0.05f, 0.05f});
  world.Frames(4);
  // The rug need not be centred: at 0.05 it spans -0.75 to 0.85 and still holds all four samples.
  EXPECT_FLOAT_EQ(cover->coveredFractions[0], 1.0f);
  EXPECT_TRUE(cover->IsSolved);
  EXPECT_TRUE(TheLevel()->conditionMet);
  EXPECT_EQ(TheLevel()->solvedSolutionId, "CoverageController_0");
}

}  // namespace
