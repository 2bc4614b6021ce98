#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ManyLevelsAssets.h"
#include "support/TempDir.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// A player who plays on through thirty levels earns both boxes: the box panel fills towards box 3 and then
// box 5, its get button takes and shows each, the last one sends the player home, and the level list's
// next tile carries on to the end, where the panel no longer comes up.
TEST(ThirtyLevelRunTest, PlayingOnEarnsAndShowsBothBoxesAndCarriesOnFromTheMenu) {
  ManyLevelsAssets assets(30);
  TempDir data;
  std::string command = "NEATLY_ASSETS='" + assets.path() +
                        "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + NEATLY_APP_PATH +
                        "' --headless --autoplay --level 1 --data-dir '" + data.path() + "' > '" +
                        data.File("console.txt") + "' 2>&1";
  int status = std::system(command.c_str());
  std::string console = data.Read("console.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << console;
  EXPECT_EQ(Count(console, " solved: "), 30) << console;
  EXPECT_EQ(Count(console, "NOT solved"), 0) << console;
  EXPECT_EQ(Count(console, "[boxProgress] 1.000000;3"), 1) << console;
  EXPECT_EQ(Count(console, "[boxProgress] 1.000000;5"), 1) << console;
  EXPECT_EQ(Count(console, "[boxProgress]"), 10) << "the panel stops once both boxes are earned";
  EXPECT_NE(console.find("autoplay: back in the menu; tapping level 11"), std::string::npos) << console;
  EXPECT_EQ(Count(console, "autoplay: back in the menu"), 1) << console;
  EXPECT_EQ(Count(console, "Show UnlockLevel Panel"), 1) << "level 11 is unlocked with the video";

  auto storage = nlohmann::json::parse(data.Read("storageGameData"));
  EXPECT_EQ(storage["BoxHasUnlock"], nlohmann::json::parse("[1002, 1003]"));
  EXPECT_EQ(storage["curSelectBoxId"], 1003) << "the get button puts the new box on show";
  EXPECT_EQ(storage["LevelHasFinished"].size(), 30u);
}

}  // namespace
