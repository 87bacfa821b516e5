/*
 * Exercises the scanner end to end through the in-memory Format helper. It covers keyword
 * conversion with bold and italic markup around words and comments, a source ending inside a
 * token, and keeping the last character and line ends. It also checks that copying without
 * polling, once no key can come, gives the same result as polling between tokens. Body cuts off
 * everything up to the header so that cases compare only the scanned text.
 */
#include "qex/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Without the final page feed the body ends exactly where the scanned text ends.
  options.finalPageFeed = false;
  options.convertKeywords = convert;
  const testing::Formatted result = Format(source, options);
  if (exitCode != nullptr) {
    *exitCode = result.exitCode;
  }
  // The header ends at the first CR LF LF LF; if it is not found the empty result makes the
  // comparison fail.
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
  // As the expected texts show, case does not matter on input, some words take a mixed spelling
  // without bold, and strings and comments are never converted. A word of 25 characters is cut
  // there, and the rest is scanned as a new word: 22 x's and "begin" keep "beg" in the first word
  // and convert "in" alone. A parenthesis followed by no asterisk opens no comment, and either
  // comment kind hides the other's opener.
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
  // Every case must also finish with exit code 0.
  for (const ScanCase& c : cases) {
    int exitCode = -1;
    EXPECT_EQ(Body(c.source, true, &exitCode), c.expected) << c.source;
    EXPECT_EQ(exitCode, 0) << c.source;
  }
}

TEST(QexScanner, WithoutConversionEveryByteGoesThroughUnmarked) {
  const std::string source = "program x; { begin } (* end *) writeln('end')\r\n";
  // With conversion off, comments and keywords get no markup and the output equals the source byte
  // for byte.
  EXPECT_EQ(Body(source, false), source);
}

TEST(QexScanner, SourceEndingInsideATokenGivesTheWarning) {
  // Each source ends inside a word, comment or string. The unfinished final word is dropped, and
  // an open comment leaves its italic markup switched on with no closing sequence.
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
    // The single warning is preceded by an empty line.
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
  // With an empty source only the ten start bytes are written, with no header, and the run still
  // ends with exit code 1.
  EXPECT_EQ(result.bytes, std::string("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10));
  // Default options are used here; the bytes after Ctrl-Z are never read, so nothing is scanned.
  EXPECT_EQ(Format("\x1A rest").exitCode, 1);  // Ctrl-Z ends the source at once
}

// The last character when it is not a line end, and a final empty line, are written too.
TEST(QexScanner, LastCharacterOfTheSourceIsKept) {
  // A missing final line end is added and a lone LF or CR becomes CR LF. Ctrl-Z ends the source
  // with everything after it dropped, and an empty last line is kept.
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

// Sources for comparing the two ways of copying: short ones with every kind of token and
// ending, and a long one whose tokens meet the read-ahead buffer's end in many places.
std::vector<std::string> CopyingSources() {
  std::vector<std::string> sources = {
      "program p; begin WriteLn('it''s'); halt end.\r\n",
      "x := 1end + _end * 1e5 - bar3d(x1) ^ y;\n\tif a then b\n",
      "{ begin } (* end *) (*) x *) (**) (***) y (****)) { ( * ' } z\r\n",
      std::string(24, 'a') + " " + std::string(25, 'b') + "end " + std::string(63, 'c') + " " +
          std::string(64, 'd') + "begin " + std::string(70, '1') + "end\r\n",
      "a\x01\x02\x03\x04\x05\x06\x07\x08\t\x0B\x0C\r\x0E\x15\x1F\x7F\x80\xE4\xFE\xFF^^|~ end\n",
      "x := 1;\r\n\x1A garbage",
      "x { abc",
      "x (* abc *",
      "x 'abc",
      "x begin",
      "x (",
      "(",
      "end.",
      std::string(200, 'x') + " begin " + std::string(150, ' ') + "{" + std::string(90, '*') +
          "}\r\n",
  };
  const std::string pieces[] = {
      "begin ",
      "END",
      "writeln(x)",
      "  ",
      "\r\n",
      "\n",
      "\t",
      "{ a (* b }",
      "(* c { d *)",
      "'s''t'",
      "GetMaxX",
      "x1_y2",
      "1e5",
      "^",
      "(",
      "*",
      ")",
      "(*",
      "*)",
      "procedure",
      "longint",
      ";",
      "\xE4\xF6",
      "abcdefghijklmnopqrstuvwxyz",
      "{ long comment with begin and end and 'quotes' and (parens) }\r\n",
  };
  // The long text is built from random pieces until it passes 70000 bytes, so tokens straddle the
  // read-ahead buffer's end at many offsets.
  std::string text;
  // The fixed seed makes the pseudo-random text the same on every run.
  std::uint32_t state = 11;
  while (text.size() < 70000) {
    // The linear congruential step wraps modulo 2^32 in the unsigned type; the bits from 16 upward
    // pick the piece.
    state = state * 1103515245u + 12345u;
    text += pieces[(state >> 16) % std::size(pieces)];
  }
  sources.push_back(text + "\r\n");
  // The copy ending in an open comment makes both runs give the unexpected-end warning.
  sources.push_back(text + "{ unfinished");
  return sources;
}

// Once no key can come, the source is copied without polling, in larger steps: the bytes,
// messages and exit code are those of copying that polls between tokens, for every kind,
// with and without conversion, with the source read in pieces of any size.
TEST(QexScanner, CopyingAfterTheEndOfInputGivesTheSameResult) {
  const TargetKind kinds[] = {TargetKind::Console, TargetKind::Printer, TargetKind::NecP6,
                              TargetKind::Plain, TargetKind::Norton};
  for (const std::string& source : CopyingSources()) {
    for (const TargetKind kind : kinds) {
      for (const bool convert : {true, false}) {
        for (const std::size_t chunk : {SourceBuffer::Size, std::size_t{1000}, std::size_t{63}}) {
          FormatOptions options;
          options.kind = kind;
          options.convertKeywords = convert;
          // Only the console kind with 63-byte reads uses an immediate target; every other
          // combination buffers.
          options.immediate = kind == TargetKind::Console && chunk == 63;
          options.sourceChunk = chunk;
          const testing::Formatted polled = Format(source, options);
          // With inputEnds set and no keys scripted, the host reports that keys have ended at
          // once, so the second run takes the non-polling copy path.
          options.inputEnds = true;
          const testing::Formatted copied = Format(source, options);
          const std::string what = "kind " + std::to_string(static_cast<int>(kind)) +
                                   (convert ? "" : " -C") + " chunk " + std::to_string(chunk) +
                                   " source " + source.substr(0, 40);
          EXPECT_EQ(copied.bytes, polled.bytes) << what;
          EXPECT_EQ(copied.messages, polled.messages) << what;
          EXPECT_EQ(copied.exitCode, polled.exitCode) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qex
