// Files and devices opened by name for writing: created, truncated or appended to.
#pragma once

#include <cstddef>
#include <string_view>

namespace dos {

// An open output file or device.
struct OutFile {
  int handle = -1;      // the system's file handle, -1 when closed
  bool device = false;  // a character device (it takes each byte at once; never cut)
};

// Creates the file (an existing one is truncated), with the name resolved as the file-name
// rules say. False when that fails.
bool CreateOutFile(OutFile& file, std::string_view name);

// What opening a file for appending gave.
enum class AppendResult {
  Opened,   // open, positioned at its end
  Missing,  // no such file: it may be created
  Failed,   // it exists but cannot be appended to; it was left as it was
};

// Opens an existing file to write after its end. A file is first cut at the first Ctrl-Z
// (1A hex) among its last 128 bytes, which ended the text of old text files (a file that may
// be written but not read is appended to uncut).
AppendResult AppendOutFile(OutFile& file, std::string_view name);

// Writes all the bytes; false when that failed (disk full, device error).
bool WriteOutFile(OutFile& file, const void* bytes, std::size_t count);

// Closes the file; false when the system reports a failure.
bool CloseOutFile(OutFile& file);

}  // namespace dos
