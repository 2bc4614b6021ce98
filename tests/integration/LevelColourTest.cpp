#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {

using Rgb = std::array<int, 3>;

// Plays a level headless for a moment on data and returns the screenshot's colour at a point of the room
// that no furniture or button covers.
Rgb BackgroundOf(const TempDir& data, int level) {
  std::string shot = data.File("shot.png");
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --frames 200 --level " + std::to_string(level) + " --data-dir '" +
                        data.path() + "' --screenshot '" + shot + "' > /dev/null 2>&1";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(shot.c_str()), SDL_FreeSurface);
  if (!loaded) return {-1, -1, -1};
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 300 * rgba->pitch + 10 * 4;
  return {p[0], p[1], p[2]};
}

// The authored colour of a shipped level.
Rgb LevelColour(int level) {
  std::ifstream in(std::string(NEATLY_ASSETS_DIR) + "/LevelInterfaces/Level" + std::to_string(level) +
                   " Interface.json");
  auto doc = nlohmann::json::parse(in);
  std::string hex = doc["components"][0]["levelColor"];
  return {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
          std::stoi(hex.substr(5, 2), nullptr, 16)};
}

TEST(LevelColourTest, LevelShowsItsOwnColourUnlessABackgroundSkinIsSelected) {
  ASSERT_NE(LevelColour(2), LevelColour(3)) << "the shipped levels 2 and 3 differ in colour";
  {
    TempDir data;
    EXPECT_EQ(BackgroundOf(data, 2), LevelColour(2));
    EXPECT_EQ(BackgroundOf(data, 3), LevelColour(3));
  }
  // A chosen background skin covers the room in every level, whatever the level's colour.
  TempDir data;
  data.Write("storageGameData", R"({"curSelectBgId":1,"BgHasUnlock":[1]})");
  Rgb skin2 = BackgroundOf(data, 2);
  EXPECT_NE(skin2, LevelColour(2));
  EXPECT_EQ(BackgroundOf(data, 3), skin2);
}

}  // namespace
