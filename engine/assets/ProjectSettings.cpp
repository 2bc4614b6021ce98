/*
 * Copies the "layers" list of the project file into the Layers name table, at most once until
 * Reload resets the flag that guards the read.
 */
#include "engine/assets/ProjectSettings.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool g_loaded = false;
}

void ProjectSettings::EnsureLayerNames() {
  if (g_loaded) return;
  // Set before the file is read, so a missing or malformed file is logged once instead of on each
  // call; Reload is the way to try again.
  g_loaded = true;
  std::string error;
  auto doc = Resources::LoadJson("project", error);
  if (!doc) {
    Log::Error("Layer names not loaded: " + error);
    return;
  }
  auto it = doc->find("layers");
  if (it == doc->end()) return;
  if (!it->is_array()) {
    Log::Error(Resources::FilePath("project") + ": field 'layers': expected a list of names");
    return;
  }
  for (size_t i = 0; i < it->size() && i < static_cast<size_t>(Layers::COUNT); i++) {
    const auto& name = (*it)[i];
    if (name.is_string())
      Layers::SetName(static_cast<int>(i), name.get<std::string>());
    else
      Log::Error(Resources::FilePath("project") + ": field 'layers[" + std::to_string(i) +
                 "]': expected a name");
  }
}

void ProjectSettings::Reload() {
  g_loaded = false;
  EnsureLayerNames();
}

}  // namespace engine
