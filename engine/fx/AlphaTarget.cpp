/*
 * Works out which component holds an object's alpha and wraps it in a pair of read and write
 * functions. Finders sit in one shared list sorted by priority; Find asks them in turn and stops
 * at the first that accepts. The built-in finders are added during static initialisation.
 */
#include "engine/fx/AlphaTarget.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Entry {
  int priority;
  AlphaTargets::Finder finder;
};

// Built on first use, so a Register call from another file's static initialiser finds a ready
// list.
std::vector<Entry>& Finders() {
  static std::vector<Entry> finders;
  return finders;
}

// Targets hold handles, not pointers, so a binding kept by mistake reads nothing once the target dies.
template <typename T, typename Get, typename Set>
AlphaTarget Bind(T* component, Get get, Set set) {
  Ref<T> ref(component);
  return {[ref, get] { return ref ? get(*ref) : 0.0f; },
          [ref, set](float a) {
            if (ref) set(*ref, a);
          }};
}

const bool BUILT_IN = [] {
  AlphaTargets::Register(0, [](GameObject& g, AlphaTarget& t) {
    auto* group = g.GetComponent<CanvasGroup>();
    if (!group) return false;
    t = Bind(
        group, [](CanvasGroup& c) { return c.alpha(); }, [](CanvasGroup& c, float a) { c.SetAlpha(a); });
    return true;
  });
  AlphaTargets::Register(10, [](GameObject& g, AlphaTarget& t) {
    auto* sprite = g.GetComponent<SpriteRenderer>();
    if (!sprite) return false;
    t = Bind(
        sprite, [](SpriteRenderer& r) { return r.color().a; },
        [](SpriteRenderer& r, float a) {
          // Reads the colour first so that only alpha changes and the tint stays.
          Color c = r.color();
          c.a = a;
          r.SetColor(c);
        });
    return true;
  });
  AlphaTargets::Register(20, [](GameObject& g, AlphaTarget& t) {
    auto* graphic = g.GetComponent<Graphic>();
    if (!graphic) return false;
    t = Bind(
        graphic, [](Graphic& r) { return r.alpha(); }, [](Graphic& r, float a) { r.SetAlpha(a); });
    return true;
  });
  return true;
}();

}  // namespace

void AlphaTargets::Register(int priority, Finder finder) {
  auto& finders = Finders();
  finders.push_back({priority, std::move(finder)});
  // The stable sort keeps finders of equal priority in the order they were registered.
  std::stable_sort(finders.begin(), finders.end(),
                   [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
}

bool AlphaTargets::Find(GameObject& object, AlphaTarget& target) {
  (void)BUILT_IN;
  // A finder must not call Register from here, since growing the list would break this loop. The
  // built-in finders leave target untouched when they decline.
  for (const Entry& e : Finders())
    if (e.finder(object, target)) return true;
  return false;
}

}  // namespace engine
