// The 8 x 8 text font: one glyph for each of the 256 code page 437 characters.
#pragma once

#include <cstdint>

namespace graph {

// Width and height of a glyph cell in pixels.
constexpr int GlyphSize = 8;

// Row 0..7 of the glyph for a character: bit 7 is the leftmost pixel.
std::uint8_t GlyphRow(unsigned char code, int row);

}  // namespace graph
