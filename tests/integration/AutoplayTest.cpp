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

TEST(AutoplayTest, WinsEveryLevelThroughThePointerAndTheSaveRecordsEachSolution) {
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 1"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  // Level 2 accepts either shelf; the player takes the first one still open. Levels 4 to 10 are won by
  // dropping into containers, pulling drawers open and pushing them shut, and rubbing dirt off.
  struct Expected {
    const char* level;
    const char* solution;
    int gestures;
  };
  const Expected levels[] = {
      {"Level1", "Draggables_0", 3},  {"Level2", "Draggables_[01]", 2}, {"Level3", "Draggables_0", 4},
      {"Level4", "Placeables_0", 4},  {"Level5", "Placeables_0", 3},    {"Level6", "SockDrawer_0", 4},
      {"Level7", "DeskDrawers_0", 7}, {"Level8", "Placeables_0", 1},    {"Level9", "Placeables_0", 1},
      {"Level10", "Kitchen_0", 6},
  };
  // Earning the last box after level 10 sends the player home; the player picks level 11 in the level list
  // (unlocking it with the video) and plays on to the end. Levels 15 to 30 are checked one by one below.
  const Expected onwards[] = {{"Level11", "GridMatchingPuzzle_0", 4},
                              {"Level12", "GridPackingPuzzle_0", 6},
                              {"Level13", "GridMatchingPuzzle_0", 8},
                              {"Level14", "CoverageController_0", 2}};
  auto line = [](const Expected& e) {
    return std::string(e.level) + " solved: solution " + e.solution + ", " + std::to_string(e.gestures) +
           (e.gestures == 1 ? " drag" : " drags") + ", [0-9]+\\.[0-9] s\n";
  };
  std::string pattern;
  for (const Expected& e : levels) pattern += line(e);
  pattern += "autoplay: back in the menu; tapping level 11 in the level list\n";
  for (const Expected& e : onwards) pattern += line(e);
  for (int n = 15; n <= 30; n++)
    pattern +=
        "Level" + std::to_string(n) + " solved: solution [A-Za-z]+_[0-9]+, [0-9]+ drags?, [0-9]+\\.[0-9] s\n";
  EXPECT_TRUE(std::regex_match(out, std::regex(pattern))) << out;

  nlohmann::json save = nlohmann::json::parse(data.Read("save.json"));
  for (const Expected& e : levels) {
    SCOPED_TRACE(e.level);
    EXPECT_TRUE(std::regex_match(SavedSolution(save, e.level), std::regex(e.solution)));
  }
  for (const Expected& e : onwards) EXPECT_EQ(SavedSolution(save, e.level), e.solution);
  EXPECT_EQ(save.at("lastLevelPlayed"), "Level30");
  // Both boxes of the box-progress panel were earned along the way.
  nlohmann::json storage = nlohmann::json::parse(data.Read("storageGameData"));
  EXPECT_EQ(storage.at("BoxHasUnlock"), nlohmann::json::parse("[1002, 1003]"));
}

TEST(AutoplayTest, WinsTheHouseholdLevelsFromFifteenOnAndTheSaveRecordsEachSolution) {
  // Each level with the drags the player makes and the solution it ends in. Levels with two shelves or racks
  // accept either; combined sets and controller sets give their own ids.
  struct Expected {
    int level;
    const char* solution;
    int drags;
  };
  const Expected levels[] = {{15, "Draggables_0", 5},    {16, "Draggables_0", 4},    {17, "Draggables_0", 3},
                             {18, "Draggables_[01]", 3}, {19, "Draggables_0", 5},    {20, "Draggables_0", 4},
                             {21, "Draggables_0", 4},    {22, "Draggables_[01]", 4}, {23, "Bookcase_0", 6},
                             {24, "Draggables_[01]", 3}, {25, "Draggables_0", 6},    {26, "Draggables_0", 6},
                             {27, "Fridge_0", 6},        {28, "Draggables_0", 4},    {29, "Shed_0", 6},
                             {30, "Kitchen_0", 8}};
  TempDir data;
  ASSERT_EQ(RunAutoplay(data, "--level 15"), 0) << data.Read("out.txt") << data.Read("log.txt");
  const std::string out = data.Read("out.txt");
  std::string pattern;
  for (const Expected& e : levels)
    pattern += "Level" + std::to_string(e.level) + " solved: solution " + e.solution + ", " +
               std::to_string(e.drags) + " drags, [0-9]+\\.[0-9] s\n";
  EXPECT_TRUE(std::regex_match(out, std::regex(pattern))) << out;

  nlohmann::json save = nlohmann::json::parse(data.Read("save.json"));
  for (const Expected& e : levels) {
    const std::string id = "Level" + std::to_string(e.level);
    EXPECT_TRUE(std::regex_match(SavedSolution(save, id), std::regex(e.solution))) << id;
  }
  EXPECT_EQ(save.at("lastLevelPlayed"), "Level30");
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
