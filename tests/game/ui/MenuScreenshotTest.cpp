#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads a PNG as 32-bit RGBA so two images compare byte for byte whatever their stored format.
SurfacePtr LoadRgba(const std::string& file) {
  SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Pixels where some channel differs by more than tolerance.
int DifferentPixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a->h; y++) {
    auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; x++) {
      int worst = 0;
      for (int c = 0; c < 4; c++) worst = std::max(worst, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
      if (worst > tolerance) count++;
    }
  }
  return count;
}

Uint8* Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// The test SDK's banner strip colour (#3B6EA6 at 95 %, over anything light).
constexpr Uint8 BANNER_BLUE[3] = {0x3B, 0x6E, 0xA6};

// Pixels of row y within a few steps of colour.
int CountColour(SDL_Surface* s, int y, const Uint8 colour[3]) {
  int count = 0;
  for (int x = 0; x < s->w; x++) {
    Uint8* p = Pixel(s, x, y);
    if (std::abs(p[0] - colour[0]) < 12 && std::abs(p[1] - colour[1]) < 12 && std::abs(p[2] - colour[2]) < 12)
      count++;
  }
  return count;
}

// Runs the app headless on data; false with its console in output when it fails.
bool RunApp(const TempDir& dir, const std::string& args, std::string& console) {
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --data-dir '" + dir.File("data") + "' " + args + " > '" +
                        dir.File("console.txt") + "' 2>&1";
  int status = std::system(command.c_str());
  console = dir.Read("console.txt");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Screen {
  const char* name;
  const char* window;
  // The menu is the second launch; the game screen and the level-complete panel are the first.
  bool secondLaunch;
  bool levelComplete;
};

// The menu, the in-game screen and the level-complete panel at 9:21, 9:16, 3:4 and in a landscape window,
// kept as reference images so layout changes show. Set NEATLY_UPDATE_REFERENCE=1 to store new references
// after an intended change. Beside the pictures, what a player needs is checked on the pixels: the plain
// desktop run draws no banner strip, and a landscape window shows the room on both sides of the column.
TEST(MenuScreenshotTest, ScreensMatchTheirReferenceImages) {
  const Screen screens[] = {
      {"Menu_9x21", "450x1050", true, false},      {"Menu_9x16", "540x960", true, false},
      {"Menu_3x4", "720x960", true, false},        {"Menu_Landscape", "1000x600", true, false},
      {"Game_9x21", "450x1050", false, false},     {"Game_9x16", "540x960", false, false},
      {"Game_3x4", "720x960", false, false},       {"Game_Landscape", "1000x600", false, false},
      {"Completed_9x21", "450x1050", false, true}, {"Completed_9x16", "540x960", false, true},
      {"Completed_3x4", "720x960", false, true},   {"Completed_Landscape", "1000x600", false, true}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    TempDir dir;
    std::string shot = dir.File(std::string(s.name) + ".png");
    std::string console;
    std::string window = std::string(" --window ") + s.window;
    if (s.secondLaunch) {
      ASSERT_TRUE(RunApp(dir, "--frames 240" + window, console)) << console;
    }
    std::string args =
        "--frames " + std::string(s.levelComplete ? "260" : "240") + window + " --screenshot '" + shot + "'";
    if (s.levelComplete) {
      // The developer key P opens the panel as a completion would, after the loading screen.
      dir.Write("input.json", R"({"events":[{"frame":200,"type":"key","key":"P"}]})");
      args += " --dev --input '" + dir.File("input.json") + "'";
    }
    ASSERT_TRUE(RunApp(dir, args, console)) << console;
    EXPECT_EQ(console.find("[error]"), std::string::npos) << console;

    std::string reference = std::string(NEATLY_TESTS_DIR) + "/game/ui/reference/" + s.name + ".png";
    if (const char* update = std::getenv("NEATLY_UPDATE_REFERENCE"); update && std::strcmp(update, "1") == 0)
      std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    SurfacePtr expected = LoadRgba(reference), actual = LoadRgba(shot);
    ASSERT_TRUE(expected) << "missing reference " << reference;
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    EXPECT_EQ(DifferentPixels(actual.get(), expected.get(), 2), 0);

    // The test SDK's banner blue appears nowhere along the bottom edge.
    EXPECT_EQ(CountColour(actual.get(), actual->h - 4, BANNER_BLUE), 0) << "a banner strip is drawn";
    if (std::string(s.name) == "Game_Landscape") {
      // The floor runs on through the bands beside the 450-pixel column (x 275..724).
      Uint8* left = Pixel(actual.get(), 20, actual->h - 20);
      Uint8* right = Pixel(actual.get(), actual->w - 20, actual->h - 20);
      Uint8* middle = Pixel(actual.get(), actual->w / 2, actual->h - 20);
      for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(left[c], middle[c], 40) << "left band";
        EXPECT_NEAR(right[c], middle[c], 40) << "right band";
      }
    }
  }
}

// `--ads test` still draws the test SDK's banner strip along the bottom (the plain run above draws none),
// and the level then sits above it.
TEST(MenuScreenshotTest, AdsTestDrawsTheBannerStrip) {
  TempDir dir;
  std::string shot = dir.File("shot.png"), console;
  ASSERT_TRUE(RunApp(dir, "--frames 240 --ads test --screenshot '" + shot + "'", console)) << console;
  SurfacePtr actual = LoadRgba(shot);
  ASSERT_TRUE(actual);
  EXPECT_GT(CountColour(actual.get(), actual->h - 4, BANNER_BLUE), actual->w / 2);
}

}  // namespace
