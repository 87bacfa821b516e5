#include "platform/console/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

std::string Ext(char scanCode) {
  return std::string{'\0', scanCode};
}

TEST(TerminalKeys, SequencesBecomeScanCodes) {
  struct Case {
    const char* bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"\x1b[A", Ext(0x48)},    {"\x1b[B", Ext(0x50)},    {"\x1b[D", Ext(0x4B)},
      {"\x1b[C", Ext(0x4D)},    {"\x1bOA", Ext(0x48)},    {"\x1b[H", Ext(0x47)},
      {"\x1b[F", Ext(0x4F)},    {"\x1bOH", Ext(0x47)},    {"\x1b[1~", Ext(0x47)},
      {"\x1b[4~", Ext(0x4F)},   {"\x1b[5~", Ext(0x49)},   {"\x1b[6~", Ext(0x51)},
      {"\x1b[2~", Ext(0x52)},   {"\x1b[3~", Ext(0x53)},   {"\x1bOP", Ext(0x3B)},
      {"\x1bOS", Ext(0x3E)},    {"\x1b[11~", Ext(0x3B)},  {"\x1b[15~", Ext(0x3F)},
      {"\x1b[17~", Ext(0x40)},  {"\x1b[21~", Ext(0x44)},  {"\x1b[[A", Ext(0x3B)},
      {"\x1b[[E", Ext(0x3F)},   {"\x1b[1;5A", Ext(0x48)}, {"\x1b[3;2~", Ext(0x53)},
      {"\x1b[1;2P", Ext(0x3B)}, {"\x1b[Z", Ext(0x0F)},    {"\x1b[200~", ""},
      {"\x1b[M", ""},
  };
  for (const Case& c : cases) {
    std::string_view bytes = c.bytes;
    DecodedKeys decoded = DecodeTerminalKey(bytes, true, false);
    EXPECT_TRUE(decoded.complete) << bytes.substr(1);
    EXPECT_EQ(decoded.used, bytes.size()) << bytes.substr(1);
    EXPECT_EQ(decoded.keys, c.keys) << bytes.substr(1);
  }
}

// A first number of any length is taken whole: one beyond every key's (even one that would
// wrap around to a key's number in 32 bits) stands for no key, and nothing overflows.
TEST(TerminalKeys, HugeNumbersAreNoKey) {
  for (const char* bytes : {"\x1b[4294967298~", "\x1b[4294967301;5~", "\x1b[99999999999999999999A",
                            "\x1b[100000~", "\x1b[0000000000000000000002~x"}) {
    DecodedKeys decoded = DecodeTerminalKey(bytes, true, false);
    EXPECT_TRUE(decoded.complete) << bytes + 1;
    std::string_view view = bytes;
    bool leadingZeros = view.find("00000") == 2;
    EXPECT_EQ(decoded.keys, leadingZeros ? Ext(0x52) : "") << bytes + 1;
    EXPECT_EQ(decoded.used, view.size() - (leadingZeros ? 1 : 0)) << bytes + 1;
  }
}

TEST(TerminalKeys, PlainBytesAndUtf8) {
  struct Case {
    const char* bytes;
    bool utf8;
    const char* keys;
    std::size_t used;
  };
  const Case cases[] = {
      {"jx", true, "j", 1},         // one key at a time
      {"\r", true, "\r", 1},        // Enter stays 13
      {"\x7f", true, "\b", 1},      // Backspace sent as DEL
      {"\x03", true, "\x03", 1},    // other control keys as they are
      {"äb", true, "\x84", 2},      // an umlaut is one key
      {"Ü", true, "\x9A", 2},       //
      {"€", true, "?", 3},          // not in the code page
      {"\x84", true, "?", 1},       // not UTF-8
      {"\xC3x", true, "?", 1},      // broken sequence: the next byte stays a key
      {"\xC3\xA4", false, "?", 1},  // no UTF-8 terminal: each byte above 7F is '?'
      {"\x1bx", true, "\x1b", 1},   // ESC before another key (Alt+x): ESC first
  };
  for (const Case& c : cases) {
    DecodedKeys decoded = DecodeTerminalKey(c.bytes, c.utf8, false);
    EXPECT_TRUE(decoded.complete) << c.bytes;
    EXPECT_EQ(decoded.keys, c.keys) << c.bytes;
    EXPECT_EQ(decoded.used, c.used) << c.bytes;
  }
}

TEST(TerminalKeys, UnfinishedSequencesWaitOrStandForThemselves) {
  for (const char* start :
       {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[[", "\xC3", "\xE2\x82"}) {
    EXPECT_FALSE(DecodeTerminalKey(start, true, false).complete) << start + 1;
  }
  DecodedKeys escape = DecodeTerminalKey("\x1b", true, true);
  EXPECT_TRUE(escape.complete);
  EXPECT_EQ(escape.keys, "\x1b");
  DecodedKeys escapeBracket = DecodeTerminalKey("\x1b[", true, true);
  EXPECT_EQ(escapeBracket.keys, "\x1b");
  EXPECT_EQ(escapeBracket.used, 1u);  // the "[" follows as its own key
  DecodedKeys cutUtf8 = DecodeTerminalKey("\xE2\x82", true, true);
  EXPECT_EQ(cutUtf8.keys, "?");
  EXPECT_EQ(cutUtf8.used, 2u);
}

}  // namespace
}  // namespace console
