#pragma once

#include <string>

namespace engine {

// Keeps one running game per data folder: an exclusive flock on "neatly.lock" inside it, held until
// Release or destruction. Two games on one folder would each overwrite the other's saves.
class DataFolderLock {
 public:
  // File name of the lock file inside the data folder.
  static constexpr const char* LOCK_FILE_NAME = "neatly.lock";

  // What Acquire found.
  enum class Result {
    Held,      // the folder is ours until Release
    Busy,      // another running game holds it
    Unusable,  // the folder cannot be created or written
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Creates folder when missing and takes its lock without waiting; error says why when not Held.
  Result Acquire(const std::string& folder, std::string& error);
  // Lets the next game have the folder.
  void Release();

 private:
  int m_fd = -1;
};

}  // namespace engine
