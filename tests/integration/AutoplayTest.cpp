#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs the real app binary headless with the built-in player; its exit code. What it prints goes to
// "out.txt" in the data folder, its console log to "log.txt".
int RunAutoplay(const TempDir& data, const std::string& args) {
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --autoplay --data-dir '" + data.path() + "' " + args + " > '" +
                        data.File("out.txt") + "' 2> '" + data.File("log.txt") + "'";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The solution id the save file records for a level, or "" when it records none.
std::string SavedSolution(const nlohmann::json& save, const std::string& levelId) {
  for (const auto& record : save.at("levelCompletionData"))
    if (record.at("levelId") == levelId && !record.at("solutions").empty())
      return record.at("solutions").at(0).at("solutionId").get<std::string>();
  return "";
}

// One run from level 1 wins every shipped level in order through the pointer. Each level with the solution it
// ends in and the drags the player makes: levels with two shelves or racks (2, 18, 22, 24) accept either;
// containers and drawers (4-10) are filled, pulled and pushed, dirt is rubbed off (8, 9); grids are sorted,
// packed and stocked (11-13) and marks covered (14); combined sets and controller sets give their own ids.
TEST(AutoplayTest, WinsEveryLevelThroughThePointerAndTheSaveRecordsEachSolution) {
  struct Expected {
    int level;
    const char* solution;
    int drags;
  };
  const Expected levels[] = {
      {1, "Draggables_0", 3},
      {2, "Draggables_[01]", 2},
      {3, "Draggables_0", 4},
      {4, "Placeables_0", 4},
      {5, "Placeables_0", 3},
      {6, "SockDrawer_0", 4},
      {7, "DeskDrawers_0", 7},
      {8, "Placeables_0", 1},
      {9, "Placeables_0", 1},
      {10, "Kitchen_0", 6},
      {11, "GridMatchingPuzzle_0", 4},
      {12, "GridPackingPuzzle_0", 6},
      {13, "GridMatchingPuzzle_0", 8},
      {14, "CoverageController_0", 2},
      {15, "Draggables_0", 5},
      {16, "Draggables_0", 4},
      {17, "Draggables_0", 3},
      {18, "Draggables_[01]", 3},
      {19, "Draggables_0", 5},
      {20, "Draggables_0", 4},
      {21, "Draggables_0", 4},
      {22, "Draggables_[01]", 4},
      {23, "Bookcase_0", 6},
      {24, "Draggables_[01]", 3},
      {25, "Draggables_0", 6},
      {26, "Draggables_0", 6},
      {27, "Fridge_0", 6},
      {28, "Draggables_0", 4},
      {29, "Shed_0", 6},
      {30, "Kitchen_0", 8},
  };
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 1"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  std::string pattern;
  for (const Expected& e : levels) {
    pattern += "Level" + std::to_string(e.level) + " solved: solution " + e.solution + ", " +
               std::to_string(e.drags) + (e.drags == 1 ? " drag" : " drags") + ", [0-9]+\\.[0-9] s\n";
    // Earning the last box after level 10 sends the player home; the player picks level 11 in the level
    // list (unlocking it with the video) and plays on to the end.
    if (e.level == 10) pattern += "autoplay: back in the menu; tapping level 11 in the level list\n";
  }
  EXPECT_TRUE(std::regex_match(out, std::regex(pattern))) << out;
  const std::string log = data.Read("log.txt");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

  nlohmann::json save = nlohmann::json::parse(data.Read("save.json"));
  for (const Expected& e : levels) {
    const std::string id = "Level" + std::to_string(e.level);
    EXPECT_TRUE(std::regex_match(SavedSolution(save, id), std::regex(e.solution))) << id;
  }
  EXPECT_EQ(save.at("lastLevelPlayed"), "Level30");
  // Both boxes of the box-progress panel were earned along the way.
  nlohmann::json storage = nlohmann::json::parse(data.Read("storageGameData"));
  EXPECT_EQ(storage.at("BoxHasUnlock"), nlohmann::json::parse("[1002, 1003]"));
}

TEST(AutoplayTest, StartsAtTheLevelAskedForAndPlaysOnToTheLast) {
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 9"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  EXPECT_TRUE(std::regex_match(out, std::regex("Level9 solved: solution Placeables_0, 1 drag, [0-9.]+ s\n"
                                               "Level10 solved: solution Kitchen_0, 6 drags, [0-9.]+ s\n")))
      << out;
}

TEST(AutoplayTest, ALevelLeftUnwonIsReportedWithItsReasonAndFailsTheRun) {
  TempDir data;
  // Sixty frames are too few for three drags: the run stops while level 1 is still being played.
  EXPECT_EQ(RunAutoplay(data, "--level 1 --frames 60"), 1);
  const std::string out = data.Read("out.txt");
  EXPECT_EQ(out, "Level1 NOT solved: the run ended after 60 frames, before the level was won\n") << out;
  EXPECT_EQ(data.Read("save.json").find("solutionId"), std::string::npos)
      << "nothing was won, nothing recorded";
}

TEST(AutoplayTest, RefusesAnInputScriptBesideIt) {
  TempDir data;
  data.Write("input.json", R"({"events":[]})");
  EXPECT_EQ(RunAutoplay(data, "--input '" + data.File("input.json") + "'"), 2);
  EXPECT_NE(data.Read("log.txt").find("--autoplay and --input"), std::string::npos);
}

}  // namespace
