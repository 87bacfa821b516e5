/*
 * Keeps calling write until every byte is out, stepping past partial writes, retrying after EINTR
 * and waiting when a non-blocking descriptor is full; a zero write or other error returns false.
 */
#include "platform/console/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace dos {

bool WriteAll(int fd, const void* bytes, std::size_t count) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t written = write(fd, next, count);
    if (written > 0) {
      next += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      // Waits with no timeout until fd can take more, then the loop tries the write again.
      poll(&wait, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace dos
