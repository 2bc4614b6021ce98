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

// Each shipped level with the solution it ends in and the drags the player makes. Level 2 and the levels with
// two shelves or racks (18, 22, 24) accept either; controller sets name their own ids. Levels 4 to 10 are
// won by dropping into containers, pulling drawers and rubbing dirt off, 11 to 14 are grids and covers, 15
// on mix hover, locked axes, orientation zones, falling things, combined sets, dependencies and interludes.
struct ExpectedLevel {
  int level;
  const char* solution;
  int drags;
};
constexpr ExpectedLevel LEVELS[] = {{1, "Draggables_0", 3},
                                    {2, "Draggables_[01]", 2},
                                    {3, "Draggables_0", 4},
                                    {4, "Placeables_0", 4},
                                    {5, "Placeables_0", 3},
                                    {6, "SockDrawer_0", 4},
                                    {7, "DeskDrawers_0", 7},
                                    {8, "Placeables_0", 1},
                                    {9, "Placeables_0", 1},
                                    {10, "Kitchen_0", 6},
                                    {11, "GridMatchingPuzzle_0", -1},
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
                                    {30, "Kitchen_0", 8}};

// The player's lines for the levels from first on, in order; its own notes ("autoplay: ...") may come
// between.
std::regex LinesFrom(int first) {
  std::string pattern;
  for (const ExpectedLevel& e : LEVELS) {
    if (e.level < first) continue;
    // A negative count: the number of drags depends on the grid the level deals.
    std::string drags =
        e.drags < 0 ? "[0-9]+ drags?" : std::to_string(e.drags) + (e.drags == 1 ? " drag" : " drags");
    pattern += "(autoplay: [^\\n]*\\n)*Level" + std::to_string(e.level) + " solved: solution " + e.solution +
               ", " + drags + ", [0-9]+\\.[0-9] s\\n";
  }
  return std::regex(pattern);
}

TEST(AutoplayTest, WinsEveryLevelThroughThePointerAndTheSaveRecordsEachSolutionAndBothBoxes) {
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 1"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  EXPECT_TRUE(std::regex_match(out, LinesFrom(1))) << out;
  const std::string log = data.Read("log.txt");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << "no level logs an error along the way\n" << log;

  nlohmann::json save = nlohmann::json::parse(data.Read("save.json"));
  for (const ExpectedLevel& e : LEVELS) {
    const std::string id = "Level" + std::to_string(e.level);
    EXPECT_TRUE(std::regex_match(SavedSolution(save, id), std::regex(e.solution))) << id;
  }
  EXPECT_EQ(save.at("lastLevelPlayed"), "Level30");
  // A player who plays on earns both boxes of the box-progress panel.
  nlohmann::json economy = nlohmann::json::parse(data.Read("storageGameData"));
  EXPECT_EQ(economy.at("BoxHasUnlock"), nlohmann::json::array({1002, 1003}));
}

TEST(AutoplayTest, StartsAtTheLevelAskedForAndPlaysOnToTheLast) {
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 27"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  EXPECT_TRUE(std::regex_match(out, LinesFrom(27))) << out;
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
