#include "platform/graph/backends/terminal/terminal_canvas.h"

#include <gtest/gtest.h>

namespace graph {
namespace {

TEST(TerminalCanvas, ReportedCellSizesAreUsedOnlyWhenPlausible) {
  struct Case {
    int columns, rows, pixelWidth, pixelHeight;
    bool pixels;
    int cellWidth, cellHeight;
  };
  const Case cases[] = {
      {80, 25, 800, 500, true, 10, 20},      // a usual terminal
      {80, 25, 0, 0, false, 10, 20},         // no pixel size told: symbols, a guessed cell
      {100, 30, 50, 20, false, 10, 20},      // fewer pixels than cells: the cell would be 0
      {80, 25, 1, 600, false, 10, 20},       //
      {10, 5, 65535, 65535, false, 10, 20},  // cells thousands of pixels large
      {0, 0, 800, 500, false, 10, 20},       // no cells at all
  };
  for (const Case& c : cases) {
    TerminalCanvas canvas =
        FitTerminalCanvas(c.columns, c.rows, c.pixelWidth, c.pixelHeight, 640, 480, true);
    EXPECT_EQ(canvas.pixels, c.pixels) << c.columns << "x" << c.rows;
    EXPECT_EQ(canvas.cellWidth, c.cellWidth) << c.columns << "x" << c.rows;
    EXPECT_EQ(canvas.cellHeight, c.cellHeight) << c.columns << "x" << c.rows;
    EXPECT_GE(canvas.columns, 1);
    EXPECT_GE(canvas.rows, 1);
  }
}

// However many cells or pixels a terminal has, the canvas has no more than a few times the
// screen's own pixels; a small terminal keeps its whole size (less the cursor's row).
TEST(TerminalCanvas, BoundedByTheScreensPixels) {
  struct Case {
    int columns, rows, pixelWidth, pixelHeight;
  };
  const Case cases[] = {
      {1000, 300, 0, 0},          {3000, 1000, 0, 0},         {10000, 3000, 0, 0},
      {65535, 65535, 0, 0},       {6000, 2000, 60000, 40000}, {65535, 30000, 65535, 65535},
      {3000, 1000, 65535, 65535},
  };
  for (const Case& c : cases) {
    TerminalCanvas canvas =
        FitTerminalCanvas(c.columns, c.rows, c.pixelWidth, c.pixelHeight, 640, 350, true);
    const long long detail = canvas.pixels ? 1LL * canvas.cellWidth * canvas.cellHeight : 4LL;
    EXPECT_LE(1LL * canvas.columns * canvas.rows * detail, 4LL * 640 * 350) << c.columns;
  }
  TerminalCanvas small = FitTerminalCanvas(100, 40, 0, 0, 640, 480, true);
  EXPECT_EQ(small.columns, 100);
  EXPECT_EQ(small.rows, 39);
  TerminalCanvas sharp = FitTerminalCanvas(160, 50, 1600, 1000, 640, 480, true);
  EXPECT_EQ(sharp.columns, 128);  // at most two terminal pixels for one of the screen
  EXPECT_EQ(sharp.rows, 48);
  // A terminal that takes no pixel pictures gets symbols, in cells of the reported size.
  TerminalCanvas symbols = FitTerminalCanvas(100, 40, 1600, 1280, 640, 350, false);
  EXPECT_FALSE(symbols.pixels);
  EXPECT_EQ(symbols.columns, 100);
  EXPECT_EQ(symbols.rows, 39);
  EXPECT_EQ(symbols.cellWidth, 16);
  EXPECT_EQ(symbols.cellHeight, 32);
}

}  // namespace
}  // namespace graph
