/*
 * Opens files for reading in pieces, fills a caller's buffer by repeated reads, and answers path
 * questions with lstat and stat. OpenInFile fills an InFile that ReadInFile reads until it gives 0
 * and CloseInFile releases. A read that fails after some bytes sets failed, so those bytes are
 * returned first and the next call ends the program.
 */
#include "platform/dos/infile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/exit/exit.h"

namespace dos {

bool OpenInFile(InFile& file, std::string_view path) {
  const std::string name(path);
  const int handle = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) {
    return false;
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so fstat is what refuses it.
  if (fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(handle);
    return false;
  }
  file = InFile{handle, false};
  return true;
}

std::size_t ReadInFile(InFile& file, void* buffer, std::size_t capacity) {
  if (file.failed) {
    RunError(DiskReadError);
  }
  auto* bytes = static_cast<char*>(buffer);
  std::size_t got = 0;
  while (got < capacity) {
    const ssize_t n = read(file.handle, bytes + got, capacity - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      if (got == 0) {
        RunError(DiskReadError);
      }
      file.failed = true;  // reported at the next read, once the bytes before are used
      break;
    }
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void CloseInFile(InFile& file) {
  if (file.handle >= 0) {
    close(file.handle);
    file.handle = -1;
  }
}

bool PathExists(std::string_view path) {
  struct stat info {};
  // lstat does not follow a link, so a dangling one still counts as existing.
  return lstat(std::string(path).c_str(), &info) == 0;
}

bool SameFilePaths(std::string_view first, std::string_view second) {
  struct stat a {};
  struct stat b {};
  return stat(std::string(first).c_str(), &a) == 0 && stat(std::string(second).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
