#include "qex/scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "qex/test_fakes.h"

namespace qex {
namespace {

using testing::Format;
using testing::FormatOptions;

// The markup of the NEC P6 kind makes both token kinds visible.
const std::string BoldOn =
    "\x1B"
    "E";
const std::string BoldOff =
    "\x1B"
    "F";
const std::string ItalicOn =
    "\x1B"
    "4";
const std::string ItalicOff =
    "\x1B"
    "5";

std::string Bold(const std::string& word) {
  return BoldOn + word + BoldOff;
}

std::string Italic(const std::string& text) {
  return ItalicOn + text + ItalicOff;
}

// The text of a NEC P6 page after its start bytes and header.
std::string Body(const std::string& source, bool convert = true, int* exitCode = nullptr) {
  FormatOptions options;
  options.kind = TargetKind::NecP6;
  options.finalPageFeed = false;
  options.convertKeywords = convert;
  const testing::Formatted result = Format(source, options);
  if (exitCode != nullptr) {
    *exitCode = result.exitCode;
  }
  const std::size_t headerEnd = result.bytes.find("\r\n\n\n");
  return headerEnd == std::string::npos ? "" : result.bytes.substr(headerEnd + 4);
}

struct ScanCase {
  std::string source;
  std::string expected;
};

TEST(QexScanner, ConvertsWordsAndMarksTokens) {
  const std::string x22(22, 'x');
  const std::string a25(25, 'a');
  const ScanCase cases[] = {
      {"begin Begin BEGIN\r\n", Bold("BEGIN") + " " + Bold("BEGIN") + " " + Bold("BEGIN") + "\r\n"},
      {"writeln WRITELN halt longint bar3d\r\n",
       "WriteLn WriteLn HALT " + Bold("LongInt") + " Bar3D\r\n"},
      {"end.\r\n", Bold("END") + ".\r\n"},
      {"beginning counter x1\r\n", "beginning counter x1\r\n"},
      {"_end 1end 1e5\r\n", std::string("_").append(Bold("END")) + " 1" + Bold("END") + " 1e5\r\n"},
      {a25 + " x\r\n", a25 + " x\r\n"},
      {a25 + "end;\r\n", a25 + Bold("END") + ";\r\n"},
      {x22 + "begin\r\n", x22 + "beg" + Bold("IN") + "\r\n"},
      {a25 + "_1x\r\n", a25 + "_1x\r\n"},
      {"{ begin } (* end *) 'end'\r\n",
       Italic("{ begin }") + " " + Italic("(* end *)") + " 'end'\r\n"},
      {"(begin (x ( y\r\n", std::string("(").append(Bold("BEGIN")) + " (x ( y\r\n"},
      {"{ (* } x (* { *) y\r\n", Italic("{ (* }") + " x " + Italic("(* { *)") + " y\r\n"},
      {"(*) end *) (**) (***) z\r\n",
       Italic("(*) end *)") + " " + Italic("(**)") + " " + Italic("(***)") + " z\r\n"},
      {"'it''s' end;\r\n", "'it''s' " + Bold("END") + ";\r\n"},
      {"{a\r\nb}\r\n", Italic("{a\r\nb}") + "\r\n"},
  };
  for (const ScanCase& c : cases) {
    int exitCode = -1;
    EXPECT_EQ(Body(c.source, true, &exitCode), c.expected) << c.source;
    EXPECT_EQ(exitCode, 0) << c.source;
  }
}

TEST(QexScanner, WithoutConversionEveryByteGoesThroughUnmarked) {
  const std::string source = "program x; { begin } (* end *) writeln('end')\r\n";
  EXPECT_EQ(Body(source, false), source);
}

TEST(QexScanner, SourceEndingInsideATokenGivesTheWarning) {
  const ScanCase cases[] = {
      {"x := 1; end", "x := 1; \r\n"},          // the word at the end is not written
      {"{ open\r\n", ItalicOn + "{ open\r\n"},  // markup stays open
      {"(* open *\r\n", ItalicOn + "(* open *\r\n"},
      {"'abc", "'abc\r\n"},
      {"x {c}", "x " + ItalicOn + "{c}\r\n"},  // reading past the closing brace
  };
  for (const ScanCase& c : cases) {
    FormatOptions options;
    options.kind = TargetKind::NecP6;
    options.finalPageFeed = false;
    const testing::Formatted result = Format(c.source, options);
    EXPECT_EQ(result.exitCode, 1) << c.source;
    EXPECT_EQ(result.messages, "\n" + std::string(UnexpectedEndMessage) + "\n") << c.source;
    const std::size_t headerEnd = result.bytes.find("\r\n\n\n");
    ASSERT_NE(headerEnd, std::string::npos) << c.source;
    EXPECT_EQ(result.bytes.substr(headerEnd + 4), c.expected) << c.source;
  }
}

TEST(QexScanner, EmptySourceWarnsAfterTheStartBytes) {
  FormatOptions options;
  options.kind = TargetKind::NecP6;
  const testing::Formatted result = Format("", options);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.bytes, std::string("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10));
  EXPECT_EQ(Format("\x1A rest").exitCode, 1);  // Ctrl-Z ends the source at once
}

// The last character when it is not a line end, and a final empty line, are written too.
TEST(QexScanner, LastCharacterOfTheSourceIsKept) {
  const ScanCase cases[] = {
      {"end.", Bold("END") + ".\r\n"},
      {"x;y", "x;y\r\n"},
      {"a (", "a (\r\n"},
      {"x;\r\n", "x;\r\n"},
      {"x;\n", "x;\r\n"},
      {"x;\r\n\x1A", "x;\r\n"},
      {"x;\r\n\x1A"
       "garbage\r\n",
       "x;\r\n"},
      {"x;\r\n\r\n", "x;\r\n\r\n"},
      {"x;\r", "x;\r\n"},
  };
  for (const ScanCase& c : cases) {
    int exitCode = -1;
    EXPECT_EQ(Body(c.source, true, &exitCode), c.expected) << c.source;
    EXPECT_EQ(exitCode, 0) << c.source;
  }
}

}  // namespace
}  // namespace qex
