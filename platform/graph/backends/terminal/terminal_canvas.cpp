// A terminal may report any size: tens of thousands of cells, or fewer pixels than cells. The
// picture never needs more detail than the screen it shows, so its memory stays bounded by
// the screen's own pixels however large the terminal, and a cell size that cannot be right
// is not used at all.
#include "platform/graph/backends/terminal/terminal_canvas.h"

#include <algorithm>

namespace graph {

namespace {

// Cell sizes in pixels that a real terminal font can have; outside them the report is wrong
// (fewer pixels than cells gives 0) and the picture is drawn in symbols with a guessed cell.
constexpr int MinCellPixels = 2;
constexpr int MaxCellPixels = 512;

// A pixel picture gets at most this many terminal pixels for one pixel of the screen.
constexpr int MaxPixelScale = 2;

// Block symbols show at most 2 x 2 picture elements in one cell.
constexpr int SymbolDetail = 2;

}  // namespace

TerminalCanvas FitTerminalCanvas(int columns, int rows, int pixelWidth, int pixelHeight,
                                 int frameWidth, int frameHeight, bool pixelPictures) {
  TerminalCanvas canvas;
  canvas.columns = std::max(1, columns);
  canvas.rows = std::max(1, rows - 1);
  if (columns > 0 && rows > 0 && pixelWidth > 0 && pixelHeight > 0) {
    const int cellWidth = pixelWidth / columns;
    const int cellHeight = pixelHeight / rows;
    if (cellWidth >= MinCellPixels && cellHeight >= MinCellPixels && cellWidth <= MaxCellPixels &&
        cellHeight <= MaxCellPixels) {
      canvas.cellWidth = cellWidth;
      canvas.cellHeight = cellHeight;
      canvas.pixels = pixelPictures;
    }
  }
  const int width = std::max(1, frameWidth);
  const int height = std::max(1, frameHeight);
  if (canvas.pixels) {
    canvas.columns =
        std::min(canvas.columns, std::max(1, MaxPixelScale * width / canvas.cellWidth));
    canvas.rows = std::min(canvas.rows, std::max(1, MaxPixelScale * height / canvas.cellHeight));
  } else {
    canvas.columns = std::min(canvas.columns, std::max(1, width / SymbolDetail));
    canvas.rows = std::min(canvas.rows, std::max(1, height / SymbolDetail));
  }
  return canvas;
}

}  // namespace graph
