/*
 * Checks that one lock object at a time can hold a data folder, with Release making room for the
 * next, and that a refusal comes with an error text naming the folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderPerFolderUntilItReleases) {
  test::TempFolder dir;
  std::string error;
  DataFolderLock first, second;
  ASSERT_EQ(first.Acquire(dir.path(), error), DataFolderLock::Result::Held) << error;
  EXPECT_EQ(second.Acquire(dir.path(), error), DataFolderLock::Result::Busy);
  EXPECT_EQ(error, "the game is already running with the data folder " + dir.path() + "; close it first");
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path(), error), DataFolderLock::Result::Held) << error;
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsUnusable) {
  test::TempFolder dir;
  // With a plain file where a parent folder is needed, file/data cannot be created, even by root.
  dir.Put("file", "in the way");
  std::string error;
  DataFolderLock lock;
  EXPECT_EQ(lock.Acquire(dir / "file/data", error), DataFolderLock::Result::Unusable);
  EXPECT_NE(error.find(dir / "file/data"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
