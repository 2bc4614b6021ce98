#include "engine/platform/App.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {
AppOptions g_options;
bool g_quit = false;

constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
constexpr double TARGET_FRAME_SECONDS = 1.0 / 60.0;

// The desktop window; the renderer draws into it each frame.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  bool Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
      return false;
    }
    window = SDL_CreateWindow("Neatly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      Log::Error(std::string("Could not open the window: ") + SDL_GetError());
      return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer != nullptr;
  }
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) g_quit = true;
  }
  void Present() {
    SDL_SetRenderDrawColor(renderer, 0xF4, 0xEC, 0xDF, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};
}  // namespace

const AppOptions& App::Options() {
  return g_options;
}
void App::Quit() {
  g_quit = true;
}
bool App::QuitRequested() {
  return g_quit;
}

int App::Run(const AppOptions& options) {
  g_options = options;
  g_quit = false;
  if (!options.dataDir.empty()) DataFolder::SetPersistentDataPath(options.dataDir);
  PlayerPrefs::Reload();
  Time::Reset();

  Window window;
  if (!options.headless && !window.Open(options.windowWidth, options.windowHeight)) {
    Log::Error("Running without a window; pass --headless to skip the display");
    return 1;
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
        float dt = HEADLESS_FRAME_SECONDS;
        if (!options.headless) {
          window.Pump();
          auto now = Clock::now();
          dt = std::chrono::duration<float>(now - last).count();
          last = now;
        }
        scene.Tick(dt);
        if (!options.headless) {
          window.Present();
          auto spent = std::chrono::duration<double>(Clock::now() - last).count();
          if (spent < TARGET_FRAME_SECONDS)
            std::this_thread::sleep_for(std::chrono::duration<double>(TARGET_FRAME_SECONDS - spent));
        }
      }
    }
    // Preferences reach the disk when the app quits, as well as at every explicit save.
    PlayerPrefs::Save();
  }
  return exitCode;
}

}  // namespace engine
