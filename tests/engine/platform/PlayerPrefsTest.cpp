/*
 * Tests a typed key-value store that lives in memory and is kept in prefs.json. Changes reach the
 * disk through Save, at the end of a scene frame, or when the data folder changes, while Reload
 * drops them and reads the file again. The store is static, so the fixture must point it at a
 * fresh folder before each test and discard unsaved values afterwards. Damaged files are set aside
 * under a .corrupt name rather than lost.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override { UseFolder(m_dir); }
  void TearDown() override {
    // Leave nothing unsaved that a later test could flush into a deleted folder.
    PlayerPrefs::Reload();
    DataFolder::SetPersistentDataPath("");
  }
  static void UseFolder(const test::TempFolder& dir) {
    // The path must change first, as Reload reads from the current data folder.
    DataFolder::SetPersistentDataPath(dir.path());
    PlayerPrefs::Reload();
  }
  test::TempFolder m_dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReloadWithTheirTypes) {
  PlayerPrefs::SetInt("EnterGameNum", 3);
  PlayerPrefs::SetFloat("volume", 0.1f);
  // The smallest positive float, to show that values near zero are not flattened on the way
  // through text.
  PlayerPrefs::SetFloat("tiny", FLT_TRUE_MIN);
  PlayerPrefs::SetString("name", "Ann \"the tidy\" é");
  PlayerPrefs::SetInt("min", INT32_MIN);
  ASSERT_TRUE(PlayerPrefs::Save());

  // Keys come out sorted by their bytes, capitals first, not in the order they were set. Floats
  // take the fewest digits that read back to the same value, so 0.1f is written as 0.1.
  EXPECT_EQ(m_dir.Get("prefs.json"),
            R"({"EnterGameNum":{"int":3},"min":{"int":-2147483648},"name":{"string":"Ann \"the tidy\" é"},)"
            R"("tiny":{"float":1E-45},"volume":{"float":0.1}})");
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("EnterGameNum"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), FLT_TRUE_MIN);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann \"the tidy\" é");
  // A key answers only as its own type.
  EXPECT_EQ(PlayerPrefs::GetFloat("EnterGameNum", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("EnterGameNum", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(m_dir.Entries(), Names{"prefs.json"});
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
  PlayerPrefs::SetInt("rateus", 1);
  PlayerPrefs::SetString("rateus", "later");
  EXPECT_EQ(PlayerPrefs::GetInt("rateus", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("rateus"), "later");
}

TEST_F(PlayerPrefsTest, OnlySavedChangesSurviveAReload) {
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetInt("deleted", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("deleted");
  PlayerPrefs::SetInt("unsaved", 3);
  PlayerPrefs::Reload();
  // The deletion was never saved, so the reload brings the key back from the file.
  EXPECT_TRUE(PlayerPrefs::HasKey("deleted"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

  PlayerPrefs::DeleteKey("deleted");
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // Deleting everything leaves a valid empty object, not an empty or missing file.
  EXPECT_EQ(m_dir.Get("prefs.json"), "{}");
}

TEST_F(PlayerPrefsTest, UnparsableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The last closing brace is missing, so the text cannot be parsed although its one entry is
  // whole.
  m_dir.Put("prefs.json", "{\"EnterGameNum\":{\"int\":3}");
  LogCapture log;
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("EnterGameNum", -1), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot parse preferences file " + (m_dir / "prefs.json")));
  EXPECT_TRUE(log.Contains(m_dir / "prefs.json.corrupt"));
  EXPECT_EQ(m_dir.Get("prefs.json.corrupt"), "{\"EnterGameNum\":{\"int\":3}");

  PlayerPrefs::SetInt("EnterGameNum", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(m_dir.Get("prefs.json"), R"({"EnterGameNum":{"int":1}})");

  // A second bad file never replaces the first copy.
  m_dir.Put("prefs.json", "[]");
  PlayerPrefs::Reload();
  EXPECT_EQ(m_dir.Entries(), (Names{"prefs.json.corrupt", "prefs.json.corrupt.1"}));
  EXPECT_EQ(m_dir.Get("prefs.json.corrupt.1"), "[]");
}

TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedNamedAndTheOriginalKept) {
  // Only b and f are usable. The others hold a number as text, an int above 2147483647, two types
  // at once, a float beyond the largest of about 3.4e38, an unknown type, and a bare number with
  // no type.
  const std::string original =
      R"({"a":{"int":"3"},"b":{"int":2},"c":{"int":3000000000},"d":{"float":1,"int":1},"e":{"float":1e39},)"
      R"("f":{"float":2},"g":{"bool":true},"h":5})";
  m_dir.Put("prefs.json", original);
  LogCapture log;
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
  for (const char* bad : {"a", "c", "d", "e", "g", "h"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, (m_dir / "prefs.json") + ": key \"" + bad + "\"")) << bad;
  }
  // The whole file is kept, as the next save would drop the skipped entries for good.
  EXPECT_EQ(m_dir.Get("prefs.json.corrupt"), original);
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolderAndKeepsUnsavedValuesWhereTheyBelong) {
  PlayerPrefs::SetInt("coins", 5);
  test::TempFolder other;
  other.Put("prefs.json", R"({"coins":{"int":9}})");

  // No Save was called: the switch itself must write coins = 5 into the old folder before 9 is
  // read from the new one.
  DataFolder::SetPersistentDataPath(other.path());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
  EXPECT_EQ(m_dir.Get("prefs.json"), R"({"coins":{"int":5}})");
}

TEST_F(PlayerPrefsTest, SaveIntoAVanishedFolderFailsAndSaysWhy) {
  {
    // The folder is deleted at the end of this block, while the store still points to it.
    test::TempFolder gone;
    UseFolder(gone);
  }
  PlayerPrefs::SetInt("x", 1);
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot save preferences"));
  // A failed save leaves the value in memory, so the game can go on using it.
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, ChangesReachTheDiskAtTheEndOfTheirFrameOnceWhateverTheirNumber) {
  static int s_writes;
  s_writes = 0;
  // Each atomic write flushes its folder once, so counting flushes counts writes. The hook still
  // does the real fsync.
  Files::SetFolderSyncForTesting([](int fd) {
    s_writes++;
    return ::fsync(fd);
  });
  Scene scene;
  PlayerPrefs::SetInt("EnterGameNum", 1);
  PlayerPrefs::SetString("FirstEnter", "true");
  PlayerPrefs::SetInt("rateus", 1);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "prefs.json")) << "nothing mid-frame";
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(m_dir.Get("prefs.json"),
            R"({"EnterGameNum":{"int":1},"FirstEnter":{"string":"true"},"rateus":{"int":1}})");
  EXPECT_EQ(s_writes, 1) << "one write for the frame's three changes";
  // Sets the value the key already has, which must not mark the store as changed.
  PlayerPrefs::SetInt("rateus", 1);
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(s_writes, 1) << "no change, no write";
  PlayerPrefs::DeleteKey("rateus");
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(s_writes, 2);
  EXPECT_EQ(m_dir.Get("prefs.json"), R"({"EnterGameNum":{"int":1},"FirstEnter":{"string":"true"}})");
  Files::SetFolderSyncForTesting(nullptr);
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsReportedAndNeverSavedOver) {
  // A folder in the file's place cannot be read as a file, even by root.
  std::filesystem::create_directory(m_dir / "prefs.json");
  LogCapture log;
  PlayerPrefs::Reload();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read preferences file " + (m_dir / "prefs.json")));
  PlayerPrefs::SetInt("EnterGameNum", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("EnterGameNum"), 1) << "the game runs on";
  EXPECT_FALSE(PlayerPrefs::Save());
  {
    // The save at the end of the frame must hold back just as the direct Save does, or the
    // protection would last one frame.
    Scene scene;
    scene.Tick(1.0f / 60.0f);
  }
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / "prefs.json"));
  EXPECT_EQ(m_dir.Entries(), (Names{"prefs.json"})) << "not moved aside, nothing written";
}

}  // namespace
}  // namespace engine
