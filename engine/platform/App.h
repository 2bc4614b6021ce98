#pragma once

#include <functional>
#include <string>

#include "engine/platform/AppOptions.h"

namespace engine {

// The program: sets up the data folder, loads the first scene and runs frames until asked to stop.
class App {
 public:
  // Runs the game with these options; the process exit code. finished, when given, is called with
  // the exit code after the last frame and returns the code to use instead. In a browser Run
  // returns 0 as soon as the first frame is scheduled; the run's end is told only to finished.
  static int Run(const AppOptions& options, std::function<int(int)> finished = {});
  // The options of the running app (defaults outside a run).
  static const AppOptions& Options();
  // Asks the loop to stop after the current frame.
  static void Quit();
  // Asks the loop to stop after the current frame and Run to return exitCode (a failed request, such as
  // a level that does not exist).
  static void QuitWithError(int exitCode);
  // Exit code of a run that found its data folder held by another running game.
  static constexpr int EXIT_FOLDER_BUSY = 3;
  // True once Quit was called (or the window closed).
  static bool QuitRequested();
};

}  // namespace engine
