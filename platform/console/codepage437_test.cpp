#include "platform/console/codepage437.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/screen_codes.h"

namespace console {
namespace {

std::string ShownOnTerminal(std::string_view cp437, bool utf8 = true) {
  std::string out;
  AppendForTerminal(out, cp437, utf8);
  return out;
}

TEST(CodePage437, BytesShowAsTheirGlyphs) {
  struct Case {
    const char* cp437;
    const char* utf8;
  };
  const Case cases[] = {
      {"A~", "A~"},                       // ASCII unchanged
      {"\x84\x94\x81", "äöü"},            // German umlauts
      {"\x8E\x99\x9A\xE1", "ÄÖÜß"},       // capitals and sharp s
      {"\x01\x03\x04\x05\x06", "☺♥♦♣♠"},  // control bytes show as glyphs
      {"\x09\x0C\x15\x1A\x1B", "○♀§→←"},  // tab, form feed, 15, Ctrl-Z and ESC too
      {"\x7F\x9E\xE0\xE6\xFB", "⌂₧αµ√"},  // 7F and the scattered symbols
      {"\xC9\xCD\xBB\xB3\xDB", "╔═╗│█"},  // box drawing and blocks
      {"\xFF", "\u00A0"},                 // the last byte is a no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownOnTerminal(c.cp437), c.utf8) << c.utf8;
  }
  EXPECT_EQ(ShownOnTerminal(std::string("\0", 1)), " ");
}

TEST(CodePage437, ControlsStayControls) {
  EXPECT_EQ(ShownOnTerminal("a\x07\x08\r\nb"), "a\x07\x08\r\nb");
}

TEST(CodePage437, WithoutUtf8OnlyAsciiShows) {
  EXPECT_EQ(ShownOnTerminal("K\x84se\x01\r\n", false), "K?se?\r\n");
}

TEST(CodePage437, EveryUpperByteComesBackFromItsGlyph) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp437(glyph)), byte) << byte;
  }
}

TEST(CodePage437, TypedTextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"Mäßig", "M\x84\xE1ig"},  // umlaut and sharp s
      {"ÖL", "\x99L"},           // capital umlaut
      {"β µ", "\xE1 \xE6"},      // beta and micro sign share the byte of ß and µ
      {"€5", "?5"},              // missing from the code page
      {"☺", "?"},                // glyph of a control byte: never typed as one
      {"a\xC3", "a?"},           // cut short
      {"\xFF\x80x", "??x"},      // not UTF-8 at all
      {"\xE2\x82", "??"},        // a three-byte sequence cut short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

}  // namespace
}  // namespace console
