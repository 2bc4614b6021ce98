#pragma once

#include <string>

namespace engine {

// The one folder where the game keeps what must survive between runs (saves, preferences).
class DataFolder {
 public:
  // Uses dir from now on (the --data-dir option); an empty dir returns to the default.
  static void SetPersistentDataPath(const std::string& dir);
  // The folder, created on first use: the path set above, else $XDG_DATA_HOME/neatly, else
  // $HOME/.local/share/neatly. A folder that cannot be created is logged and still returned, so
  // the writes that follow report their own failures.
  static const std::string& GetPersistentDataPath();
  // GetPersistentDataPath() + "/" + name.
  static std::string PathFor(const std::string& name);
};

}  // namespace engine
