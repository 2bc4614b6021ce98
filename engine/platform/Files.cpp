/*
 * Reads, replaces, renames and cleans up whole files with POSIX calls, reporting failures as text
 * instead of throwing them. A replacement goes through a temporary file beside the target: write,
 * flush, close, rename, sync the folder, then commit to the durable store, and that order is what
 * keeps a crash from exposing half a file. Temporary names follow a fixed pattern, which the
 * stale-file cleanup recognises later. Moving a file aside tries numbered names until one is free.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DurableStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Folder part of path, "." for a bare name.
std::string FolderOf(const std::string& path) {
  std::string parent = fs::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Null means the real fsync; only SetFolderSyncForTesting changes it.
int (*g_folderSync)(int) = nullptr;

// Makes a finished rename survive power loss. Some file systems cannot sync folders (EINVAL), which is
// harmless; any other failure is reported, as the new file may not survive a power cut.
void SyncFolder(const std::string& dir, const std::string& path) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error("Cannot open folder " + dir + " to flush it: " + ErrnoText(errno) + "; " + path +
               " is written but may not survive a power cut");
    return;
  }
  int synced = g_folderSync ? g_folderSync(fd) : ::fsync(fd);
  // Saved before close, which may change errno. It means something only when synced is not 0.
  int err = errno;
  ::close(fd);
  if (synced != 0 && err != EINVAL && err != ENOTSUP)
    Log::Error("Cannot flush folder " + dir + ": " + ErrnoText(err) + "; " + path +
               " is written but may not survive a power cut");
}

// True for a name WriteFileAtomic gives its temporary files: "NAME.tmp-PID-N".
bool IsTemporaryName(const std::string& name) {
  // For "save.json.tmp-812-3" rest is "812-3", and both sides of the dash are digits, so it
  // matches. "save.json.tmp-812" has no dash after the marker and "save.json.tmp-812-x" has a
  // letter, so both are left alone, as is a name with nothing before ".tmp-".
  size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  std::string rest = name.substr(at + 5);
  size_t dash = rest.find('-');
  auto digits = [](const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  };
  return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Renames from to to unless to exists. Returns 0, or the errno of the failure (EEXIST when taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(__GLIBC__)
  // The kernel checks and renames in one step here, so nothing can take the name in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing; fall through to check first.
#endif
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as taken.
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

FileResult Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> s_counter{0};
  std::string temp;
  int fd = -1;
  // Unique per process and call, so two writers never share a temporary file.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // Built from the full path, so the temporary file sits in the target's folder; rename cannot
    // cross file systems.
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);
    // O_EXCL refuses a name that exists, such as one left by a dead process that had the same PID.
    // Only that case tries the next counter value; other errors would come back with each name.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return {false, "cannot create " + temp + ": " + ErrnoText(errno)};
  }
  if (fd < 0) return {false, "cannot create a temporary file next to " + path};

  // err is passed by value because close and unlink may change errno before the message is built.
  auto fail = [&](const std::string& what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileResult{false, what + ": " + ErrnoText(err)};
  };

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    // write may take fewer bytes than asked, so the loop moves on by n and goes round until
    // nothing is left. An interrupted call is simply repeated.
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write " + temp, errno);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the rename; otherwise a power cut could leave the new
  // name on an empty or partial file.
  if (::fsync(fd) != 0) return fail("cannot flush " + temp, errno);
  int closed = ::close(fd);
  // Cleared before the result is checked, so fail does not close the same number twice.
  fd = -1;
  if (closed != 0) return fail("cannot close " + temp, errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, errno);
  // The new file is already in place, so a folder that cannot be synced is only logged and the
  // write still counts as done.
  SyncFolder(FolderOf(path), path);
  DurableStore::Commit();
  return {true, {}};
}

std::optional<std::string> Files::ReadFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = "cannot read " + path + ": " + why;
    return std::nullopt;
  };
  // Opening a folder read-only succeeds, so a folder is caught by the type check after this and
  // not by open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(ErrnoText(errno));
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    bool folder = S_ISDIR(info.st_mode);
    int err = errno;
    ::close(fd);
    return fail(folder ? "it is a folder" : ErrnoText(err));
  }
  std::string content;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return fail(ErrnoText(err));
    }
    // End of file. An empty file therefore gives an empty string, which callers can tell from the
    // nullopt of a failure.
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return content;
}

bool Files::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::optional<std::string> Files::MoveAside(const std::string& path, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<std::string> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (!FileExists(path)) return fail("cannot move " + path + " aside: it does not exist");
  // n = 0 tries "save.json.corrupt", n = 1 "save.json.corrupt.1", and so on up to 9999.
  for (int n = 0; n < 10000; ++n) {
    std::string target = path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
    int err = RenameNoReplace(path, target);
    if (err == 0) {
      DurableStore::Commit();
      return target;
    }
    // Only a taken name is worth another try; a failure such as a missing permission ends the
    // search at once.
    if (err != EEXIST) return fail("cannot move " + path + " to " + target + ": " + ErrnoText(err));
  }
  return fail("cannot move " + path + " aside: every .corrupt name up to .corrupt.9999 is taken");
}

FileResult Files::EnsureDirectory(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {true, {}};
  fs::create_directories(dir, ec);
  if (ec) return {false, "cannot create folder " + dir + ": " + ec.message()};
  // Asks again what is at dir, because create_directories also returns false when there was
  // nothing to create.
  if (!fs::is_directory(dir, ec)) return {false, "cannot create folder " + dir + ": something else is there"};
  return {true, {}};
}

// Looks at dir itself and not its subfolders. A folder that cannot be opened sets ec, so the loop
// never starts and the list comes back empty.
std::vector<std::string> Files::RemoveStaleTemporaryFiles(const std::string& dir) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
    // Kept apart from the walk's ec, so a file that cannot be removed is logged and the walk goes
    // on. One that has vanished meanwhile gives false without an error and is neither listed nor
    // logged.
    std::error_code gone;
    if (fs::remove(it->path(), gone))
      removed.push_back(it->path().string());
    else if (gone)
      Log::Error("Cannot remove stale temporary file " + it->path().string() + ": " + gone.message());
  }
  return removed;
}

void Files::SetFolderSyncForTesting(int (*sync)(int fd)) {
  g_folderSync = sync;
}

}  // namespace engine
