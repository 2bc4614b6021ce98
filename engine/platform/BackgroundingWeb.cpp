#include <emscripten/html5.h>

#include <utility>

#include "engine/platform/Backgrounding.h"

namespace engine {

namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

// A phone browser may discard a hidden tab without another event, so hiding is the moment to save.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden && Handler()) Handler()();
  return EM_FALSE;
}

const char* OnUnload(int, const void*, void*) {
  if (Handler()) Handler()();
  return nullptr;  // no "leave this page?" question
}

}  // namespace

void Backgrounding::Install(std::function<void()> onLeave) {
  static bool listening = false;
  Handler() = std::move(onLeave);
  if (!listening) {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    listening = true;
  }
}

}  // namespace engine
