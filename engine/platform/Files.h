#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Outcome of a file operation that can fail: ok, or the reason in words (with the path).
struct FileResult {
  bool ok = false;
  std::string error;

  // True when the operation succeeded.
  explicit operator bool() const { return ok; }
};

// Whole-file access for the persistent data folder. Main thread; blocking.
class Files {
 public:
  // Replaces path with bytes so that a crash leaves either the old or the new file, never half of
  // one: writes a temporary file in the same folder, flushes it to disk and renames it over path.
  // On failure the old file is untouched and the temporary file is removed.
  static FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);
  // The whole content of path, or nullopt when it is missing or cannot be read (the reason, with the
  // path, in error when given: permission denied, an I/O error, a folder in the way).
  static std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
  // True when something exists at path.
  static bool FileExists(const std::string& path);
  // Moves an unreadable file out of the way to path + ".corrupt" (or ".corrupt.1", ".corrupt.2", ...
  // when taken, so no earlier copy is overwritten). Returns the new path, or nullopt with the
  // reason in error (when given).
  static std::optional<std::string> MoveAside(const std::string& path, std::string* error = nullptr);
  // Creates dir and its missing parents; ok when it already is a folder.
  static FileResult EnsureDirectory(const std::string& dir);
  // Removes the temporary files WriteFileAtomic leaves behind when a process dies mid-write
  // ("NAME.tmp-PID-N" in dir); only safe while no other process writes there. The removed paths.
  static std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& dir);
  // Replaces the call that flushes a folder after a rename (fsync by default; nullptr restores it),
  // so tests can make it fail.
  static void SetFolderSyncForTesting(int (*sync)(int fd));
};

}  // namespace engine
