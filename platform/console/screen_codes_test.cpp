#include "platform/console/screen_codes.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(ScreenCodes, AttributesBecomeSgr) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  const Case cases[] = {
      {0x07, "\x1b[0m"},       // light grey on black: the terminal's own colours
      {0x09, "\x1b[0;94m"},    // light blue: bright foreground
      {0x01, "\x1b[0;34m"},    // blue: the PC's 1 is ANSI's 4
      {0x04, "\x1b[0;31m"},    // red: the PC's 4 is ANSI's 1
      {0x06, "\x1b[0;33m"},    // brown
      {0x0E, "\x1b[0;93m"},    // yellow
      {0x00, "\x1b[0;30m"},    // black on black
      {0x1F, "\x1b[0;1;44m"},  // white on blue: the default foreground in bold
      {0x0F, "\x1b[0;1m"},     // white on black: readable on a light theme too
      {0x37, "\x1b[0;46m"},    // light grey on cyan
      {0x8C, "\x1b[0;91;5m"},  // blinking light red
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SgrFor(c.attribute), c.sgr) << int(c.attribute);
  }
}

}  // namespace
}  // namespace console
