#include "platform/dos/runerror.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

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
