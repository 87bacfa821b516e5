// A dot-matrix printer in memory: the bytes sent to it (text, CR, LF, FF, escape codes) laid
// out as the pages it would have printed, each a list of text runs at their positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace print {

// Horizontal positions are counted in 1/120 inch, the printer's own unit.
constexpr int UnitsPerInch = 120;
// Width of a character at 10 characters per inch (pica) and at 12 (elite), in units.
constexpr int PicaPitch = 12;
constexpr int ElitePitch = 10;
// The printer's line: 8 inches, 80 characters at pica; text beyond it wraps to a new line.
constexpr int LineUnits = 8 * UnitsPerInch;
// Lines per inch and lines per form (12-inch continuous paper): a line feed past the form's
// last line starts the next page, as does a form feed.
constexpr int LinesPerInch = 6;
constexpr int FormLines = 72;

// Characters printed side by side on one line in one face.
struct PrintRun {
  int line = 0;       // line of the page, from 0 (top of form)
  int x = 0;          // left edge of the first character, in units from the paper's edge
  int pitch = 0;      // width of each character, in units
  bool bold = false;  // emphasized
  bool italic = false;
  std::string text;  // UTF-8, one code point per character cell
};

// One sheet of the printout.
struct PrintPage {
  std::vector<PrintRun> runs;
};

// Everything printed by one job; a job with no bytes that print has no page.
struct Printout {
  std::vector<PrintPage> pages;
  int deepestLine = 0;  // the lowest line holding text on any page, from 0 (-1 for none)
  int widestUnits = 0;  // the rightmost edge of any character, in units
};

// Lays the bytes out as the printer prints them: code page 437 glyphs at 10 or 12 characters
// per inch, six lines per inch; CR back to the left margin, LF one line down, FF to the top of
// the next page, TAB to the next multiple of 8 characters, BS one back; ESC E/F bold on/off,
// ESC 4/5 italic on/off, ESC M elite, ESC P pica, ESC l n left margin of n characters,
// ESC @ reset. Other escape codes and control bytes are dropped with their parameters.
Printout LayOutPrintout(std::string_view bytes);

}  // namespace print
