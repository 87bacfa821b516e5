// curveplot on a terminal: the questions answered at the keyboard, the plot closed and the
// repeat question answered by single keys without Enter, the terminal as it was afterwards.
// The pictures go to snapshots, so no window and no terminal picture appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/palette_png.h"
#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::AnswerAll;
using testing_support::PtyProgram;

// The white pixels of a snapshot.
int WhitePixels(const testing_support::PaletteImage& picture) {
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      count += picture.At(x, y) == 15 ? 1 : 0;
    }
  }
  return count;
}

TEST(CurveplotTerminal, TwoPassesAnsweredByKeysAndTheTerminalRestored) {
  const testing_support::TempDir folder;
  const std::string& dir = folder.Path();
  testing_support::RunOptions options =
      testing_support::Utf8Terminal(dir, {"BGI_SNAPSHOT=" + dir + "/snap"});
  PtyProgram curveplot(testing_support::ProgramPath("curveplot"), options);
  ASSERT_TRUE(curveplot.Started());
  ASSERT_TRUE(AnswerAll(curveplot, {{"mit/ohne Ausgleich ? (1/0)  ", "1\r"},
                                    {"Grad der Gewichtungskurve P (0.5 - 2.0): ", "1\r"},
                                    {"Intervallbreite der Gewichtung: M (3 - 5): ", "3\r"}}));
  ASSERT_TRUE(curveplot.WaitFor("3\r\n", testing_support::Patience, curveplot.Answered()));
  ASSERT_TRUE(curveplot.Send(" "));  // closes the plot
  // One key, no Enter: the next pass, on a cleared screen.
  ASSERT_TRUE(AnswerAll(
      curveplot,
      {{"Nochmal ? (J/N) ", "j"}, {"\x1b[H\x1b[2J", ""}, {"mit/ohne Ausgleich ? (1/0)  ", "0\r"}}));
  ASSERT_TRUE(curveplot.WaitFor("0\r\n", testing_support::Patience, curveplot.Answered()));
  ASSERT_TRUE(curveplot.Send("x"));
  ASSERT_TRUE(AnswerAll(curveplot, {{"Nochmal ? (J/N) ", "n"}}));
  EXPECT_EQ(curveplot.Wait(), 0) << curveplot.Output();
  EXPECT_EQ(curveplot.Modes(), testing_support::FreshTerminal);
  const std::string tail = curveplot.Output().substr(curveplot.Answered());
  EXPECT_EQ(tail.find('n'), std::string::npos) << "the key was echoed: " << tail;

  // One snapshot per plot, each with its white curve.
  for (int pass = 1; pass <= 2; ++pass) {
    const auto picture =
        testing_support::ReadPalettePng(dir + "/snap-" + std::to_string(pass) + ".png");
    ASSERT_TRUE(picture.ok) << "no snapshot of pass " << pass;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_GT(WhitePixels(picture), 200) << "pass " << pass;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/snap-3.png"));
}

}  // namespace

namespace {

using testing_support::TerminalCase;
using testing_support::Terminals;

// The plot in the terminal itself: its one-pixel curve shows as clearly coloured cells, and
// after the last answer the shell's next line starts on a line of its own.
TEST(CurveplotTerminal, ThePlotInTheTerminalAndTheLastLineEnded) {
  if (!testing_support::HaveTmux()) {
    GTEST_SKIP() << "tmux is not installed: the terminal picture is not tested";
  }
  for (const TerminalCase& terminal : Terminals) {
    SCOPED_TRACE(testing::Message()
                 << terminal.term << " " << terminal.columns << "x" << terminal.rows);
    testing_support::TmuxPane pane(
        terminal.columns, terminal.rows, terminal.term,
        testing_support::ProgramPath("curveplot") + "; printf 'ended %s|' $?; sleep 60");
    for (const auto& [prompt, answer] :
         {std::pair{"(1/0)", "1"}, {"(0.5 - 2.0):", "1"}, {"(3 - 5):", "3"}}) {
      ASSERT_TRUE(pane.WaitForText(prompt)) << pane.Last();
      pane.Type(answer);
      pane.Press("Enter");
    }
    EXPECT_TRUE(pane.WaitUntil(
        [](const std::string& screen) {
          return testing_support::ClearlyColouredCells(screen) > 20;
        },
        true))
        << testing_support::ClearlyColouredCells(pane.Last()) << "\n"
        << pane.Last();
    pane.Press("Space");
    ASSERT_TRUE(pane.WaitForText("Nochmal ? (J/N)")) << pane.Last();
    pane.Type("n");
    ASSERT_TRUE(pane.WaitForText("ended 0|")) << pane.Last();
    EXPECT_NE(pane.Last().find("\nended 0|"), std::string::npos) << pane.Last();
    EXPECT_EQ(pane.Last().find("\xE2\x96"), std::string::npos) << pane.Last();
  }
}

}  // namespace
