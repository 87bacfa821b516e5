#include "qex/page_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "qex/test_fakes.h"

namespace qex {
namespace {

using testing::Format;
using testing::FormatOptions;
using testing::Formatted;

const std::string Header1 = "\r\n\n" + std::string(8, ' ') + "24.02.89  14:05:09  Seite  1" +
                            std::string(36, ' ') + "Test.PAS\r\n\n\n";
const std::string NecStart("\x1B\x00\x1BR\x00\x1BM\x1Bl\x0C", 10);
const std::string Prompt = std::string(60, ' ') + "(Leer-) Taste ...";

Formatted FormatAs(TargetKind kind, const std::string& source, bool finalPageFeed = true) {
  FormatOptions options;
  options.kind = kind;
  options.finalPageFeed = finalPageFeed;
  return Format(source, options);
}

std::string Lines(int count, const std::string& text) {
  std::string result;
  for (int i = 0; i < count; ++i) {
    result += text + "\r\n";
  }
  return result;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Bytes of a literal, zero bytes included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

struct LayoutCase {
  TargetKind kind;
  std::string source;
  std::string expected;
};

TEST(QexPageWriter, TabsWrapsAndByteFilter) {
  const std::string x100(100, 'x');
  const std::string m8(8, ' ');
  const LayoutCase cases[] = {
      {TargetKind::Plain, "\tX\r\nabcd\tX\r\nabcdefg\tX\r\nabcdefgh\tX\r\n",
       "        X\r\nabcd    X\r\nabcdefg X\r\nabcdefgh        X\r\n"},
      {TargetKind::Printer, "\tX\r\nabcd\tX\r\n",
       Header1 + m8 + "        X\r\n" + m8 + "abcd    X\r\n\r\x0C"},
      {TargetKind::Printer, x100 + "\r\n",
       Header1 + m8 + std::string(72, 'x') + "\r\n" + m8 + std::string(28, 'x') + "\r\n\r\x0C"},
      {TargetKind::Plain, x100 + "\r\n", x100 + "\r\n"},
      {TargetKind::Plain,
       Bytes("a\rb\x0C\x00\x01\x02\x07\x08\x0B\x1B\x1F\x7F\xFF c\x03\x04\x05\x06\x15\x80\xFE\r\n"),
       "ab c\x03\x04\x05\x06\x15\x80\xFE\r\n"},
      {TargetKind::Plain, "a\r\r\n\r\nb\n", "a\r\n\r\nb\r\n"},
      {TargetKind::Printer, "\r\nx\r\n", Header1 + "\r\n" + m8 + "x\r\n\r\x0C"},
      {TargetKind::Printer, "{" + x100 + "}\r\n",
       Header1 + m8 + "{" + std::string(71, 'x') + "\r\n" + m8 + std::string(29, 'x') +
           "}\r\n\r\x0C"},
      {TargetKind::Norton, "{a^b\t} 'c^'\r\n",
       "!SHORT Test.PAS ...1\r\n^BTest.PAS^N\r\n\r\n {a^^b    } 'c^^'\r\n"},
  };
  for (const LayoutCase& c : cases) {
    const Formatted result = FormatAs(c.kind, c.source);
    EXPECT_EQ(result.bytes, c.expected) << c.source;
    EXPECT_EQ(result.exitCode, 0);
  }
}

// Text is copied in stretches where it can be: the bytes must not depend on how the source
// arrives or whether the target takes each byte singly.
TEST(QexPageWriter, OutputDoesNotDependOnReadOrWriteSizes) {
  std::string source;
  for (int i = 0; i < 40; ++i) {
    source += "program p; { comment " + std::string(static_cast<std::size_t>(i * 3), 'c') +
              " } x := 'str^ing'; (* (x *) " + std::string(static_cast<std::size_t>(i), 'w') +
              "end\tbegin writeln(a^)\r\n";
  }
  for (TargetKind kind : {TargetKind::Plain, TargetKind::Printer, TargetKind::NecP6,
                          TargetKind::Norton, TargetKind::Console}) {
    FormatOptions options;
    options.kind = kind;
    options.sourceChunk = 1;
    const std::string expected = Format(source, options).bytes;
    for (std::size_t chunk : {2u, 7u, 64u, 100000u}) {
      // The fake logs console attributes as they are set, so the screen kind is compared
      // on an unbuffered target only (the console target is one).
      for (bool immediate : {true, kind == TargetKind::Console}) {
        options.sourceChunk = chunk;
        options.immediate = immediate;
        EXPECT_EQ(Format(source, options).bytes, expected)
            << static_cast<int>(kind) << " " << chunk << " " << immediate;
      }
    }
  }
}

TEST(QexPageWriter, NortonMarginCaretsAndEntryLines) {
  const std::string start = "!SHORT Test.PAS ...1\r\n^BTest.PAS^N\r\n\r\n";
  EXPECT_EQ(FormatAs(TargetKind::Norton, "\tX begin writeln a^b\r\n").bytes,
            start + "         X ^BBEGIN^N WriteLn a^^b\r\n");
  // 76 text columns after the one margin blank; the doubled caret counts one column.
  EXPECT_EQ(FormatAs(TargetKind::Norton, std::string(75, 'x') + "^y\r\n").bytes,
            start + " " + std::string(75, 'x') + "^^\r\n y\r\n");

  // A new entry after the first line end past 11500 bytes, numbered on.
  const std::string line = " " + std::string(70, 'y') + "\r\n";
  const std::string out = FormatAs(TargetKind::Norton, Lines(400, std::string(70, 'y'))).bytes;
  const std::size_t second = out.find("!SHORT Test.PAS ...2\r\n");
  const std::size_t third = out.find("!SHORT Test.PAS ...3\r\n");
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_GT(second, 11500u);
  EXPECT_LE(second - line.size(), 11500u);
  const std::size_t afterSecond = second + 22;
  EXPECT_GT(third - afterSecond, 11500u);
  EXPECT_LE(third - afterSecond - line.size(), 11500u);
  EXPECT_EQ(Count(out, "!SHORT"), 3u);
}

TEST(QexPageWriter, PrinterPagesHeadersAndFinalFeed) {
  // 60 text lines per page on the standard printer, 63 on the NEC P6.
  const Formatted two = FormatAs(TargetKind::Printer, Lines(61, "L"));
  const std::string page2 = "\r\n\n" + std::string(8, ' ') + "24.02.89  14:05:09  Seite  2";
  EXPECT_EQ(two.bytes, Header1 + Lines(60, "        L") + "\r\x0C" + page2 + std::string(36, ' ') +
                           "Test.PAS\r\n\n\n" + "        L\r\n\r\x0C");
  EXPECT_EQ(FormatAs(TargetKind::Printer, Lines(61, "L"), false).bytes,
            two.bytes.substr(0, two.bytes.size() - 2));
  // An empty last page gets no extra feed.
  EXPECT_EQ(Count(FormatAs(TargetKind::Printer, Lines(60, "L")).bytes, "\x0C"), 1u);
  const std::string nec = FormatAs(TargetKind::NecP6, Lines(64, "L")).bytes;
  EXPECT_EQ(nec.find(NecStart), 0u);
  EXPECT_EQ(Count(nec, "\x0C"), 1u + 2u);  // the start bytes hold one 0C
  EXPECT_EQ(Count(nec.substr(0, nec.find("\r\x0C")), "L\r\n"), 63u);
}

TEST(QexPageWriter, MarkupPausesAroundThePageHeader) {
  const std::string source = "{" + Lines(70, "c") + "} begin\r\n";
  const std::string out = FormatAs(TargetKind::NecP6, source).bytes;
  const std::string header2 = "\r\n\n24.02.89  14:05:09  Seite  2";
  EXPECT_NE(out.find("c\r\n\r\x0C\x1B"
                     "5" +
                     header2),
            std::string::npos);
  EXPECT_NE(out.find("Test.PAS\r\n\n\n\x1B"
                     "4c\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("}\x1B"
                     "5 \x1B"
                     "EBEGIN\x1B"
                     "F\r\n"),
            std::string::npos);
}

TEST(QexPageWriter, HeaderNameFitsTheLine) {
  EXPECT_EQ(HeaderStamp({1989, 2, 24, 14, 5, 9}, 7), "24.02.89  14:05:09  Seite  7");
  EXPECT_EQ(HeaderStamp({2026, 12, 1, 0, 0, 0}, 1000), "01.12.26  00:00:00  Seite1000");
  // A name longer than the room (44 columns on the standard printer) keeps its last part,
  // so the header still ends on column 80.
  FormatOptions options;
  options.kind = TargetKind::Printer;
  for (std::size_t length : {44u, 45u, 80u}) {
    options.sourceName = std::string(length - 8, 'd') + "/NAME.PAS";
    const std::string out = Format("x\r\n", options).bytes;
    const std::string headerLine = out.substr(3, out.find("\r\n\n\n") - 3);
    EXPECT_EQ(headerLine.size(), 80u) << length;
    EXPECT_EQ(headerLine.substr(80 - 9), "/NAME.PAS");
  }
}

TEST(QexPageWriter, ConsoleColoursAndScreenPause) {
  FormatOptions options;
  options.kind = TargetKind::Console;
  EXPECT_EQ(Format("begin { c } writeln;\r\n", options).bytes,
            "\r\n\n<0F>BEGIN<07> <07>{ c }<07> <07>WriteLn<07>;\r\n");

  options.keyDelay = 1000000;  // keys reach only the pause, not the polls between tokens
  options.keys = "x ";
  const Formatted run = Format(Lines(80, "L"), options);
  // After 23 text lines the prompt; "x" shows one more screenful, the blank ends pausing.
  const std::string pause = Prompt + "\r<clr>";
  EXPECT_EQ(run.bytes, "\r\n\n" + Lines(23, "L") + pause + Lines(23, "L") + pause + Lines(34, "L"));
  EXPECT_EQ(run.exitCode, 0);

  options.keys = "\x1B";  // ESC at the pause ends at once
  const Formatted stopped = Format(Lines(30, "L"), options);
  EXPECT_EQ(stopped.bytes, "\r\n\n" + Lines(23, "L") + Prompt);
  EXPECT_EQ(stopped.exitCode, 0);
  EXPECT_EQ(stopped.messages, "");

  options.keys = Bytes("\x00H ");  // an extended key counts as no key
  EXPECT_EQ(Format(Lines(30, "L"), options).bytes,
            "\r\n\n" + Lines(23, "L") + Prompt + "\r<clr>" + Lines(7, "L"));

  // A screen of fewer than 25 rows pauses after rows - 2 lines, 25 rows or more after 23.
  for (const auto& [rows, lines] : {std::pair{24, 22}, {10, 8}, {25, 23}, {60, 23}, {0, 23}}) {
    options.screenRows = rows;
    options.keys = " ";
    EXPECT_EQ(Format(Lines(30, "L"), options).bytes,
              "\r\n\n" + Lines(lines, "L") + Prompt + "\r<clr>" + Lines(30 - lines, "L"))
        << rows;
  }
}

TEST(QexPageWriter, KeysWhileCopying) {
  FormatOptions options;
  options.kind = TargetKind::Console;
  // ESC in an unfinished line: copying stops, the line is ended, the forced pause shows.
  options.keys = "\x1Bq";
  EXPECT_EQ(Format("abc def\r\nxyz\r\n", options).bytes, "\r\n\nabc\r\n" + Prompt + "\r<clr>");
  options.keys = "\x1B\x1B";
  EXPECT_EQ(Format("abc def\r\nxyz\r\n", options).bytes, "\r\n\nabc\r\n" + Prompt);
  // A blank pressed during output switches pausing off.
  options.keys = " ";
  EXPECT_EQ(Format(Lines(60, "L"), options).bytes, "\r\n\n" + Lines(60, "L"));
}

TEST(QexPageWriter, OutputFailureEndsTheRun) {
  FormatOptions options;
  options.failAfter = 5;
  const std::string message = "QEX - Fehler bei der Ausgabe nach 'OUT.PAS'\n";
  for (bool immediate : {true, false}) {
    options.immediate = immediate;
    const Formatted result = Format(Lines(3, "abc"), options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.messages, message);  // no empty line before it
    EXPECT_EQ(result.bytes, "abc\r\n");
  }
}

TEST(QexPageWriter, FinishRunClosesAndReports) {
  testing::Transcript transcript;
  testing::MemoryTarget target(transcript, false);
  testing::MemorySource source("", 7);
  testing::FakeHost host(transcript);
  qex::Run run;
  run.settings.targetName = "OUT";
  run.settings.sourceOpen = run.settings.targetOpen = true;
  run.target = &target;
  run.source = &source;
  run.host = &host;
  target.failClose = true;
  FinishRun(run, "");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(transcript.messages, "QEX - Fehler bei der Ausgabe nach 'OUT'\n");
  EXPECT_EQ(source.closeCount, 1);
  EXPECT_EQ(target.closeCount, 1);
}

}  // namespace
}  // namespace qex
