#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/GameDataManager.h"
#include "game/persistence/SaveSystem.h"
#include "support/GameWorld.h"

using namespace neatly;

namespace {

std::string Deep(int depth) {
  return "{\"coins\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Every data file, given any text the JSON library fails on (a number past the double range, nesting
// deep enough to exhaust the stack), is kept aside with an error naming it, and the game starts fresh.
TEST(HostileDataFilesTest, AnyJsonFailureKeepsTheFileAsideAndPlayGoesOn) {
  struct Text {
    const char* name;
    std::string text;
  };
  for (const char* file : {"save.json", "storageGameData", "prefs.json"}) {
    for (const Text& t :
         {Text{"number overflow", R"({"coins":1e400,"levelCompletionData":[1e400]})"},
          Text{"deep nesting", Deep(100000)},
          Text{"wrong kinds", R"({"coins":[true],"levelCompletionData":{"a":1},"x":{"int":[]}})"}}) {
      SCOPED_TRACE(std::string(file) + ": " + t.name);
      GameWorld world;
      world.data().Write(file, t.text);
      engine::LogCapture log;
      GameWorld::UseDataFolder(world.data().path());
      world.Load("Spine");
      world.Frames(2);
      EXPECT_EQ(world.data().Read(std::string(file) + ".corrupt"), t.text);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, world.data().File(file)));
      EXPECT_EQ(GameDataManager::Instance->storageGameData.coins, 0);
      EXPECT_EQ(GameDataManager::Instance->enterGameNum, 1);
      ASSERT_NE(SaveSystem::Instance->data, nullptr);
      world.Quit();
    }
  }
}

}  // namespace

namespace {

// A file that exists but cannot be read is no corrupt file: it is reported, left exactly where it is, and
// the game plays on without ever saving over it. A folder in its place stands for permission and I/O
// errors (the tests run as root in CI, where permissions do not stop a read).
TEST(HostileDataFilesTest, AnUnreadableFileIsReportedLeftAloneAndNeverSavedOver) {
  for (bool permissions : {false, true}) {
    // Permissions do not stop root.
    if (permissions && ::geteuid() == 0) continue;
    for (const char* file : {"save.json", "storageGameData", "prefs.json"}) {
      SCOPED_TRACE(std::string(file) + (permissions ? " without read permission" : " as a folder"));
      GameWorld world;
      std::string kept = permissions ? file : std::string(file) + "/inside";
      if (permissions) {
        world.data().Write(file, "{}");
        std::filesystem::permissions(world.data().File(file), std::filesystem::perms::none);
      } else {
        std::filesystem::create_directory(world.data().File(file));
        world.data().Write(kept, "kept");
      }
      engine::LogCapture log;
      GameWorld::UseDataFolder(world.data().path());
      world.Load("Spine");
      world.Frames(2);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, world.data().File(file)));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "left as it is"));
      SaveSystem::Instance->SaveGame();
      GameDataManager::Instance->SaveGameData();
      world.Quit();
      if (permissions)
        std::filesystem::permissions(world.data().File(file), std::filesystem::perms::owner_read);
      EXPECT_EQ(world.data().Read(kept), permissions ? "{}" : "kept");
      EXPECT_FALSE(world.data().Exists(std::string(file) + ".corrupt"));
      EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "could not be loaded")) << "not treated as corrupt";
    }
  }
}

TEST(HostileDataFilesTest, PreferencesReachTheDiskWithoutAQuit) {
  GameWorld world;
  world.Load("Spine");
  world.Frames(1);
  EXPECT_EQ(world.data().Read("prefs.json"), R"({"EnterGameNum":{"int":1}})") << "a kill now keeps the start";
}

}  // namespace
