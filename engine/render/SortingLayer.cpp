/*
 * Keeps one process-wide list of sorting layers and answers lookups by id or name from it. Lookups
 * go through Current(), which loads the project's list when none is loaded or the assets root has
 * changed, unless SetLayers has put its own list in place. Fill builds the list from either
 * source, so both get the same cleaning and a guaranteed "Default". A layer's id is its index in
 * the vector, and Find relies on that.
 */
#include "engine/render/SortingLayer.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Registry {
  std::vector<SortingLayer> layers;
  std::string loadedRoot;
  bool loaded = false;
  bool overridden = false;
  int defaultId = 0;
};

Registry& State() {
  static Registry registry;
  return registry;
}

// Empty names and repeats are dropped before numbering, so ids stay without gaps: "A", "B", "A",
// "C" become 0, 1, 2.
void Fill(Registry& r, const std::vector<std::string>& names) {
  r.layers.clear();
  for (const std::string& n : names) {
    bool repeated = false;
    for (const SortingLayer& l : r.layers) repeated = repeated || l.name == n;
    if (repeated || n.empty()) continue;
    int index = static_cast<int>(r.layers.size());
    r.layers.push_back({index, n, index});
  }
  // Every renderer needs a home; a project without "Default" gets it at the back.
  bool hasDefault = false;
  for (const SortingLayer& l : r.layers) hasDefault = hasDefault || l.name == SortingLayer::DEFAULT_NAME;
  if (!hasDefault) {
    // Everything moves up by one to keep id equal to index: "Back", "Front" become Default 0, Back
    // 1, Front 2.
    for (SortingLayer& l : r.layers) {
      l.id++;
      l.value++;
    }
    r.layers.insert(r.layers.begin(), {0, SortingLayer::DEFAULT_NAME, 0});
  }
  for (const SortingLayer& l : r.layers)
    if (l.name == SortingLayer::DEFAULT_NAME) r.defaultId = l.id;
}

void LoadFromProject(Registry& r) {
  // Set before reading, so a missing or bad file is reported once per root and not on every
  // lookup.
  r.loaded = true;
  r.loadedRoot = Resources::AssetsRoot();
  std::vector<std::string> names;
  std::string error;
  auto doc = Resources::LoadJson("project", error);
  std::string file = Resources::FilePath("project");
  if (!doc) {
    Log::Warning("Sorting layers: " + error + "; only \"Default\" exists");
  } else if (auto it = doc->find("sortingLayers"); it != doc->end()) {
    if (!it->is_array()) {
      Log::Error(file + ": field 'sortingLayers': expected a list of names; only \"Default\" exists");
    } else {
      for (size_t i = 0; i < it->size(); i++) {
        const auto& n = (*it)[i];
        if (n.is_string() && !n.get<std::string>().empty())
          names.push_back(n.get<std::string>());
        else
          Log::Error(file + ": field 'sortingLayers[" + std::to_string(i) + "]': expected a layer name");
      }
    }
  }
  Fill(r, names);
}

Registry& Current() {
  Registry& r = State();
  if (!r.overridden && (!r.loaded || r.loadedRoot != Resources::AssetsRoot())) LoadFromProject(r);
  return r;
}

// The pointer is into the vector and goes stale at the next Fill.
const SortingLayer* Find(int id) {
  const Registry& r = Current();
  if (id >= 0 && id < static_cast<int>(r.layers.size())) return &r.layers[id];
  return nullptr;
}
}  // namespace

const std::vector<SortingLayer>& SortingLayer::layers() {
  return Current().layers;
}

int SortingLayer::NameToID(const std::string& name) {
  for (const SortingLayer& l : Current().layers)
    if (l.name == name) return l.id;
  return -1;
}

std::string SortingLayer::IDToName(int id) {
  const SortingLayer* l = Find(id);
  return l ? l->name : "";
}

int SortingLayer::GetLayerValueFromID(int id) {
  const SortingLayer* l = Find(id);
  if (!l) l = Find(DefaultID());
  return l ? l->value : 0;
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  int id = NameToID(name);
  return GetLayerValueFromID(id >= 0 ? id : DefaultID());
}

bool SortingLayer::IsValid(int id) {
  return Find(id) != nullptr;
}

int SortingLayer::DefaultID() {
  return Current().defaultId;
}

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  Registry& r = State();
  // Only the flags are reset here; the old layers stay until the next lookup reloads them through
  // Current().
  if (names.empty()) {
    r.overridden = false;
    r.loaded = false;
    return;
  }
  r.overridden = true;
  Fill(r, names);
}

}  // namespace engine
