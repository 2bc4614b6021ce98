#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "game/autoplay/Autoplay.h"
#include "game/checker/LevelChecker.h"
#include "game/pictures/LevelPictures.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "neatly: %s\n%s\n", error.c_str(), engine::AppOptions::Usage());
    return 2;
  }
  if (options.checkLevels) return neatly::LevelChecker::Run(options.checkLevelsDir);
  if (!options.levelPicturesDir.empty() && !options.autoplay) {
    std::fprintf(stderr, "neatly: --render-level-pictures takes its pictures along the --autoplay run\n%s\n",
                 engine::AppOptions::Usage());
    return 2;
  }
  if (!options.autoplay) return engine::App::Run(options);

  // The built-in player replaces the pointer, so a replayed script would fight it for the same input.
  if (!options.inputFile.empty()) {
    std::fprintf(stderr, "neatly: --autoplay and --input both drive the pointer; pass one of them\n%s\n",
                 engine::AppOptions::Usage());
    return 2;
  }
  // Without a level to start from, the player begins where a new player does.
  if (options.level < 1) options.level = 1;
  // Static: in a browser the run outlives main.
  static neatly::Autoplay autoplay;
  autoplay.Install();
  // Pictures of the levels are taken along the player's run.
  static neatly::LevelPictures pictures(options.levelPicturesDir);
  if (!options.levelPicturesDir.empty()) pictures.Install();
  const bool picturing = !options.levelPicturesDir.empty();
  return engine::App::Run(options, [picturing](int code) {
    int played = autoplay.Finish();
    int pictured = picturing ? pictures.Finish() : 0;
    return code != 0 ? code : (played != 0 ? played : pictured);
  });
}
