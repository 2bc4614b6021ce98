/*
 * Checks the player's economy record and the skin catalogue at two levels. Fixture tests start a
 * whole game world over a data folder and compare stored text, while the plain tests call methods
 * on local objects. Stored input has to be in place before Load, because starting the game is what
 * reads it. Changes to the record stay in memory until SaveGameData writes them, whereas the start
 * count travels separately through PlayerPrefs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/GameDataManager.h"
#include "game/persistence/StaticGameData.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

// Compared as one string, so a different member order, added spacing or a changed default in the
// written record fails the tests that use it.
constexpr const char* NEW_ECONOMY =
    R"({"curLevelIndex":0,"curSelectBgId":-1,"curSelectBoxId":-1000,"BgHasUnlock":[],"BoxHasUnlock":[],)"
    R"("LevelHasFinished":[],"coins":0,"hints":3})";

class GameDataTest : public ::testing::Test {
 protected:
  // Looked up at each call, so a test that loads the scene twice does not hold on to a manager
  // from the first run.
  GameDataManager& Manager() { return *GameDataManager::Instance; }
  StorageGameData& Storage() { return Manager().storageGameData; }
  GameWorld world;
};

TEST_F(GameDataTest, FirstStartHasANewRecordThatReachesDiskOnlyAtTheFirstSave) {
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(Storage().coins, 0);
  EXPECT_EQ(Storage().hints, 3);
  EXPECT_EQ(Storage().curSelectBoxId, -1000);
  EXPECT_EQ(Manager().enterGameNum, 1);
  EXPECT_FALSE(world.data().Exists("storageGameData"));
  Manager().SaveGameData();
  EXPECT_EQ(world.data().Read("storageGameData"), NEW_ECONOMY);
}

TEST_F(GameDataTest, StartsAreCountedAcrossRunsAndTheRecordSurvivesThem) {
  world.Load("Spine");
  world.Frames(1);
  Storage().EditCoins(120);
  Storage().LevelSetUnlock(1);
  Storage().LevelSetUnlock(2);
  // The repeated id is deliberate input: the list must come back as [1001,1001], since saving and
  // loading do not remove duplicates.
  Storage().BoxHasUnlock = {1001, 1001};
  Manager().SaveGameData();
  world.Quit();
  GameWorld::UseDataFolder(world.data().path());  // the next launch reads the stored preferences
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(Manager().enterGameNum, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EnterGameNum"), 2);
  EXPECT_EQ(Storage().coins, 120);
  EXPECT_EQ(Storage().LevelHasFinished, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(world.data().Read("storageGameData"),
            R"({"curLevelIndex":0,"curSelectBgId":-1,"curSelectBoxId":-1000,"BgHasUnlock":[],)"
            R"("BoxHasUnlock":[1001,1001],"LevelHasFinished":[1,2],"coins":120,"hints":3})");
}

TEST_F(GameDataTest, AnyMemberOrderAndMissingMembersKeepNewRecordValues) {
  // A stored 0 for hints differs from the new-record value of 3, which proves that the zero was
  // read and not taken for a missing member.
  world.data().Write("storageGameData", R"({"hints":0,"coins":7,"unknown":true})");
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(Storage().coins, 7);
  EXPECT_EQ(Storage().hints, 0);
  EXPECT_EQ(Storage().curSelectBgId, -1);
}

TEST_F(GameDataTest, AnUnreadableEconomyFileIsKeptAsideAndPlayStartsFresh) {
  // This is well-formed JSON with text where a number belongs, so the failure comes from reading
  // the member, and the log has to name "coins".
  world.data().Write("storageGameData", R"({"coins":"lots"})");
  engine::LogCapture log;
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(world.data().Read("storageGameData.corrupt"), R"({"coins":"lots"})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, world.data().File("storageGameData")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "coins"));
  EXPECT_EQ(Storage().coins, 0);
  // Saving after the failure must create a normal file again without touching the copy kept aside.
  Manager().SaveGameData();
  EXPECT_EQ(world.data().Read("storageGameData"), NEW_ECONOMY);
  EXPECT_EQ(world.data().Read("storageGameData.corrupt"), R"({"coins":"lots"})");
}

TEST(StorageGameDataTest, CoinsRefuseAnOverdraftAndHintsAreUnbounded) {
  struct Case {
    int32_t start, change;
    bool accepted;
    int32_t after;
  };
  // 49 - 50 would give -1, so the change is refused and 49 stays; 50 - 50 reaches exactly 0 and is
  // accepted.
  for (Case c : {Case{49, -50, false, 49}, Case{50, -50, true, 0}, Case{0, 25, true, 25}, Case{0, 0, true, 0},
                 // A balance at the limit stays there instead of wrapping to a debt.
                 Case{INT32_MAX - 10, 150, true, INT32_MAX}, Case{INT32_MAX, INT32_MAX, true, INT32_MAX}}) {
    StorageGameData s;
    s.coins = c.start;
    EXPECT_EQ(s.EditCoins(c.change), c.accepted) << c.start << " " << c.change;
    EXPECT_EQ(s.coins, c.after);
  }
  StorageGameData s;
  // Unlike coins, hints may go below zero: 0 - 1 gives -1. Only the ends of the int32 range stop
  // them, in both directions.
  s.hints = 0;
  s.EditHints(-1);
  EXPECT_EQ(s.hints, -1);
  s.hints = INT32_MAX;
  s.EditHints(1);
  EXPECT_EQ(s.hints, INT32_MAX);
  s.hints = INT32_MIN;
  s.EditHints(-1);
  EXPECT_EQ(s.hints, INT32_MIN);
}

TEST_F(GameDataTest, TheStartCountHoldsAtItsLimit) {
  world.data().Write("prefs.json", R"({"EnterGameNum":{"int":2147483647}})");
  // Called after the write so that the preferences are taken from the prepared file.
  GameWorld::UseDataFolder(world.data().path());
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(Manager().enterGameNum, INT32_MAX);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EnterGameNum"), INT32_MAX);
}

TEST(StorageGameDataTest, FinishedLevelsAndUnlockedSkins) {
  StorageGameData s;
  // Finishing a level twice leaves one entry, whereas the box list below is filled directly and
  // holds its id twice.
  s.LevelSetUnlock(3);
  s.LevelSetUnlock(3);
  EXPECT_EQ(s.LevelHasFinished, std::vector<int32_t>{3});
  EXPECT_TRUE(s.LevelHasUnlock(3));
  EXPECT_FALSE(s.LevelHasUnlock(4));
  SkinItemData bg, box;
  bg.m_id = 2;
  box.m_id = 1002;
  s.BoxHasUnlock = {1002, 1002};
  // True means the item is owned: 2 is in no list, while 1002 is among the unlocked boxes.
  EXPECT_FALSE(s.CheckItemLockState(bg));
  EXPECT_TRUE(s.CheckItemLockState(box));
}

TEST(StorageGameDataTest, BoxProgressTable) {
  struct Case {
    int32_t level;
    int32_t box;
    float progress;
  };
  // Levels 0 to 3 fill box 3 in quarters, (level + 1) / 4, and levels 4 to 9 fill box 5 in sixths,
  // (level - 3) / 6. Level 10 still counts for box 5 and gives 7/6, so progress may exceed 1.
  // Level 11 returns to box 3 with 12/4 = 3. The last row needs the sum 2147483648 before dividing
  // by 4, which does not fit in int32.
  for (Case c : {Case{0, 3, 0.25f}, Case{1, 3, 0.5f}, Case{2, 3, 0.75f}, Case{3, 3, 1.0f},
                 Case{4, 5, 1.0f / 6}, Case{9, 5, 1.0f}, Case{10, 5, 7.0f / 6}, Case{11, 3, 3.0f},
                 // An index from a damaged file at the int32 limit is a full bar, not a wrapped one.
                 Case{INT32_MAX, 3, 536870912.0f}}) {
    StorageGameData s;
    s.curLevelIndex = c.level;
    EXPECT_EQ(s.GetUnlockingBoxId(), c.box) << c.level;
    // The tolerance grows with the expected value, because a float near 536870912 cannot resolve a
    // fixed 1e-6.
    EXPECT_NEAR(s.GetUnlockingBoxProgress(), c.progress, 1e-6f * c.progress) << c.level;
  }
}

TEST(StaticGameDataTest, SelectedSkinsAreLookedUpByIdAndACopyIsIndependent) {
  StaticGameData catalogue;
  catalogue.bgSkinsDatas.resize(3);
  for (int i = 0; i < 3; i++) catalogue.bgSkinsDatas[i].m_id = i;
  StorageGameData s;
  // A new record selects -1 and -1000, which match no skin, so callers must expect null.
  EXPECT_EQ(catalogue.GetCurBgSkinData(s), nullptr);
  EXPECT_EQ(catalogue.GetCurBoxSkinData(s), nullptr);
  s.curSelectBgId = 2;
  s.curSelectBoxId = 1001;
  EXPECT_EQ(catalogue.GetCurBgSkinData(s), &catalogue.bgSkinsDatas[2]);
  // Boxes share the background list: 1001 finds the entry whose m_id is 1.
  EXPECT_EQ(catalogue.GetCurBoxSkinData(s), &catalogue.bgSkinsDatas[1]);
  s.curSelectBgId = 9;
  EXPECT_EQ(catalogue.GetCurBgSkinData(s), nullptr) << "an id past the catalogue reads as none";
  auto copy = catalogue.Copy();
  copy->bgSkinsDatas[0].m_cointsCount = 500;
  EXPECT_EQ(catalogue.bgSkinsDatas[0].m_cointsCount, 0);
}

}  // namespace
