// Whole-file reads, and whole-file writes that never lose the file they replace.
//
// A save goes one of three ways, chosen by what the name (links followed) is:
//  - nothing yet: the file is created as named; should writing fail, it is removed again;
//  - a regular file: the bytes go to a temporary file in the same folder, which is synced
//    and renamed over the old one, so a failed write leaves the old file as it was;
//  - anything else (a device such as /dev/null, a pipe): opened, truncated and written.
#include "platform/dos/files.h"
#include "platform/console/write_all.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/dos/filenames.h"
#include "platform/dos/runerror.h"

namespace dos {

namespace {

// Symbolic links followed at most, as the kernel does.
constexpr int MaxLinkDepth = 40;

// The folder part of a path, with its trailing "/" ("" for a bare name).
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a chain of symbolic links ends at (the path itself when it is no link). The end
// need not exist: a dangling link names the file to create.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < MaxLinkDepth; ++depth) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return path;
    }
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
      return path;
    }
    std::string next(target, static_cast<std::size_t>(length));
    if (next.front() == '/') {
      path = std::move(next);
    } else {
      path = FolderOf(path);
      path += next;
    }
  }
  return path;
}

// Writes and closes fd; false when either fails. With sync, the data reach the disk first.
bool WriteAndClose(int fd, std::span<const std::uint8_t> bytes, bool sync) {
  // A file system that cannot sync (EINVAL) has still taken the data.
  bool ok =
      WriteAll(fd, bytes.data(), bytes.size()) && (!sync || fsync(fd) == 0 || errno == EINVAL);
  return close(fd) == 0 && ok;
}

// Makes a rename in the folder durable; failures here change nothing the user can see.
void SyncFolder(const std::string& path) {
  std::string folder = FolderOf(path);
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Holds back the signals that end the program while a file is half written, so that none
// leaves a temporary or a cut file behind: one that arrives meanwhile ends the program as
// soon as the file is whole or removed again. (A write to a device, which may wait for ever,
// is not held up like this.) A file too large for the process's limit is then a failed write.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) {
      sigaddset(&ending, signalNumber);
    }
    sigprocmask(SIG_BLOCK, &ending, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// Creates the file as named; a failed write removes it again.
SaveResult SaveNew(const std::string& path, std::span<const std::uint8_t> bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return SaveResult::CreateFailed;
  }
  if (!WriteAndClose(fd, bytes, true)) {
    unlink(path.c_str());
    return SaveResult::WriteFailed;
  }
  return SaveResult::Saved;
}

// Truncates and writes the file itself (devices, and files in folders we may not add to).
SaveResult SaveInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    return SaveResult::CreateFailed;
  }
  return WriteAndClose(fd, bytes, false) ? SaveResult::Saved : SaveResult::WriteFailed;
}

// Replaces a regular file through a temporary file beside it and a rename.
SaveResult Replace(const std::string& path, const struct stat& old,
                   std::span<const std::uint8_t> bytes) {
  if (access(path.c_str(), W_OK) != 0) {
    // A write-protected file stays as it is, as opening it for writing would fail.
    return SaveResult::CreateFailed;
  }
  std::size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // The temporary name must fit the folder's limit whatever the length of the name (a link
  // may lead to a name longer than any typed one): "." + base + ".XXXXXX".
  base.resize(std::min<std::size_t>(base.size(), NAME_MAX - 8));
  std::string temp = FolderOf(path) + "." + base + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) {
      // A folder we may not add to, holding a file we may write: write the file itself.
      return SaveInPlace(path, bytes);
    }
    // No room for the new content (a full disk or quota): the former file stays as it is.
    return SaveResult::WriteFailed;
  }
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only root can give a file away; the file then belongs to whoever saved it.
  }
  fchmod(fd, old.st_mode & 07777);
  if (!WriteAndClose(fd, bytes, true) || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return SaveResult::WriteFailed;
  }
  SyncFolder(path);
  return SaveResult::Saved;
}

}  // namespace

LoadResult LoadFile(std::string_view name, std::span<std::uint8_t> buffer) {
  LoadResult result;
  std::string path = ResolvePath(name);
  // Without waiting: opening a named pipe would wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = ErrorNumberFor(errno, path.c_str());
    return result;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    // A folder is no byte file: it does not open, as on the old file system.
    close(fd);
    result.error = AccessDenied;
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    // A pipe or a device is no file of data (reading one could wait, or never end): it
    // counts as not found.
    close(fd);
    result.error = FileNotFound;
    return result;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result.opened = true;
  result.fileSize = static_cast<std::size_t>(status.st_size);
  while (result.bytesRead < buffer.size()) {
    ssize_t n = read(fd, buffer.data() + result.bytesRead, buffer.size() - result.bytesRead);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      int error = ErrorNumberFor(errno, path.c_str());
      result.error = error != 0 ? error : DiskReadError;
      break;
    }
    if (n == 0) {
      break;
    }
    result.bytesRead += static_cast<std::size_t>(n);
  }
  close(fd);
  return result;
}

SaveResult SaveFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string path = FollowLinks(ResolvePath(name));
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    const HeldSignals held;
    return SaveNew(path, bytes);
  }
  if (S_ISREG(status.st_mode)) {
    const HeldSignals held;
    return Replace(path, status, bytes);
  }
  return SaveInPlace(path, bytes);
}

}  // namespace dos
