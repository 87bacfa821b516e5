// Texts drawn with OutTextXY, kept with their place and colour for a backend that shows them
// as text of its own (the terminal picture, whose cells are too coarse for the 8 x 8 font).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph_backend.h"

namespace graph {

// One OutTextXY: the top left corner of its first glyph, its colour and its characters.
struct TextRun {
  int x = 0;
  int y = 0;
  std::uint8_t colour = 0;
  std::string cp437;
};

// The texts drawn since the screen was last cleared, oldest first; recorded only while the
// display asks for them (Display::WantsTextRuns), empty otherwise.
struct TextRuns {
  bool recording = false;
  std::vector<TextRun> runs;
};

// Records a text unless recording is off; past Limit runs, those no longer on the screen are
// forgotten, and then the oldest.
void RecordTextRun(TextRuns& texts, const FrameBuffer& buffer, TextRun run);

// True when every pixel of the text's glyphs on the screen still has the text's colour: the
// text has not been drawn over (nor erased by drawing it again in the background colour).
bool TextRunIntact(const FrameBuffer& buffer, const TextRun& run);

// The texts shown now, as a backend reads them while drawing.
const std::vector<TextRun>& DrawnTexts();

}  // namespace graph
