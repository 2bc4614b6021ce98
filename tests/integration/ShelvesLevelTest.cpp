#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {

// World points of level 2: the cups on the table and the cup spots of both shelves.
struct Point {
  float x, y;
};
constexpr Point CUP_A{-1.3f, -1.625f}, CUP_B{1.25f, -1.625f};
constexpr Point TOP_LEFT{-0.85f, 2.475f}, TOP_RIGHT{0.85f, 2.475f};
constexpr Point BOTTOM_LEFT{-0.85f, 0.575f}, BOTTOM_RIGHT{0.85f, 0.575f};

// A scripted finger: presses on from, slides to to over 20 frames and lets go, starting at frame.
void AddDrag(nlohmann::json& events, int frame, Point from, Point to) {
  events.push_back({{"frame", frame}, {"type", "press"}, {"x", from.x}, {"y", from.y}, {"world", true}});
  for (int i = 1; i <= 20; i++) {
    float t = i / 20.0f;
    events.push_back({{"frame", frame + i},
                      {"type", "move"},
                      {"x", from.x + (to.x - from.x) * t},
                      {"y", from.y + (to.y - from.y) * t},
                      {"world", true}});
  }
  events.push_back({{"frame", frame + 26}, {"type", "release"}, {"x", to.x}, {"y", to.y}, {"world", true}});
}

// Plays level 2 headless with two scripted drags; the save file it leaves.
std::string PlayShelves(const TempDir& data, Point first, Point second) {
  nlohmann::json events = nlohmann::json::array();
  // The drags start once the loading screen has gone, as a player's would.
  AddDrag(events, 220, CUP_A, first);
  AddDrag(events, 280, CUP_B, second);
  data.Write("input.json", nlohmann::json{{"events", events}}.dump());
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --level 2 --frames 380 --data-dir '" + data.path() + "' --input '" +
                        data.File("input.json") + "' > '" + data.File("log.txt") + "' 2>&1";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << data.Read("log.txt");
  return data.Read("save.json");
}

TEST(ShelvesLevelTest, EitherShelfWinsWithItsOwnSolutionId) {
  {
    TempDir data;
    EXPECT_NE(PlayShelves(data, TOP_LEFT, TOP_RIGHT).find(R"("solutionId":"Draggables_0")"),
              std::string::npos);
  }
  {
    TempDir data;
    std::string save = PlayShelves(data, BOTTOM_RIGHT, BOTTOM_LEFT);
    EXPECT_NE(save.find(R"("solutionId":"Draggables_1")"), std::string::npos) << save;
  }
}

TEST(ShelvesLevelTest, OnceACupCommitsToAShelfTheOtherShelfNoLongerTakesCups) {
  TempDir data;
  // The top shelf's spots dropped out with the first cup on the bottom shelf: the second cup is not placed.
  std::string save = PlayShelves(data, BOTTOM_LEFT, TOP_RIGHT);
  EXPECT_EQ(save.find("solutionId"), std::string::npos) << save;
  const std::string log = data.Read("log.txt");
  const size_t first = log.find("ObjectPlaced");
  ASSERT_NE(first, std::string::npos) << "the first cup was placed";
  EXPECT_EQ(log.find("ObjectPlaced", first + 1), std::string::npos) << "the second cup was placed too";
  EXPECT_EQ(log.find("LevelComplete"), std::string::npos);
}

}  // namespace
