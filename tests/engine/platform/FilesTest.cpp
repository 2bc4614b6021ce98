/*
 * Exercises atomic writing, reading, moving aside, folder creation and temporary file cleanup on a
 * real folder. Many tests compare the whole folder listing, so a temporary file left behind fails
 * them. Some change state shared by the whole process, such as the file size limit, a signal
 * handler or the folder flush hook, and must put it back before the next test runs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

TEST(FilesTest, AtomicWriteCreatesAndReplacesWithoutLeavingATemporaryFile) {
  TempFolder dir;
  std::string path = dir / "save.json";

  ASSERT_TRUE(Files::WriteFileAtomic(path, "first, and longer than the second"));
  EXPECT_EQ(dir.Get("save.json"), "first, and longer than the second");
  // The shorter content would expose leftovers of the first, and the zero byte any handling as a C
  // string. The length 6 is needed, as the constructor would otherwise stop after "sec".
  ASSERT_TRUE(Files::WriteFileAtomic(path, std::string("sec\0nd", 6)));

  EXPECT_EQ(Files::ReadFile(path), std::string("sec\0nd", 6));
  EXPECT_EQ(dir.Entries(), Names{"save.json"});
}

TEST(FilesTest, WriteIntoMissingFolderFailsAndNamesThePath) {
  TempFolder dir;
  std::string path = dir / "missing/save.json";

  FileResult result = Files::WriteFileAtomic(path, "x");

  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(dir / "missing/save.json"), std::string::npos) << result.error;
  EXPECT_EQ(dir.Entries(), Names{});
}

TEST(FilesTest, WriteThatFailsHalfWayKeepsTheOldFileAndRemovesTheTemporaryFile) {
  TempFolder dir;
  std::string path = dir / "save.json";
  dir.Put("save.json", "old content");

  // A file size limit makes the write fail part way, even for root.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  // The signal must be ignored before the limit drops, because its default action ends the
  // process; ignored, it lets the write fail with an error instead. With 8192 bytes against a
  // limit of 1024, the failure comes after part of the data is on disk.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  FileResult result = Files::WriteFileAtomic(path, std::string(8192, 'n'));
  // Only the soft limit was lowered, so no privilege is needed to raise it again. It goes back
  // before the checks, since it would also cap other files this process writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("cannot write"), std::string::npos) << result.error;
  EXPECT_EQ(dir.Get("save.json"), "old content");
  EXPECT_EQ(dir.Entries(), Names{"save.json"});
}

TEST(FilesTest, WriteIntoReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempFolder dir;
  dir.Put("save.json", "old content");
  // Without write permission on the folder no new entry can be made in it, even though save.json
  // itself is still writable.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

  FileResult result = Files::WriteFileAtomic(dir / "save.json", "new");
  chmod(dir.path().c_str(), 0755);

  EXPECT_FALSE(result);
  EXPECT_EQ(dir.Get("save.json"), "old content");
  EXPECT_EQ(dir.Entries(), Names{"save.json"});
}

TEST(FilesTest, ReadFileGivesNothingForMissingPathsAndFolders) {
  TempFolder dir;
  EXPECT_EQ(Files::ReadFile(dir / "none"), std::nullopt);
  EXPECT_EQ(Files::ReadFile(dir.path()), std::nullopt);
  dir.Put("empty", "");
  // An empty file gives a present but empty string, so callers can tell it from a missing one.
  EXPECT_EQ(Files::ReadFile(dir / "empty"), std::string());
  EXPECT_TRUE(Files::FileExists(dir / "empty"));
  EXPECT_FALSE(Files::FileExists(dir / "none"));
}

TEST(FilesTest, MoveAsideNeverOverwritesAnEarlierCopy) {
  TempFolder dir;
  std::string path = dir / "save.json";
  // With .corrupt.1 taken beforehand, "first" gets .corrupt, "second" finds both .corrupt and
  // .corrupt.1 in use and gets .corrupt.2, and "third" gets .corrupt.3.
  dir.Put("save.json.corrupt.1", "taken by hand");
  std::vector<std::string> moved;
  for (const char* content : {"first", "second", "third"}) {
    dir.Put("save.json", content);
    std::optional<std::string> aside = Files::MoveAside(path);
    ASSERT_TRUE(aside);
    moved.push_back(*aside);
  }

  EXPECT_EQ(moved, (Names{path + ".corrupt", path + ".corrupt.2", path + ".corrupt.3"}));
  EXPECT_EQ(dir.Get("save.json.corrupt"), "first");
  EXPECT_EQ(dir.Get("save.json.corrupt.1"), "taken by hand");
  EXPECT_EQ(dir.Get("save.json.corrupt.2"), "second");
  EXPECT_EQ(dir.Get("save.json.corrupt.3"), "third");
  EXPECT_FALSE(Files::FileExists(path));
}

TEST(FilesTest, MoveAsideOfAMissingFileReportsIt) {
  TempFolder dir;
  std::string error;
  EXPECT_EQ(Files::MoveAside(dir / "save.json", &error), std::nullopt);
  EXPECT_NE(error.find(dir / "save.json"), std::string::npos) << error;
  EXPECT_EQ(dir.Entries(), Names{});
}

TEST(FilesTest, EnsureDirectoryMakesParentsAndRefusesAFileInTheWay) {
  TempFolder dir;
  EXPECT_TRUE(Files::EnsureDirectory(dir / "a/b/c"));
  // The second call finds the folder in place and must succeed too.
  EXPECT_TRUE(Files::EnsureDirectory(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));

  dir.Put("file", "x");
  FileResult result = Files::EnsureDirectory(dir / "file");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(dir / "file"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FilesTest, ReadFailuresSayWhyWithThePath) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "save.json");
  std::string error;
  // A folder in the file's place has its own wording, while a missing file carries the system's
  // error text.
  EXPECT_EQ(Files::ReadFile(dir / "save.json", &error), std::nullopt);
  EXPECT_EQ(error, "cannot read " + (dir / "save.json") + ": it is a folder");
  EXPECT_EQ(Files::ReadFile(dir / "none", &error), std::nullopt);
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(FilesTest, StaleTemporaryFilesAreRemovedAndLookAlikesKept) {
  TempFolder dir;
  // A stale name needs something before ".tmp-" and then two numbers joined by a dash. The last
  // three miss one part each: no numbers, no second number, nothing in front.
  for (const char* name :
       {"save.json.tmp-4242-0", "prefs.json.tmp-17-12", "save.json", "notes.tmp-x", "a.tmp-1-", ".tmp-1-2"})
    dir.Put(name, "x");
  std::vector<std::string> removed = Files::RemoveStaleTemporaryFiles(dir.path());
  // Sorted so that the check does not depend on the order in which the folder is listed.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (Names{dir / "prefs.json.tmp-17-12", dir / "save.json.tmp-4242-0"}));
  EXPECT_EQ(dir.Entries(), (Names{".tmp-1-2", "a.tmp-1-", "notes.tmp-x", "save.json"}));
}

TEST(FilesTest, AFolderThatCannotBeFlushedIsReportedAndTheFileStillWritten) {
  TempFolder dir;
  struct Case {
    int err;
    bool reported;
  };
  // EIO is a real disk failure and is logged. EINVAL is what a file system that cannot flush
  // folders may answer, so it stays quiet. In both cases the write counts as done.
  for (Case c : {Case{EIO, true}, Case{EINVAL, false}}) {
    // A lambda without captures can read a static local, but not the loop's c.
    static int s_err;
    s_err = c.err;
    Files::SetFolderSyncForTesting([](int) {
      errno = s_err;
      return -1;
    });
    LogCapture log;
    EXPECT_TRUE(Files::WriteFileAtomic(dir / "save.json", "new"));
    Files::SetFolderSyncForTesting(nullptr);
    EXPECT_EQ(dir.Get("save.json"), "new");
    EXPECT_EQ(log.Contains(LogLevel::Error, "Cannot flush folder " + dir.path()), c.reported) << c.err;
  }
}

}  // namespace
}  // namespace engine
