/*
 * Runs the save system inside a started game world and compares save.json with exact text, from
 * the first run through reloading, damaged input and a failed write. Loading a scene and running a
 * frame reads or creates the record; tests then change it in memory and write it with SaveGame. A
 * listener counts new-save events, which tells a created record from a loaded one. Prepared files
 * must therefore be in the data folder before the scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/SaveSystem.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

constexpr const char* NEW_SAVE_WITHOUT_LEVEL0 =
    R"({"levelCompletionData":[],"lastLevelPlayed":"","playerPrefs":{"musicVolume":0.0,"sfxVolume":0.0,"vibration":true}})";
// Differs from the text above only in the level 0 entry, which is present from the start with no
// solutions, so records made later follow it in the list.
constexpr const char* NEW_SAVE_WITH_LEVEL0 =
    R"({"levelCompletionData":[{"levelId":"Tutorial","numSolutions":2,"solutions":[],"hintUsed":false}],)"
    R"("lastLevelPlayed":"","playerPrefs":{"musicVolume":0.0,"sfxVolume":0.0,"vibration":true}})";

// Kept at namespace scope because the listener is a plain function with no object to store a count
// in. SetUp resets it so that counts do not carry over between tests.
int g_newSaveEvents = 0;
void CountNewSave(const GameEventData&) {
  g_newSaveEvents++;
}

class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_newSaveEvents = 0;
    // Registered before the test body loads a scene, since the event is raised during that start.
    // TearDown passes the same owner and function to remove it.
    GameEventManager::AddEventListener<GameEvent_NewSaveGame>(this, &CountNewSave);
  }
  void TearDown() override {
    GameEventManager::RemoveEventListener<GameEvent_NewSaveGame>(this, &CountNewSave);
  }
  // Valid only once a scene has loaded, because both pointers are dereferenced without a check.
  SaveData& Data() { return *SaveSystem::Instance->data; }
  GameWorld world;
};

TEST_F(SaveSystemTest, FirstRunWritesTheNewRecordWithLevelZeroAndAnnouncesIt) {
  engine::LogCapture log;
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(world.data().Read("save.json"), NEW_SAVE_WITH_LEVEL0);
  EXPECT_EQ(g_newSaveEvents, 1);
  EXPECT_TRUE(
      log.Contains("Save data not found in " + world.data().File("save.json") + ", creating new save file"));
  EXPECT_TRUE(log.Contains("Game Saved to: " + world.data().File("save.json")));
}

TEST_F(SaveSystemTest, FirstRunWithoutALevelZeroWritesAnEmptyList) {
  // A second world over the game's own assets; the fixture's world is never loaded in this test.
  GameWorld real(NEATLY_ASSETS_DIR);
  engine::LogCapture log;
  real.Load("Main");
  real.Frames(1);
  EXPECT_EQ(real.data().Read("save.json"), NEW_SAVE_WITHOUT_LEVEL0);
  EXPECT_FALSE(log.Contains("GetLevelInterface Failed")) << "a game without a level 0 asks for none";
}

TEST_F(SaveSystemTest, SavedProgressReadsBackByteForByte) {
  world.Load("Spine");
  world.Frames(1);
  LevelInterface* level1 = LevelManager::Instance->GetLevelInterface(1);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->LevelId(), "Level1");
  // The first call creates the record, so it must precede the lookups below, which dereference the
  // result. It also sets lastLevelPlayed, even with an empty solution id.
  Data().SaveLevelData(level1, "");
  // The quotes must be escaped in the file, while the non-ASCII letter is written as it is.
  Data().GetLevelCompletionData(level1)->solutions.push_back({"Cups\"Left\"/Ä"});
  Data().GetLevelCompletionData(level1)->hintUsed = true;
  // Must be written as 0.1, not as the longer decimal that appears when this float is widened to
  // double.
  Data().playerPrefs.musicVolume = 0.1f;
  ASSERT_TRUE(SaveSystem::Instance->SaveGame());
  const std::string written = world.data().Read("save.json");
  EXPECT_EQ(
      written,
      R"({"levelCompletionData":[{"levelId":"Tutorial","numSolutions":2,"solutions":[],"hintUsed":false},)"
      R"({"levelId":"Level1","numSolutions":1,"solutions":[{"solutionId":"Cups\"Left\"/Ä"}],"hintUsed":true}],)"
      R"("lastLevelPlayed":"Level1","playerPrefs":{"musicVolume":0.1,"sfxVolume":0.0,"vibration":true}})");

  // Starts again over the same folder, so this time save.json exists and is read.
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(g_newSaveEvents, 1) << "the second start loads instead of creating";
  // Writing the loaded record again must give identical bytes, which shows that reading lost or
  // reordered nothing.
  ASSERT_TRUE(SaveSystem::Instance->SaveGame());
  EXPECT_EQ(world.data().Read("save.json"), written);
}

TEST_F(SaveSystemTest, RecordsAreCreatedOnceAndTheHintFlagNeverGoesBack) {
  world.Load("Spine");
  world.Frames(1);
  LevelInterface* level1 = LevelManager::Instance->GetLevelInterface(1);
  // The solution id is dropped here because no record for the level exists yet; the call only
  // creates one.
  Data().SaveLevelData(level1, "solution-a");
  LevelCompletionData* record = Data().GetLevelCompletionData(level1);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->solutions.empty()) << "the first sighting only unlocks the level";
  record->hintUsed = true;
  // With the record in place, repeated calls neither add another nor clear the hint flag. The list
  // stays at two entries, level 0 and this level.
  Data().SaveLevelData(level1, "");
  Data().SaveLevelData(level1, "");
  EXPECT_EQ(Data().levelCompletionData.size(), 2u);
  EXPECT_TRUE(Data().GetLevelCompletionData(level1)->hintUsed);
  EXPECT_TRUE(level1->IsUnlockedOnLevelSelect());
  EXPECT_EQ(Data().lastLevelPlayed, "Level1");
  EXPECT_EQ(LevelManager::Instance->GetLevelInterface("Level1"), level1) << "the cached instance is reused";
  EXPECT_EQ(LevelManager::Instance->GetLevelInterface("Nowhere"), nullptr);
}

TEST_F(SaveSystemTest, ReadingIgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
  // The members are out of order and several are missing. Since a file exists, no level 0 entry is
  // added and the list holds just Level7.
  world.data().Write("save.json", R"({"playerPrefs":{"vibration":false},"extra":[1,2],)"
                                  R"("levelCompletionData":[{"numSolutions":3,"levelId":"Level7"}]})");
  world.Load("Spine");
  world.Frames(1);
  ASSERT_EQ(Data().levelCompletionData.size(), 1u);
  EXPECT_EQ(Data().levelCompletionData[0].levelId, "Level7");
  EXPECT_EQ(Data().levelCompletionData[0].numSolutions, 3);
  EXPECT_TRUE(Data().levelCompletionData[0].solutions.empty());
  EXPECT_FALSE(Data().playerPrefs.vibration);
  EXPECT_EQ(Data().playerPrefs.sfxVolume, 0.0f);
  EXPECT_EQ(Data().lastLevelPlayed, "");
  EXPECT_EQ(g_newSaveEvents, 0);
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideNeverOverwritten) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The inputs fail in different ways: text cut off inside a string, valid JSON of the wrong type,
  // and bytes that are not JSON.
  for (const Case& c :
       {Case{"truncated", R"({"levelCompletionData":[{"levelId":"Lev)"},
        Case{"wrong type", R"({"levelCompletionData":"yes"})"}, Case{"not json", "\x01\x02garbage"}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so the numbering of kept files starts afresh.
    GameWorld w;
    w.data().Write("save.json", c.text);
    // Occupies the first name for a kept file, so the new one has to move on to ".corrupt.1"
    // instead of replacing it.
    w.data().Write("save.json.corrupt", "an older casualty");
    engine::LogCapture log;
    w.Load("Spine");
    w.Frames(1);
    EXPECT_EQ(w.data().Read("save.json.corrupt"), "an older casualty");
    EXPECT_EQ(w.data().Read("save.json.corrupt.1"), c.text);
    EXPECT_EQ(w.data().Read("save.json"), NEW_SAVE_WITH_LEVEL0) << "play goes on as on a first run";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, w.data().File("save.json")));
  }
}

TEST_F(SaveSystemTest, AFileHoldingNullIsKeptAsideAndLoadFailedIsLoggedThreeRealSecondsLater) {
  // Parses as valid JSON but yields no record, so it has to be handled apart from a syntax error.
  world.data().Write("save.json", "null");
  engine::LogCapture log;
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(world.data().Read("save.json.corrupt"), "null");
  EXPECT_EQ(world.data().Read("save.json"), NEW_SAVE_WITH_LEVEL0);
  engine::Time::timeScale = 0.0f;  // a paused game still logs on the real clock
  // The two counts bracket the three seconds: at 60 frames a second, 170 frames last about 2.83 s
  // and 190 about 3.17 s.
  world.Frames(170);
  EXPECT_FALSE(log.Contains("LoadFailed ~~"));
  world.Frames(20);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadFailed ~~"));
}

TEST_F(SaveSystemTest, AFailedWriteIsReportedAndKeepsTheRecordForTheNextSave) {
  world.Load("Spine");
  world.Frames(1);
  std::string blocked = world.data().File("blocked");
  std::filesystem::create_directory(blocked);
  // Opening a folder as a file for writing fails even for root, so the failure does not depend on
  // permissions.
  std::filesystem::create_directory(blocked + "/save.json");  // a folder where the file should go
  GameWorld::UseDataFolder(blocked);
  engine::LogCapture log;
  // Changed before the failing save, so finding it in the file later proves that the record in
  // memory outlived the error.
  Data().lastLevelPlayed = "Level1";
  EXPECT_FALSE(SaveSystem::Instance->SaveGame());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Game Saved Error>>>>>>>>>>>> "));
  // Back to the usable folder; the same record must now be written without being set again.
  GameWorld::UseDataFolder(world.data().path());
  EXPECT_TRUE(SaveSystem::Instance->SaveGame());
  EXPECT_NE(world.data().Read("save.json").find(R"("lastLevelPlayed":"Level1")"), std::string::npos);
}

}  // namespace
