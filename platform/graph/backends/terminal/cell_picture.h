// The screen prepared for a terminal's character cells: reduced so that thin strokes keep
// their colour, and the texts drawn on it as terminal text at their cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph_backend.h"
#include "platform/graph/text_runs.h"

namespace graph {

// Colour numbers (0..15), width a row.
struct ColourGrid {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;
};

// The screen as columns x rows cells of 8 x 8 pixels each (the size the symbol choice works
// on), every cell split into partsAcross x partsDown blocks of one colour: the colour most
// of the non-black pixels of the block's share of the screen have (black when there are
// none), so a one-pixel line colours its blocks fully instead of fading into the black
// around it.
ColourGrid ReduceToCells(const FrameBuffer& screen, int columns, int rows, int partsAcross,
                         int partsDown);

// The SGR sequence for a text colour over the picture's black: the 16 standard colours
// (white as bright white, since the picture's black is black on any theme).
std::string TextSgr(std::uint8_t colour);

// Appends, for each text still intact on the screen, the cursor move to its cell and the text
// in its colour, for a picture of columns x rows cells covering the whole screen; texts are
// cut at the picture's right edge, black texts and blanks at the ends left out. Ends with the
// colours reset.
void AppendTexts(std::string& out, const std::vector<TextRun>& texts, const FrameBuffer& screen,
                 int columns, int rows);

}  // namespace graph
