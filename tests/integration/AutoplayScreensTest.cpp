#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs the built-in player headless in a window of size; its exit code, or -1 when it had to be killed
// because it was still waiting after five minutes. What it prints goes to "out.txt".
int RunAutoplayIn(const TempDir& data, const std::string& size) {
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy timeout -s KILL 300 '") +
                        NEATLY_APP_PATH + "' --headless --autoplay --level 1 --window " + size +
                        " --data-dir '" + data.path() + "' > '" + data.File("out.txt") + "' 2> '" +
                        data.File("log.txt") + "'";
  int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 128 + 9) return -1;
  return WEXITSTATUS(status);
}

// The levels the main scene lists.
int LevelCount() {
  std::ifstream in(std::string(NEATLY_ASSETS_DIR) + "/scenes/Main.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string main = text.str();
  const std::regex entry("\"LevelInterfaces/Level[0-9]+ Interface\"");
  return static_cast<int>(
      std::distance(std::sregex_iterator(main.begin(), main.end(), entry), std::sregex_iterator()));
}

// The rate-us prompt opens over the level-complete panel after the second level; on small windows its stars
// sit where the next button is expected, and the player must answer it to go on.
TEST(AutoplayScreensTest, SmallWindowsGetPastTheRateUsPrompt) {
  for (const char* size : {"320x480", "64x64"}) {
    SCOPED_TRACE(size);
    TempDir data;
    const int code = RunAutoplayIn(data, size);
    ASSERT_NE(code, -1) << "still waiting after five minutes\n" << data.Read("out.txt");
    const std::string out = data.Read("out.txt");
    EXPECT_TRUE(std::regex_search(out, std::regex("Level2 solved: .*\nLevel3 solved: "))) << out;
    EXPECT_NE(data.Read("log.txt").find("OnClickStar"), std::string::npos) << "the prompt was answered";
    // A phone-sized window shows every level whole: the player wins them all.
    if (std::string(size) == "320x480") {
      EXPECT_EQ(code, 0) << out;
    }
  }
}

// Whatever the window shows, the run ends by itself: every level gets its line (a level that cannot be played
// says why) or the run says why it stopped.
TEST(AutoplayScreensTest, AWideShortWindowEndsWithALineForEveryLevel) {
  TempDir data;
  const int code = RunAutoplayIn(data, "2000x300");
  ASSERT_NE(code, -1) << "still waiting after five minutes\n" << data.Read("out.txt");
  std::istringstream lines(data.Read("out.txt"));
  const std::regex solved("Level[0-9]+ solved: solution .*");
  const std::regex notSolved("Level[0-9]+ NOT solved: .+");
  int levels = 0;
  bool failed = false;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, solved)) {
      levels++;
    } else if (std::regex_match(line, notSolved)) {
      levels++;
      failed = true;
    }
  }
  // A panel the player cannot get past ends the run early, saying so.
  const bool stopped = data.Read("out.txt").find("autoplay: stopped: ") != std::string::npos;
  if (!stopped) {
    EXPECT_EQ(levels, LevelCount()) << data.Read("out.txt");
  }
  EXPECT_GT(levels, 0);
  EXPECT_EQ(code, failed || stopped ? 1 : 0) << data.Read("out.txt");
}

}  // namespace
