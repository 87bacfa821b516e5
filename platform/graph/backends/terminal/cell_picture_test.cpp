#include "platform/graph/backends/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "platform/graph/raster.h"

namespace graph {
namespace {

struct Screen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480, 0);
  FrameBuffer buffer{pixels.data(), 640, 480};
};

// The colours of the reduced grid's blocks along one row of pixels.
int ColouredBlocks(const ColourGrid& grid, int y, std::uint8_t colour) {
  int count = 0;
  for (int x = 0; x < grid.width; ++x) {
    count += grid.colours[static_cast<std::size_t>(y) * grid.width + x] == colour ? 1 : 0;
  }
  return count;
}

TEST(CellPicture, OnePixelLinesColourTheirBlocksFully) {
  Screen screen;
  DrawLine(screen.buffer, 0, 101, 639, 101, 14);  // a thin horizontal line
  DrawLine(screen.buffer, 333, 0, 333, 479, 12);  // a thin vertical one
  DrawLine(screen.buffer, 0, 479, 639, 0, 10);    // a diagonal
  // 80 x 24 and 200 x 60 terminals, in quarters and (the 16-colour console) in halves.
  for (const auto& [columns, rows, across] : {std::tuple{61, 23, 2}, {157, 59, 2}, {61, 23, 1}}) {
    SCOPED_TRACE(testing::Message() << columns << "x" << rows << " across " << across);
    const ColourGrid grid = ReduceToCells(screen.buffer, columns, rows, across, 2);
    ASSERT_EQ(grid.width, columns * 8);
    ASSERT_EQ(grid.height, rows * 8);
    // The horizontal line's row of blocks is yellow all along (but where the others cross).
    int longest = 0;
    for (int y = 0; y < grid.height; ++y) {
      longest = std::max(longest, ColouredBlocks(grid, y, 14));
    }
    EXPECT_GE(longest, grid.width - 3 * 8);
    // The vertical line and the diagonal colour a block in every row of blocks (but where
    // they cross, at y 229, and the one with more pixels there wins).
    for (int y = 0; y < grid.height; y += 4) {
      EXPECT_GT(ColouredBlocks(grid, y, 10), 0) << y;
      if (std::abs(y * 480 / grid.height - 229) > 24 &&
          std::abs(y * 480 / grid.height - 101) > 24) {
        EXPECT_GT(ColouredBlocks(grid, y, 12), 0) << y;
      }
    }
  }
}

TEST(CellPicture, TextsAtTheirCellsInTheirColours) {
  Screen screen;
  const std::vector<TextRun> texts = {
      {8, 8, 15, "Hallo"},            // row 0 of 24 cells (its middle at y 12), column 1 of 80
      {320, 472, 14, "  F1 Hilfe "},  // the last row, from its first non-blank
      {0, 240, 10, "verdeckt"},       // drawn over below
      {600, 100, 11, "abgeschnitten"},
      {0, 300, 0, "schwarz"},
  };
  for (const TextRun& text : texts) {
    DrawText(screen.buffer, text.x, text.y, text.cp437, text.colour);
  }
  DrawLine(screen.buffer, 0, 242, 639, 242, 4);
  std::string out;
  AppendTexts(out, texts, screen.buffer, 80, 24);
  EXPECT_EQ(out, "\x1B[1;2H" + TextSgr(15) + "Hallo" + "\x1B[24;43H" + TextSgr(14) + "F1 Hilfe" +
                     "\x1B[6;76H" + TextSgr(11) + "abges" /* cut at column 80 */ + "\x1B[0m");
  EXPECT_EQ(TextSgr(15), "\x1B[0;97;40m");
  EXPECT_EQ(TextSgr(1), "\x1B[0;34;40m");
}

}  // namespace
}  // namespace graph
