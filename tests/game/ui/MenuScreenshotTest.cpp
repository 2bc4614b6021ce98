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

// The menu, the in-game screen and the level-complete panel at 9:16 and 3:4, kept as reference images so
// layout changes show. Set NEATLY_UPDATE_REFERENCE=1 to store new references after an intended change.
TEST(MenuScreenshotTest, ScreensMatchTheirReferenceImages) {
  const Screen screens[] = {
      {"Menu_9x16", "540x960", true, false},      {"Menu_3x4", "720x960", true, false},
      {"Game_9x16", "540x960", false, false},     {"Game_3x4", "720x960", false, false},
      {"Completed_9x16", "540x960", false, true}, {"Completed_3x4", "720x960", false, true}};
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
  }
}

}  // namespace
