#include "engine/platform/App.h"

#include <chrono>
#include <thread>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {
AppOptions g_options;
bool g_quit = false;
int g_errorExitCode = 0;

constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
constexpr double TARGET_FRAME_SECONDS = 1.0 / 60.0;
// The window's icon, under the assets folder.
constexpr const char* WINDOW_ICON = "art/app/app_icon.png";

// F11 is the desktop's full-screen key; it belongs to the window rather than to any one screen of the
// game, so the app handles it right after the keys are read (order 0).
[[maybe_unused]] const bool g_fullscreenKey = [] {
  FrameHooks::Register(FramePhase::Input, 10, [](Scene&) {
    if (Input::GetKeyDown(Key::F11)) RenderPipeline::ToggleFullscreen();
  });
  return true;
}();

}  // namespace

const AppOptions& App::Options() {
  return g_options;
}
void App::Quit() {
  g_quit = true;
}
void App::QuitWithError(int exitCode) {
  g_quit = true;
  g_errorExitCode = exitCode;
}
bool App::QuitRequested() {
  return g_quit;
}

int App::Run(const AppOptions& options) {
  g_options = options;
  g_quit = false;
  g_errorExitCode = 0;
  // Before the window opens: the video layer then leaves these signals to us instead of turning them into
  // window events that a headless run never pumps.
  StopSignals stopSignals;
  if (!options.dataDir.empty()) DataFolder::SetPersistentDataPath(options.dataDir);
  // One running game per data folder; a second one leaves every file as it found it.
  DataFolderLock folderLock;
  std::string folderError;
  switch (folderLock.Acquire(DataFolder::GetPersistentDataPath(), folderError)) {
    case DataFolderLock::Result::Held:
      break;
    case DataFolderLock::Result::Busy:
      Log::Error("Neatly: " + folderError);
      return EXIT_FOLDER_BUSY;
    case DataFolderLock::Result::Unusable:
      Log::Error("Neatly: " + folderError);
      return 1;
  }
  // A process killed mid-write leaves its temporary file; with the folder ours, none is in use.
  for (const std::string& stale : Files::RemoveStaleTemporaryFiles(DataFolder::GetPersistentDataPath()))
    Log::Info("Removed stale temporary file " + stale);
  PlayerPrefs::Reload();
  ProjectSettings::EnsureLayerNames();
  Time::Reset();

  // Headless runs draw with the software renderer into a surface of the window's size.
  bool opened = options.headless
                    ? RenderPipeline::OpenHeadless(options.windowWidth, options.windowHeight)
                    : RenderPipeline::OpenWindow(options.windowWidth, options.windowHeight, "Neatly");
  if (!opened) {
    Log::Error(options.headless ? "Could not open the headless surface"
                                : "Running without a window; pass --headless to skip the display");
    return 1;
  }
  if (!options.headless) RenderPipeline::SetWindowIcon(Resources::AssetsRoot() + "/" + WINDOW_ICON);

  if (!options.inputFile.empty()) {
    std::string inputError;
    if (!ScriptedInput::InstallFile(options.inputFile, inputError)) {
      Log::Error("Could not read the input script: " + inputError);
      RenderPipeline::Close();
      return 1;
    }
  }

  int exitCode = 0;
  {
    Scene scene;
    std::string error;
    auto sceneFile = Resources::LoadTemplate("scenes/" + options.scene, error);
    if (!sceneFile || !LoadSceneObjects(*sceneFile, scene, &error)) {
      Log::Error("Could not load scene '" + options.scene + "': " + error);
      exitCode = 1;
    } else {
      using Clock = std::chrono::steady_clock;
      auto last = Clock::now();
      for (int frame = 0; !g_quit && (options.frames < 0 || frame < options.frames); frame++) {
        if (StopSignals::Received()) {
          Log::Info("Stopping on signal " + std::to_string(StopSignals::Received()) + "; saving first");
          g_quit = true;
          break;
        }
        float dt = HEADLESS_FRAME_SECONDS;
        if (!options.headless) {
          RenderPipeline::PumpWindowEvents();
          if (RenderPipeline::CloseRequested()) {
            g_quit = true;
            break;
          }
          auto now = Clock::now();
          dt = std::chrono::duration<float>(now - last).count();
          last = now;
        }
        scene.Tick(dt);
        if (!options.headless) {
          auto spent = std::chrono::duration<double>(Clock::now() - last).count();
          if (spent < TARGET_FRAME_SECONDS)
            std::this_thread::sleep_for(std::chrono::duration<double>(TARGET_FRAME_SECONDS - spent));
        }
      }
    }
    if (exitCode == 0 && !options.screenshot.empty() && !RenderPipeline::SaveScreenshot(options.screenshot))
      exitCode = 1;
    // Preferences reach the disk when the app quits, as well as at every explicit save.
    PlayerPrefs::Save();
  }
  // Shell convention: a run stopped by a signal exits with 128 + its number.
  if (exitCode == 0 && StopSignals::Received()) exitCode = 128 + StopSignals::Received();
  RenderPipeline::Close();
  AudioBackend::Shutdown();
  return exitCode != 0 ? exitCode : g_errorExitCode;
}

}  // namespace engine
