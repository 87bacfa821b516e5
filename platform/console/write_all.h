// Writing a whole block to a file descriptor, for the platform's own POSIX code.
#pragma once

#include <cstddef>

namespace dos {

// Writes all count bytes to fd, going on after interrupted or partial writes and waiting while
// a non-blocking descriptor is full; false when a write fails.
bool WriteAll(int fd, const void* bytes, std::size_t count);

}  // namespace dos
