#include <SDL.h>

#include <utility>

#include "engine/platform/Backgrounding.h"

namespace engine {

namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

// SDL reports these from the phone's own lifecycle, before the app may be stopped without a word.
int Watch(void*, SDL_Event* event) {
  if ((event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) && Handler())
    Handler()();
  return 1;
}

}  // namespace

void Backgrounding::Install(std::function<void()> onLeave) {
  static bool watching = false;
  Handler() = std::move(onLeave);
  if (!watching) {
    SDL_AddEventWatch(Watch, nullptr);
    watching = true;
  }
}

}  // namespace engine
