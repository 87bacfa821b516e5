// Files opened by name for reading in pieces (a program's source text, however long), beside
// the buffered writer of outfile.h, and the questions a program asks about paths.
#pragma once

#include <cstddef>
#include <string_view>

namespace dos {

// An open input file.
struct InFile {
  int handle = -1;      // the system's file handle, -1 when closed
  bool failed = false;  // a read failed after some bytes were delivered
};

// Opens an existing file, the path taken as it stands (ResolvePath is the caller's), closed on
// exec so no program started later inherits it. False when it cannot be opened or is a folder.
bool OpenInFile(InFile& file, std::string_view path);

// Reads up to capacity bytes, as many as there are; 0 at the end. A failed read ends the
// program with the fatal error report, error 100 (after delivering what came before it).
std::size_t ReadInFile(InFile& file, void* buffer, std::size_t capacity);

// Closes the file (nothing when closed already).
void CloseInFile(InFile& file);

// True when the path names something, a link that leads nowhere included.
bool PathExists(std::string_view path);

// True when both paths name the same existing file.
bool SameFilePaths(std::string_view first, std::string_view second);

}  // namespace dos
