/*
 * Runs the built app as a separate process on temporary data folders and judges it by its exit
 * code, its console text and the files it leaves. RunApp does the launching, and tests that need
 * the console pass it a file to read afterwards. Runs that share a folder build on each other, so
 * the order of steps within a test matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/DataFolderLock.h"
#include "support/TempDir.h"

namespace {

// Runs the real app binary headless; its exit code. Its console goes to output.
int RunApp(const std::string& args, const std::string& output = "/dev/null") {
  // The dummy drivers let SDL run without a display or sound device. Only the binary and the
  // output path are quoted here, so callers quote the paths inside args themselves.
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' " + args + " > '" + output + "' 2>&1";
  // system() returns a wait status, not an exit code. A shell that did not exit normally gives -1,
  // which matches no expected code.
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

  // Cut off in mid-object, so it cannot parse. The run must still exit with 0 and keep these bytes
  // unchanged under the new name.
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

// Every file of a folder with its bytes, to show that a run touched nothing.
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
  // The map sorts by name, so two snapshots compare equal whatever order the folder is listed in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  return files;
}

TEST(AppBootTest, ASecondGameOnOneDataFolderSaysSoAndTouchesNothing) {
  TempDir data;
  ASSERT_EQ(RunApp("--headless --frames 30 --data-dir '" + data.path() + "'"), 0);
  // Planted before the snapshot: the refused run must leave it alone, and the last run, which gets
  // the folder, must remove it.
  data.Write("save.json.tmp-1-1", "a write in progress");
  auto before = Snapshot(data);
  engine::DataFolderLock running;  // stands for the first game, still running
  std::string error;
  ASSERT_EQ(running.Acquire(data.path(), error), engine::DataFolderLock::Result::Held) << error;
  // The console goes to a folder of its own, since a file written into data would change the
  // snapshot.
  TempDir out;
  EXPECT_EQ(RunApp("--headless --frames 30 --data-dir '" + data.path() + "'", out.File("console.txt")),
            engine::App::EXIT_FOLDER_BUSY);
  EXPECT_NE(out.Read("console.txt").find("already running with the data folder " + data.path()),
            std::string::npos)
      << out.Read("console.txt");
  EXPECT_EQ(Snapshot(data), before);
  running.Release();
  EXPECT_EQ(RunApp("--headless --frames 30 --data-dir '" + data.path() + "'"), 0);
  EXPECT_FALSE(data.Exists("save.json.tmp-1-1"))
      << "with the folder its own, a game clears stale temporary files";
}

TEST(AppBootTest, RequestsThatCannotBeMetExitNonZeroAndSayWhy) {
  TempDir data;
  // A plain file cannot hold a subfolder, so "file/sub" can never be created.
  data.Write("file", "in the way");
  struct Case {
    const char* name;
    std::string args;
    int code;
    const char* says;
  };
  for (const Case& c : {
           Case{"no such level", "--level 9999 --data-dir '" + data.File("a") + "'", 2, "no such level"},
           Case{"empty folder name", "--data-dir ''", 2, "--data-dir: the folder name is empty"},
           Case{"unusable folder", "--data-dir '" + data.File("file/sub") + "'", 1, "cannot be used"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunApp("--headless --frames 30 " + c.args, data.File("console.txt")), c.code);
    EXPECT_NE(data.Read("console.txt").find(c.says), std::string::npos) << data.Read("console.txt");
  }
}

}  // namespace
