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

struct Difference {
  int pixels = 0;   // pixels where some channel differs by more than the tolerance
  int largest = 0;  // the largest channel difference seen
};

Difference Compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  Difference d;
  for (int y = 0; y < a->h; y++) {
    auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; x++) {
      int worst = 0;
      for (int c = 0; c < 4; c++) worst = std::max(worst, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
      d.largest = std::max(d.largest, worst);
      if (worst > tolerance) d.pixels++;
    }
  }
  return d;
}

// The sandbox scene shows every rendering feature at once (sorting layers, a sorting group, a mask,
// physics, a tween, the UI toolkit); a frame of it is kept as a reference so rendering changes show.
// Set NEATLY_UPDATE_REFERENCE=1 to store a new reference after an intended change.
TEST(SandboxTest, HeadlessFrameMatchesTheReferenceImage) {
  TempDir dir;
  std::string shot = dir.File("sandbox.png");
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --scene Sandbox --frames 90 --screenshot '" + shot + "' --data-dir '" +
                        dir.File("data") + "' > '" + dir.File("console.txt") + "' 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.Read("console.txt");
  EXPECT_EQ(dir.Read("console.txt").find("[error]"), std::string::npos) << dir.Read("console.txt");

  std::string reference = std::string(NEATLY_TESTS_DIR) + "/fixtures/reference/Sandbox.png";
  if (const char* update = std::getenv("NEATLY_UPDATE_REFERENCE"); update && std::strcmp(update, "1") == 0) {
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference stored: " << reference;
  }

  SurfacePtr actual = LoadRgba(shot), expected = LoadRgba(reference);
  ASSERT_TRUE(actual) << shot << ": " << IMG_GetError();
  ASSERT_TRUE(expected) << reference << ": " << IMG_GetError();
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  Difference d = Compare(actual.get(), expected.get(), 6);
  // A few anti-aliased edge pixels may move with the library build; a layout or colour change moves
  // thousands.
  int allowed = actual->w * actual->h / 1000;
  if (d.pixels > allowed) {
    std::string kept = (std::filesystem::temp_directory_path() / "neatly-sandbox-actual.png").string();
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << d.pixels << " pixels differ (largest channel difference " << d.largest
                  << "); this run's frame is kept at " << kept;
  }
}

}  // namespace
