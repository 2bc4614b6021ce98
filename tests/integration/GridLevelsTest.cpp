#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace {

// The grid and cover levels won by the built-in player through the pointer: the spice rack sorted by
// swaps on its fixed grid, the suitcase packed by its layout, the cupboard stocked shelf by shelf and the
// wall marks hidden behind pictures. Levels after them may follow in the run; the frame budget stops it
// well after these four.
TEST(GridLevelsTest, TheBuiltInPlayerWinsTheGridAndCoverLevels) {
  TempDir data;
  const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                              "' --headless --autoplay --level 11 --frames 6000 --data-dir '" + data.path() +
                              "' > '" + data.File("out.txt") + "' 2> '" + data.File("log.txt") + "'";
  std::system(command.c_str());
  const std::string out = data.Read("out.txt");
  const std::regex expected(
      "Level11 solved: solution GridMatchingPuzzle_0, [0-9]+ drags?, [0-9.]+ s\n"
      "Level12 solved: solution GridPackingPuzzle_0, 6 drags, [0-9.]+ s\n"
      "Level13 solved: solution GridMatchingPuzzle_0, 8 drags, [0-9.]+ s\n"
      "Level14 solved: solution CoverageController_0, 2 drags, [0-9.]+ s\n(.|\n)*");
  EXPECT_TRUE(std::regex_match(out, expected)) << out << data.Read("log.txt");
  const std::string log = data.Read("log.txt");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

  const nlohmann::json save = nlohmann::json::parse(data.Read("save.json"));
  int won = 0;
  for (const auto& record : save.at("levelCompletionData"))
    if (std::regex_match(record.at("levelId").get<std::string>(), std::regex("Level1[1-4]")) &&
        !record.at("solutions").empty())
      won++;
  EXPECT_EQ(won, 4);
}

// The designer's key: with --dev, L prints a layout the suitcase's generator makes, with its verdict.
TEST(GridLevelsTest, TheLayoutKeyPrintsAGeneratedLayout) {
  TempDir data;
  data.Write("input.json", R"({"events":[{"frame":200,"type":"key","key":"L"}]})");
  const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                              "' --headless --dev --level 12 --frames 220 --input '" +
                              data.File("input.json") + "' --data-dir '" + data.path() + "' > '" +
                              data.File("out.txt") + "' 2>&1";
  std::system(command.c_str());
  const std::string out = data.Read("out.txt");
  // Seed 0 of a 5 × 3 suitcase in six rectangles, drawn top row first.
  EXPECT_NE(out.find("Layout seed 0, 6 rectangles, Valid:\nEEFFD\nABCCD\nABCCD\n"), std::string::npos) << out;
}

}  // namespace
