#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

struct DataFolderState {
  std::string chosen;    // set by SetPersistentDataPath; empty for the default
  std::string resolved;  // the folder in use once asked for
  bool ready = false;
};

DataFolderState& State() {
  static DataFolderState state;
  return state;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return entry->pw_dir;
  return {};
}

std::string DefaultFolder() {
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/neatly";
  std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/neatly";
  Log::Warning("No home folder is known; keeping game data in ./neatly-data");
  return "neatly-data";
}

// Absolute and without a trailing separator, so logged paths read the same everywhere.
std::string Tidy(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  if (ec) p = dir;
  std::string text = p.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

void DataFolder::SetPersistentDataPath(const std::string& dir) {
  DataFolderState& s = State();
  s.chosen = dir;
  s.ready = false;
}

const std::string& DataFolder::GetPersistentDataPath() {
  DataFolderState& s = State();
  if (!s.ready) {
    s.resolved = Tidy(s.chosen.empty() ? DefaultFolder() : s.chosen);
    s.ready = true;
    if (FileResult made = Files::EnsureDirectory(s.resolved); !made)
      Log::Error("Persistent data folder unavailable: " + made.error);
  }
  return s.resolved;
}

std::string DataFolder::PathFor(const std::string& name) {
  return GetPersistentDataPath() + "/" + name;
}

}  // namespace engine
