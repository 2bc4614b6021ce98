#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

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
