/*
 * Keeps one process-wide table of callbacks per frame phase, sorted at registration so that
 * running a phase is a plain walk.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

namespace {
struct Entry {
  int order;
  int sequence;
  FrameHooks::Hook hook;
};
std::map<FramePhase, std::vector<Entry>>& Hooks() {
  // Built on first use, so static initialisers elsewhere can register hooks whatever the
  // initialisation order.
  static std::map<FramePhase, std::vector<Entry>> hooks;
  return hooks;
}
}  // namespace

void FrameHooks::Register(FramePhase phase, int order, Hook hook) {
  auto& list = Hooks()[phase];
  list.push_back({order, static_cast<int>(list.size()), std::move(hook)});
  std::stable_sort(list.begin(), list.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void FrameHooks::Run(FramePhase phase, Scene& scene) {
  auto it = Hooks().find(phase);
  if (it == Hooks().end()) return;
  for (auto& e : it->second) e.hook(scene);
}

}  // namespace engine
