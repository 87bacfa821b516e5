// Reads the screen snapshots back for the tests: 8-bit palette PNGs whose pixel values are the
// colour numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A PNG as read back.
struct PaletteImage {
  bool ok = false;  // read and of the expected kind (8-bit palette)
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB per entry
  std::vector<std::uint8_t> pixels;    // palette indices, row by row
  std::uint32_t pixelsPerUnitX = 0;    // the pixel aspect (pHYs chunk), 0 without one
  std::uint32_t pixelsPerUnitY = 0;
  bool unitIsMetre = false;  // pHYs gives a physical size, not just the aspect

  // The colour number at (x, y).
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an 8-bit palette PNG; ok stays false when the file is missing or of another kind.
PaletteImage ReadPalettePng(const std::string& path);

}  // namespace testing_support
