/*
 * Checks how the data folder is picked: a chosen path comes first, then XDG_DATA_HOME, then HOME,
 * with the folder created on the way. The path and the environment are process-wide, so ScopedEnv
 * and TearDown reset them after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied, as the text getenv points to can change with the next setenv.
    if (const char* old = std::getenv(name)) m_old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

class DataFolderTest : public testing::Test {
 protected:
  void TearDown() override { DataFolder::SetPersistentDataPath(""); }
  test::TempFolder m_dir;
};

TEST_F(DataFolderTest, DefaultIsUnderXdgDataHomeAndIsCreated) {
  ScopedEnv xdg("XDG_DATA_HOME", m_dir.path().c_str());
  DataFolder::SetPersistentDataPath("");

  EXPECT_EQ(DataFolder::GetPersistentDataPath(), m_dir / "neatly");
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / "neatly"));
  EXPECT_EQ(DataFolder::PathFor("save.json"), m_dir / "neatly/save.json");
}

TEST_F(DataFolderTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
  ScopedEnv home("HOME", m_dir.path().c_str());
  // Null makes ScopedEnv unset the variable. A relative XDG path is passed over as if unset, so
  // both rounds must end in the same folder under HOME.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/path"}) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    DataFolder::SetPersistentDataPath("");
    EXPECT_EQ(DataFolder::GetPersistentDataPath(), m_dir / ".local/share/neatly");
  }
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / ".local/share/neatly"));
}

TEST_F(DataFolderTest, ChosenFolderWinsAndIsTidied) {
  ScopedEnv xdg("XDG_DATA_HOME", m_dir.path().c_str());
  // The trailing slash is dropped, and with a chosen path nothing is created under XDG_DATA_HOME.
  DataFolder::SetPersistentDataPath(m_dir / "chosen/deep/");

  EXPECT_EQ(DataFolder::GetPersistentDataPath(), m_dir / "chosen/deep");
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / "chosen/deep"));
  EXPECT_FALSE(std::filesystem::exists(m_dir / "neatly"));
}

}  // namespace
}  // namespace engine
