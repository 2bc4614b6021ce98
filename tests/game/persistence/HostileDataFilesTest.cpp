#include <gtest/gtest.h>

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
