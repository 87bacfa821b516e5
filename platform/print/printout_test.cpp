#include "platform/print/printout.h"

#include <gtest/gtest.h>

#include <string>

namespace print {
namespace {

using namespace std::string_literals;

// A run as "line/column[b][i]:text", columns counted in pica characters from 0 (or units
// when not a whole number of them).
std::string Describe(const PrintRun& run) {
  std::string out =
      std::to_string(run.line) + "/" +
      (run.x % PicaPitch == 0 ? std::to_string(run.x / PicaPitch) : std::to_string(run.x) + "u");
  if (run.pitch != PicaPitch) {
    out += "e";
  }
  out += run.bold ? "b" : "";
  out += run.italic ? "i" : "";
  return out + ":" + run.text;
}

std::string Pages(std::string_view bytes) {
  const Printout printout = LayOutPrintout(bytes);
  std::string out;
  for (const PrintPage& page : printout.pages) {
    out += "[";
    for (const PrintRun& run : page.runs) {
      out += Describe(run) + ";";
    }
    out += "]";
  }
  return out;
}

TEST(Printout, MovesAndFacesAsThePrinter) {
  struct Case {
    std::string bytes;
    std::string pages;
  };
  const Case cases[] = {
      {"", ""},
      {"ab\r\ncd", "[0/0:ab;1/0:cd;]"},
      {"ab\ncd", "[0/0:ab;1/2:cd;]"},      // LF alone keeps the column
      {"\r\n\r\n  x", "[2/0:  x;]"},       // blanks are printed characters
      {"a\r\fb\r\f", "[0/0:a;][0/0:b;]"},  // one page per form feed
      {"\f\fa", "[][][0/0:a;]"},           // feeds on fresh pages eject them
      {"a\x1B"
       "Eb\x1B"
       "Fc",
       "[0/0:a;0/1b:b;0/2:c;]"},
      {"\x1B"
       "4{x}\x1B"
       "5",
       "[0/0i:{x};]"},
      {"\x1B"
       "E\x1B"
       "4x",
       "[0/0bi:x;]"},
      {"a\tb", "[0/0:a;0/8:b;]"},
      {"ab\bc", "[0/0:ab;0/1:c;]"},
      // Codes of the kind NecP6: reset, USA characters, elite, a left margin of 12.
      {"\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C"
       "ab\r\nc"s,
       "[0/10e:ab;1/10e:c;]"},
      // Unknown codes vanish with their parameters; other control bytes print nothing.
      {"\x1B!\x7F"
       "a\x1BW\x01"
       "b\x07\x0E\x7F"
       "c",
       "[0/0:abc;]"},
      {"\x1BK\x03\x00xyzA"s, "[0/0:A;]"},  // a bit image's columns
      {"\x1Bx", ""},                       // cut short at the job's end
      // Code page 437 letters and the glyphs of bytes 03-06 and 15.
      {"\x84\x94\x81\xE1\x03\x15", "[0/0:\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x99\xA5\xC2\xA7;]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pages(c.bytes), c.pages) << c.bytes;
  }
}

TEST(Printout, FullLinesWrapAndFullFormsStartAPage) {
  const std::string line(81, 'x');
  EXPECT_EQ(Pages(line), "[0/0:" + std::string(80, 'x') + ";1/0:x;]");
  std::string form;
  for (int i = 0; i < FormLines + 1; ++i) {
    form += "y\r\n";
  }
  const Printout printout = LayOutPrintout(form);
  ASSERT_EQ(printout.pages.size(), 2u);
  EXPECT_EQ(printout.pages[0].runs.size(), static_cast<std::size_t>(FormLines));
  EXPECT_EQ(printout.pages[1].runs.at(0).line, 0);
  EXPECT_EQ(printout.deepestLine, FormLines - 1);
  EXPECT_EQ(printout.widestUnits, PicaPitch);
}

}  // namespace
}  // namespace print
