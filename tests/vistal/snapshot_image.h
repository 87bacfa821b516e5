// Reads back the screen snapshots the viewer writes: 8-bit palette PNGs whose pixel values are
// the colour numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vistal_test {

// One snapshot: its size and the colour number of every pixel, row by row.
struct Snapshot {
  bool ok = false;  // read, and an 8-bit palette image
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // The colour number at (x, y).
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the PNG at path; ok is false when it is missing or of another kind.
Snapshot ReadSnapshot(const std::string& path);

}  // namespace vistal_test
