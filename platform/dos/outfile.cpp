#include "platform/dos/outfile.h"
#include "platform/console/write_all.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/dos/filenames.h"

namespace dos {

namespace {

constexpr std::uint8_t CtrlZ = 0x1A;
constexpr off_t CtrlZWindow = 128;

bool IsCharacterDevice(int handle) {
  struct stat info {};
  return fstat(handle, &info) == 0 && S_ISCHR(info.st_mode);
}

// Cuts a regular file at the first Ctrl-Z among its last 128 bytes.
bool CutAtCtrlZ(int handle) {
  struct stat info {};
  if (fstat(handle, &info) != 0) {
    return false;
  }
  if (!S_ISREG(info.st_mode) || info.st_size == 0) {
    return true;
  }
  const off_t start = info.st_size > CtrlZWindow ? info.st_size - CtrlZWindow : 0;
  std::uint8_t tail[CtrlZWindow];
  const ssize_t got = pread(handle, tail, static_cast<std::size_t>(info.st_size - start), start);
  if (got < 0) {
    return false;
  }
  for (ssize_t i = 0; i < got; ++i) {
    if (tail[i] == CtrlZ) {
      return ftruncate(handle, start + i) == 0;
    }
  }
  return true;
}

}  // namespace

bool CreateOutFile(OutFile& file, std::string_view name) {
  const std::string path = ResolvePath(name);
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle < 0) {
    return false;
  }
  file.handle = handle;
  file.device = IsCharacterDevice(handle);
  return true;
}

AppendResult AppendOutFile(OutFile& file, std::string_view name) {
  const std::string path = ResolvePath(name);
  int handle = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  bool readable = handle >= 0;
  if (handle < 0 && errno == EACCES) {
    handle = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);  // write-only: no cut
  }
  if (handle < 0) {
    // Only a name that leads to nothing may be created; any other failure (no permission, a
    // folder, a busy device) must not end in truncating what is there.
    return errno == ENOENT ? AppendResult::Missing : AppendResult::Failed;
  }
  if (readable && !IsCharacterDevice(handle) && !CutAtCtrlZ(handle)) {
    close(handle);
    return AppendResult::Failed;
  }
  file.handle = handle;
  file.device = IsCharacterDevice(handle);
  return AppendResult::Opened;
}

bool WriteOutFile(OutFile& file, const void* bytes, std::size_t count) {
  return WriteAll(file.handle, bytes, count);
}

bool CloseOutFile(OutFile& file) {
  if (file.handle < 0) {
    return true;
  }
  const int result = close(file.handle);
  file.handle = -1;
  return result == 0;
}

}  // namespace dos
