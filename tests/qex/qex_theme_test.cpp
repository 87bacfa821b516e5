// qex on the terminals users have: keywords readable on a light and on a dark theme (a real
// xterm under Xvfb), and the screen pause fitted to a terminal of fewer than 25 rows (tmux).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/xvfb.h"

namespace {

// A source whose first line begins with a keyword, then numbered lines.
std::string NumberedSource(int lines) {
  std::string source = "program Test;\r\n";
  for (int i = 2; i <= lines; ++i) {
    source += "{ line " + std::to_string(i) + " }\r\n";
  }
  return source;
}

// How far apart two colours are: the largest difference of a channel.
int Distance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

// The keyword's pixels (the first seven cells of xterm's third row, the 6 x 13 font) that
// stand out clearly from the background; -1 until the text's row shows anything.
int KeywordPixels(const testing_support::Screenshot& shot, std::uint32_t background) {
  constexpr int CellWidth = 6;
  constexpr int CellHeight = 13;
  constexpr int Row = 2;  // qex starts the console with an empty line and a line feed
  bool rowShown = false;
  int keyword = 0;
  for (int y = Row * CellHeight; y < (Row + 1) * CellHeight && y < shot.height; ++y) {
    for (int x = 0; x < 40 * CellWidth && x < shot.width; ++x) {
      if (Distance(shot.At(x, y), background) >= 96) {
        rowShown = true;
        keyword += x < 7 * CellWidth ? 1 : 0;
      }
    }
  }
  return rowShown ? keyword : -1;
}

TEST(QexTheme, KeywordsStandOutOnLightAndDarkThemes) {
  if (!testing_support::OnPath("Xvfb") || !testing_support::OnPath("xterm") ||
      !testing_support::OnPath("import")) {
    GTEST_SKIP() << "Xvfb, xterm or imagemagick is missing: the themes are not tested";
  }
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  testing_support::WriteFileBytes(dir + "/demo.pas", NumberedSource(5));
  struct Theme {
    const char* name;
    const char* foreground;
    const char* background;
    std::uint32_t backgroundRgb;
  };
  for (const Theme& theme :
       {Theme{"light", "black", "white", 0xFFFFFF}, Theme{"dark", "gray90", "black", 0x000000}}) {
    SCOPED_TRACE(theme.name);
    testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string title = std::string("qex-theme-") + theme.name;
    testing_support::RunOnDisplay(
        display.Name(), "sh -c \"xterm -geometry 80x25+0+0 -bw 0 -b 0 -fn 6x13 -T " + title +
                            " -fg " + theme.foreground + " -bg " + theme.background +
                            " -e sh -c 'cd " + dir + " && TERM=xterm LANG=C.UTF-8 " +
                            testing_support::ProgramPath("qex") +
                            " demo.pas CON; sleep 60' >/dev/null 2>&1 &\"");
    ASSERT_FALSE(testing_support::WaitForWindow(display.Name(), title).empty());
    const testing_support::Screenshot shot =
        testing_support::ScreenshotWhen(display.Name(), [&](const testing_support::Screenshot& s) {
          return KeywordPixels(s, theme.backgroundRgb) >= 0;
        });
    ASSERT_GT(shot.width, 0) << "no screenshot";
    EXPECT_GT(KeywordPixels(shot, theme.backgroundRgb), 20) << "the keyword is not readable";
  }
}

// On a terminal of 20 rows the pause comes after 18 lines: the first line is still on the
// screen with the prompt.
TEST(QexTheme, ScreenPauseFitsASmallTerminal) {
  if (!testing_support::HaveTmux()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  testing_support::WriteFileBytes(dir + "/demo.pas", NumberedSource(40));
  for (const auto& [rows, lastShown] : {std::pair{20, 18}, {24, 22}, {30, 23}}) {
    SCOPED_TRACE(rows);
    testing_support::TmuxPane pane(
        80, rows, "xterm-256color",
        "cd " + dir + " && " + testing_support::ProgramPath("qex") + " demo.pas CON; sleep 60");
    ASSERT_TRUE(pane.WaitForText("(Leer-) Taste")) << pane.Last();
    const std::string& screen = pane.Last();
    EXPECT_NE(screen.find("PROGRAM Test;"), std::string::npos) << screen;
    EXPECT_NE(screen.find("{ line " + std::to_string(lastShown) + " }"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("{ line " + std::to_string(lastShown + 1) + " }"), std::string::npos)
        << screen;
  }
}

}  // namespace
