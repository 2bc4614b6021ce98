#include "engine/platform/App.h"

#include <chrono>
#include <functional>
#include <memory>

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
#include "engine/platform/Backgrounding.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {
AppOptions g_options;
bool g_quit = false;
int g_errorExitCode = 0;

constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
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

namespace {

// Everything a run keeps between frames; on the heap, since in a browser the frames come after Run
// has returned.
struct RunState {
  using Clock = std::chrono::steady_clock;
  // Taken over before the window opens: the video layer then leaves these signals to us instead of
  // turning them into window events that a headless run never pumps.
  StopSignals stopSignals;
  DataFolderLock folderLock;
  std::unique_ptr<Scene> scene;
  int frame = 0;
  Clock::time_point last;
  std::function<int(int)> finished;
  int exitCode = 0;
};

// One frame; false once the run is over.
bool RunFrame(RunState& run) {
  if (g_quit || (g_options.frames >= 0 && run.frame >= g_options.frames)) return false;
  if (StopSignals::Received()) {
    Log::Info("Stopping on signal " + std::to_string(StopSignals::Received()) + "; saving first");
    g_quit = true;
    return false;
  }
  float dt = HEADLESS_FRAME_SECONDS;
  if (!g_options.headless) {
    RenderPipeline::PumpWindowEvents();
    if (RenderPipeline::CloseRequested()) {
      g_quit = true;
      return false;
    }
    auto now = RunState::Clock::now();
    if (!g_options.fixedStep) dt = std::chrono::duration<float>(now - run.last).count();
    run.last = now;
  }
  run.scene->Tick(dt);
  run.frame++;
  // The run ends in the call that drew its last frame: a browser clears the canvas once the call
  // returns, and the closing screenshot must still find the frame there.
  return !g_quit && (g_options.frames < 0 || run.frame < g_options.frames);
}

int FinishRun(RunState& run, int exitCode) {
  if (run.scene) {
    if (exitCode == 0 && !g_options.screenshot.empty() &&
        !RenderPipeline::SaveScreenshot(g_options.screenshot))
      exitCode = 1;
    // Preferences reach the disk when the app quits, as well as at every explicit save.
    PlayerPrefs::Save();
    run.scene.reset();
    // Shell convention: a run stopped by a signal exits with 128 + its number.
    if (exitCode == 0 && StopSignals::Received()) exitCode = 128 + StopSignals::Received();
    if (exitCode == 0) exitCode = g_errorExitCode;
  }
  RenderPipeline::Close();
  AudioBackend::Shutdown();
  run.folderLock.Release();
  return run.finished ? run.finished(exitCode) : exitCode;
}

}  // namespace

int App::Run(const AppOptions& options, std::function<int(int)> finished) {
  g_options = options;
  g_quit = false;
  g_errorExitCode = 0;
  auto run = std::make_shared<RunState>();
  run->finished = std::move(finished);
  auto fail = [&run](int code) { return run->finished ? run->finished(code) : code; };
  if (!options.dataDir.empty()) DataFolder::SetPersistentDataPath(options.dataDir);
  // One running game per data folder; a second one leaves every file as it found it.
  std::string folderError;
  switch (run->folderLock.Acquire(DataFolder::GetPersistentDataPath(), folderError)) {
    case DataFolderLock::Result::Held:
      break;
    case DataFolderLock::Result::Busy:
      Log::Error("Neatly: " + folderError);
      return fail(EXIT_FOLDER_BUSY);
    case DataFolderLock::Result::Unusable:
      Log::Error("Neatly: " + folderError);
      return fail(1);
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
    return fail(1);
  }
  if (!options.headless) RenderPipeline::SetWindowIcon(Resources::AssetsRoot() + "/" + WINDOW_ICON);

  if (!options.inputFile.empty()) {
    std::string inputError;
    if (!ScriptedInput::InstallFile(options.inputFile, inputError)) {
      Log::Error("Could not read the input script: " + inputError);
      return FinishRun(*run, 1);
    }
  }

  auto scene = std::make_unique<Scene>();
  std::string error;
  auto sceneFile = Resources::LoadTemplate("scenes/" + options.scene, error);
  if (!sceneFile || !LoadSceneObjects(*sceneFile, *scene, &error)) {
    Log::Error("Could not load scene '" + options.scene + "': " + error);
    scene.reset();
    return FinishRun(*run, 1);
  }
  run->scene = std::move(scene);
  run->last = RunState::Clock::now();
  // A phone or a browser may stop the game without a quit; the preferences must be on disk by then.
  Backgrounding::Install([] { PlayerPrefs::Save(); });
  MainLoop::Run([run] { return RunFrame(*run); },
                [run] {
                  run->exitCode = FinishRun(*run, 0);
                  // A page has no exit status to read, so the end of the run is said in its console.
                  if (MainLoop::ReturnsEarly())
                    Log::Info("The run ended with exit code " + std::to_string(run->exitCode));
                },
                !options.headless);
  // In a browser the run goes on in the page's animation frames; its end is reported by finished.
  return MainLoop::ReturnsEarly() ? 0 : run->exitCode;
}

}  // namespace engine
