// Whole-file reads and safe whole-file writes for the molecule files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dos {

// What loading a file into a fixed buffer gave.
struct LoadResult {
  bool opened = false;        // the file could be opened for reading
  int error = 0;              // 0, or the error number of the fatal report
  std::size_t fileSize = 0;   // the file's size in bytes
  std::size_t bytesRead = 0;  // bytes placed at the start of the buffer (never beyond it)
};

// Opens the named file (ResolvePath applied), reads at most buffer.size() bytes of it into
// the start of the buffer and closes it.
LoadResult LoadFile(std::string_view name, std::span<std::uint8_t> buffer);

// What saving a file gave.
enum class SaveResult {
  Saved,         // written and closed
  CreateFailed,  // the file could not be created (nothing was changed)
  WriteFailed,   // writing or closing failed; a former file is left as it was
};

// Writes bytes as the whole new content of the named file (ResolvePath applied). An existing
// regular file is replaced through a temporary file in the same folder and a rename, so a
// failed write leaves it intact; it keeps its permissions, and a symbolic link keeps pointing
// where it did (its target is replaced).
SaveResult SaveFile(std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace dos
