#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `cmake --install` into a fresh prefix lays out the program, its assets, an icon and a desktop entry where
// desktops look for them, and the installed program plays from its own assets: with one of them taken
// away it fails naming the installed file, so it never leaned on the source tree.
TEST(InstallTest, TheInstalledGameRunsFromItsOwnAssets) {
  TempDir dir;
  const std::string prefix = dir.File("prefix");
  ASSERT_EQ(Shell(std::string("'") + NEATLY_CMAKE_COMMAND + "' --install '" + NEATLY_BINARY_DIR +
                  "' --prefix '" + prefix + "' > '" + dir.File("install.txt") + "' 2>&1"),
            0)
      << dir.Read("install.txt");
  for (const char* file :
       {"bin/neatly", "share/neatly/assets/project.json", "share/neatly/assets/scenes/Main.json",
        "share/neatly/assets/Levels/Level1.json", "share/applications/neatly.desktop",
        "share/icons/hicolor/512x512/apps/neatly.png"})
    EXPECT_TRUE(std::filesystem::exists(prefix + "/" + file)) << file;
  std::string entry = dir.Read("prefix/share/applications/neatly.desktop");
  for (const char* line : {"Type=Application", "Name=Neatly", "Exec=neatly", "Icon=neatly"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  // Started from elsewhere, as a desktop starts it, with no assets folder named.
  const std::string run = "cd / && env -u NEATLY_ASSETS SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                          prefix + "/bin/neatly' --headless --frames 30 --data-dir '" + dir.File("data") +
                          "' > '" + dir.File("console.txt") + "' 2>&1";
  EXPECT_EQ(Shell(run), 0) << dir.Read("console.txt");
  std::filesystem::remove(prefix + "/share/neatly/assets/scenes/Main.json");
  EXPECT_NE(Shell(run), 0);
  EXPECT_NE(dir.Read("console.txt").find(prefix + "/share/neatly/assets/scenes/Main.json"), std::string::npos)
      << dir.Read("console.txt");
}

}  // namespace
