/*
 * Guards a data folder with an exclusive flock on a file inside it, held for as long as the
 * descriptor stays open. Acquire lets go of any earlier lock, makes the folder, opens the file and
 * tries the lock without waiting, then sorts a failure by errno. The system drops the lock when a
 * process ends, so a lock file left on disk blocks nobody.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

DataFolderLock::~DataFolderLock() {
  Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  Release();
  if (FileResult made = Files::EnsureDirectory(folder); !made) {
    error = "the data folder cannot be used: " + made.error;
    return Result::Unusable;
  }
  std::string path = folder + "/" + LOCK_FILE_NAME;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error =
        "the data folder " + folder + " cannot be used: cannot open " + path + ": " + std::strerror(errno);
    return Result::Unusable;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // close may overwrite errno, and the cases below depend on it.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "the game is already running with the data folder " + folder + "; close it first";
      return Result::Busy;
    }
    if (err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EINVAL || err == ENOLCK) {
      // Some file systems (network and FUSE ones) cannot lock at all; playing unguarded beats not playing.
      Log::Warning("Cannot lock " + path + " (" + std::strerror(err) +
                   "); a second game on this data folder would not be stopped");
      // m_fd stays -1 here, so Held can also mean running without a lock, and Release then has
      // nothing to close.
      return Result::Held;
    }
    error = "the data folder " + folder + " cannot be used: cannot lock " + path + ": " + std::strerror(err);
    return Result::Unusable;
  }
  m_fd = fd;
  return Result::Held;
}

void DataFolderLock::Release() {
  if (m_fd < 0) return;
  ::close(m_fd);  // closing drops the flock
  // Makes a second Release, such as the destructor's, do nothing instead of closing a number the
  // system may have reused.
  m_fd = -1;
}

}  // namespace engine
