// The size of the picture drawn in a terminal, from what the terminal reports of itself.
#pragma once

namespace graph {

// How much of the terminal the picture may take, and how.
struct TerminalCanvas {
  int columns = 80;     // the most character cells across
  int rows = 24;        // the most cells down (one row stays free for the cursor)
  int cellWidth = 10;   // one cell in pixels: as the terminal reports it, or a usual guess
  int cellHeight = 20;  //
  bool pixels = false;  // a sixel or kitty picture: the terminal takes them and its cell size
                        // is known, so the picture fits the screen
};

// The canvas for a terminal of columns x rows cells that reports pixelWidth x pixelHeight
// pixels (0 when it does not tell), showing a screen of frameWidth x frameHeight pixels;
// pixelPictures: the terminal takes sixel or kitty pictures.
TerminalCanvas FitTerminalCanvas(int columns, int rows, int pixelWidth, int pixelHeight,
                                 int frameWidth, int frameHeight, bool pixelPictures);

}  // namespace graph
