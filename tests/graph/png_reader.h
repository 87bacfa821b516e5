// Reads a palette PNG back for the tests: its size, palette and pixel values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graph_test {

// A PNG as read back.
struct PaletteImage {
  bool ok = false;  // read and of the expected kind (8-bit palette)
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB per entry
  std::vector<std::uint8_t> pixels;    // palette indices, row by row
};

// Reads an 8-bit palette PNG; ok stays false when the file is missing or of another kind.
PaletteImage ReadPalettePng(const std::string& path);

}  // namespace graph_test
