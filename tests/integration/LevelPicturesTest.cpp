#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadRgba(const std::string& file) {
  SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

int DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
  int count = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) count += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
  return count;
}

// The built-in player's run keeps the room as the level starts and once it is tidied, without the in-level
// buttons, the guide or the banner drawn over it.
TEST(LevelPicturesTest, RunKeepsTheRoomAloneAtTheStartAndOnceSolved) {
  TempDir dir;
  std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + NEATLY_APP_PATH +
                        "' --headless --ads none --autoplay --level 30 --render-level-pictures '" +
                        dir.File("pictures") + "' --data-dir '" + dir.File("data") + "' > '" +
                        dir.File("console.txt") + "' 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.Read("console.txt");
  EXPECT_NE(dir.Read("console.txt").find("level pictures: 2 written"), std::string::npos)
      << dir.Read("console.txt");

  SurfacePtr start = LoadRgba(dir.File("pictures/level30_start.png"));
  SurfacePtr solved = LoadRgba(dir.File("pictures/level30_solved.png"));
  ASSERT_TRUE(start && solved);
  EXPECT_EQ(start->w, 540);
  EXPECT_EQ(start->h, 960);
  EXPECT_GT(DifferentPixels(start.get(), solved.get()), 1000) << "the objects moved to their places";
  // Where the home button and the banner strip sit in play, the picture shows the room's own colour.
  uint32_t room = PixelAt(start.get(), 10, 300);
  EXPECT_EQ(PixelAt(start.get(), 55, 65), room);
  EXPECT_EQ(PixelAt(solved.get(), 55, 65), room);
}

}  // namespace
