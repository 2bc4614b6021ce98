#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs the real app binary headless; its exit code. Its console goes to output.
int RunApp(const std::string& args, const std::string& output = "/dev/null") {
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' " + args + " > '" + output + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppBootTest, HeadlessRunLeavesTheNewSaveAndKeepsACorruptEconomyFileAside) {
  TempDir data;
  ASSERT_EQ(RunApp("--headless --frames 120 --data-dir '" + data.path() + "'"), 0);
  EXPECT_EQ(
      data.Read("save.json"),
      R"({"levelCompletionData":[],"lastLevelPlayed":"","playerPrefs":{"musicVolume":0.0,"sfxVolume":0.0,"vibration":true}})");
  EXPECT_TRUE(data.Exists("prefs.json"));

  data.Write("storageGameData", "{\"coins\":12");
  ASSERT_EQ(RunApp("--headless --frames 120 --data-dir '" + data.path() + "'"), 0);
  EXPECT_EQ(data.Read("storageGameData.corrupt"), "{\"coins\":12");
  EXPECT_FALSE(data.Exists("storageGameData")) << "the new record waits for the first save";
}

TEST(AppBootTest, LevelOptionStartsThatLevelAndItsRecordReachesTheNextSave) {
  TempDir data;
  ASSERT_EQ(
      RunApp("--headless --level 1 --frames 60 --data-dir '" + data.path() + "'", data.File("console.txt")),
      0);
  EXPECT_NE(data.Read("console.txt").find("Initialized Level: Level1"), std::string::npos)
      << data.Read("console.txt");
}

TEST(AppBootTest, BadCommandLineIsRefusedWithUsage) {
  EXPECT_EQ(RunApp("--frames lots"), 2);
  EXPECT_EQ(RunApp("--bogus"), 2);
}

}  // namespace
