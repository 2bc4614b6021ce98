#pragma once

#include <string>

namespace engine {

// The app's command line:
//   neatly [--data-dir DIR] [--headless] [--frames N] [--scene NAME] [--level N] [--input FILE]
//          [--screenshot FILE] [--ads test|web|none] [--autoplay] [--window WxH] [--dev] [--fixed-step]
//   neatly --check-levels [DIR]
//   neatly --headless --autoplay --render-level-pictures DIR
struct AppOptions {
  std::string dataDir;         // persistent data folder; empty: the default
  bool headless = false;       // no display, fixed frame time
  int frames = -1;             // frames to run before quitting; -1: until the window closes
  std::string scene = "Main";  // scene under assets/scenes/
  int level = -1;              // level to start at once; -1: as a player would
  std::string inputFile;       // scripted pointer and key events
  std::string screenshot;      // PNG written after the last frame
  // "test": every ad drawn by the test SDK; "none": no SDK; empty: rewarded videos only; "web": as empty,
  // with the analytics lines in the log (a browser's console)
  std::string ads;
  bool autoplay = false;  // the built-in player solves levels
  int windowWidth = 540;
  int windowHeight = 960;
  bool dev = false;  // developer keys
  // Each frame advances the game by exactly 1/60 s whatever the clock says, as headless runs do, so a
  // window or a page reaches the same frame as a headless run of the same length.
  bool fixedStep = false;
  std::string levelPicturesDir;  // the built-in player's run also writes each level's pictures here
  bool checkLevels = false;      // check the level files and exit, without running the game
  std::string checkLevelsDir;    // folder laid out like assets/ to check; empty: the shipped levels

  // Fills options from argv; false with a message naming the bad argument.
  static bool Parse(int argc, const char* const* argv, AppOptions& options, std::string& error);
  // The usage text.
  static const char* Usage();
};

}  // namespace engine
