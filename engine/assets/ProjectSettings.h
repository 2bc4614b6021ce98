#pragma once

namespace engine {

// The project's shared settings file, assets/project.json (layer names, sorting layers, physics).
class ProjectSettings {
 public:
  // Names the 32 collision layers from the file's "layers" list, once; problems are logged with the file.
  static void EnsureLayerNames();
  // Reads the names again (tests that switch the assets folder).
  static void Reload();
};

}  // namespace engine
