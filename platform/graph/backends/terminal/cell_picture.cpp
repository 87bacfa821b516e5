/*
 * Prepares the framebuffer for a terminal's character cells. ReduceToCells maps the screen onto a
 * grid of 8 x 8 pixel cells, each split into blocks that take the colour DominantColour picks from
 * the block's share of the screen. AppendTexts writes text runs as cursor moves and TextSgr
 * colours over that grid. The grid's size follows the terminal's cells, not the screen.
 */
#include "platform/graph/backends/terminal/cell_picture.h"

#include <algorithm>
#include <array>

#include "platform/console/codepage437.h"
#include "platform/graph/font.h"

namespace graph {

namespace {

// Block size is CellPixels divided by the parts, so quarters are 4 x 4 and halves across are 8
// wide.
constexpr int CellPixels = 8;

// ANSI colour numbers of the first eight palette colours (the PC counts blue first, ANSI red).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The colour most pixels of the rectangle have, black not counted; black when all are black.
std::uint8_t DominantColour(const FrameBuffer& screen, int left, int top, int right, int bottom) {
  std::array<int, 16> counts{};
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = screen.pixels + static_cast<std::size_t>(y) * screen.width;
    for (int x = left; x < right; ++x) {
      // Masking keeps any pixel byte inside the 16 counters.
      ++counts[row[x] & 15];
    }
  }
  int best = 0;
  for (int colour = 1; colour < 16; ++colour) {
    // Strict greater-than means ties go to the lower colour number: counts[2] = 3 and counts[4] =
    // 3 give colour 2.
    if (counts[colour] > 0 && (best == 0 || counts[colour] > counts[best])) {
      best = colour;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

ColourGrid ReduceToCells(const FrameBuffer& screen, int columns, int rows, int partsAcross,
                         int partsDown) {
  ColourGrid grid;
  grid.width = columns * CellPixels;
  grid.height = rows * CellPixels;
  grid.colours.assign(static_cast<std::size_t>(grid.width) * grid.height, 0);
  const int blocksAcross = columns * partsAcross;
  const int blocksDown = rows * partsDown;
  const int blockWidth = CellPixels / partsAcross;
  const int blockHeight = CellPixels / partsDown;
  for (int by = 0; by < blocksDown; ++by) {
    // The block's share of the screen: at least one pixel, also when the terminal has more
    // blocks than the screen pixels.
    const int top = static_cast<int>(static_cast<long>(by) * screen.height / blocksDown);
    // Example: a screen 10 pixels high over 46 blocks gives block 0 the rows 0 to 1, not the empty
    // range 0 to 0.
    const int bottom =
        std::max(top + 1, static_cast<int>(static_cast<long>(by + 1) * screen.height / blocksDown));
    for (int bx = 0; bx < blocksAcross; ++bx) {
      const int left = static_cast<int>(static_cast<long>(bx) * screen.width / blocksAcross);
      const int right = std::max(
          left + 1, static_cast<int>(static_cast<long>(bx + 1) * screen.width / blocksAcross));
      const std::uint8_t colour = DominantColour(screen, left, top, std::min(right, screen.width),
                                                 std::min(bottom, screen.height));
      for (int y = by * blockHeight; y < (by + 1) * blockHeight; ++y) {
        std::fill_n(grid.colours.begin() + static_cast<long>(y) * grid.width +
                        static_cast<long>(bx) * blockWidth,
                    blockWidth, colour);
      }
    }
  }
  return grid;
}

std::string TextSgr(std::uint8_t colour) {
  const int base = colour >= 8 ? 90 : 30;
  // Colour 15 gives 90 + 7 = 97 and colour 1 gives 30 + 4 = 34, both over black background 40.
  return "\x1B[0;" + std::to_string(base + AnsiColour[colour & 7]) + ";40m";
}

void AppendTexts(std::string& out, const std::vector<TextRun>& texts, const FrameBuffer& screen,
                 int columns, int rows) {
  if (screen.width <= 0 || screen.height <= 0 || columns <= 0 || rows <= 0) {
    return;
  }
  for (const TextRun& text : texts) {
    const std::size_t first = text.cp437.find_first_not_of(' ');
    // Black texts and all-blank texts are dropped.
    if (text.colour == 0 || first == std::string::npos || !TextRunIntact(screen, text)) {
      continue;
    }
    const std::size_t last = text.cp437.find_last_not_of(' ');
    // The cell under the middle of the first glyph's row, at the first non-blank.
    const long x = text.x + static_cast<long>(first) * GlyphSize;
    const long middle = text.y + GlyphSize / 2;
    if (middle < 0 || middle >= screen.height || x >= screen.width) {
      continue;
    }
    // Example: y 8 gives middle 12, and 12 * 24 / 480 = row 0, written 1-based as row 1.
    const long row = middle * rows / screen.height;
    long column = x < 0 ? 0 : x * columns / screen.width;
    // Glyphs starting left of the screen are dropped, rounding up: x = -3 skips one glyph and
    // starts at column 0.
    std::size_t skip = x < 0 ? static_cast<std::size_t>((-x + GlyphSize - 1) / GlyphSize) : 0;
    if (first + skip > last) {
      continue;
    }
    out += "\x1B[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    out += TextSgr(text.colour);
    // Each glyph takes one cell; the loop stops at the picture's right edge.
    for (std::size_t i = first + skip; i <= last && column < columns; ++i, ++column) {
      const auto code = static_cast<unsigned char>(text.cp437[i]);
      console::AppendUtf8(out, code == 0 ? U' ' : console::Cp437ToUnicode(code));
    }
  }
  // Added even when every text was skipped.
  out += "\x1B[0m";
}

}  // namespace graph
