// The preferences file ("prefs.json"), read and written through the real files of a data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    // Memory-backed when there is such a folder: every save flushes to disk.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("neatly-fuzz-prefs-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::DataFolder::SetPersistentDataPath(dir.string());
    return dir;
  }();
  return folder;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t FileCount() {
  return static_cast<size_t>(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const fs::path file = Folder() / "prefs.json";
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Whatever the file holds, the game starts with what it could read and keeps the rest aside.
  engine::PlayerPrefs::Reload();
  FuzzCheck(engine::PlayerPrefs::Save(), "preferences could not be saved after reading");
  const std::string written = Read(file);
  for (const auto& entry : fs::directory_iterator(Folder()))
    if (entry.path() != file) fs::remove_all(entry.path());
  engine::PlayerPrefs::Reload();
  FuzzCheck(FileCount() == 1, "the written preferences were refused:\n" + written);
  FuzzCheck(engine::PlayerPrefs::Save(), "preferences could not be saved again");
  FuzzCheck(Read(file) == written, "the preferences change when read back:\n" + written + "\n" + Read(file));
  return 0;
}
