#include "platform/dos/runerror.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/console_state.h"

namespace dos {

namespace {

// The folder a path names its file in ("." for a bare name).
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string RunErrorText(int code) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:0000.\r\n", code);
  return line;
}

void RunError(int code) {
  bool alreadyExiting = console::State().exiting;
  console::PrepareExit();
  std::string report = RunErrorText(code);
  std::string_view rest = report;
  while (!rest.empty()) {
    ssize_t n = write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;  // standard output is gone: the exit code still tells
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (alreadyExiting) {
    _exit(code);  // reached from the way out itself (an AtExit function or the exit handler)
  }
  std::exit(code);
}

// Errors other than the ones below count as a failed read (100): the file exists but could
// not be used.
int ErrorNumberFor(int errnoValue, const char* name) {
  switch (errnoValue) {
    case ENOENT:
      return IsFolder(FolderOf(name != nullptr ? name : "")) ? FileNotFound : PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EEXIST:
      return AccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return DiskWriteError;
    default:
      return DiskReadError;
  }
}

}  // namespace dos
