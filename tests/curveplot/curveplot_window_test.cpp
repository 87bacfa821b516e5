// curveplot in a real window on a display server of the test's own (Xvfb): the question
// answered at the terminal, the white curve seen on the screen, a key typed into the window
// closing the plot, the repeat question answered at the terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"
#include "tests/support/xvfb.h"

namespace {

using CurveplotWindow = testing_support::WindowFixture;

using testing_support::Screenshot;

int WhitePixels(const Screenshot& shot) {
  int count = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      count += shot.At(x, y) == 0xFFFFFF ? 1 : 0;
    }
  }
  return count;
}

TEST_F(CurveplotWindow, TheCurveInTheWindowThenAKeyAndTheRepeatQuestion) {
  const testing_support::VirtualDisplay& display = display_;

  const testing_support::TempDir folder;

  const std::string& dir = folder.Path();
  testing_support::RunOptions options =
      testing_support::Utf8Terminal(dir, {"DISPLAY=" + display.Name()});
  testing_support::PtyProgram curveplot(testing_support::ProgramPath("curveplot"), options);
  ASSERT_TRUE(curveplot.Started());
  ASSERT_TRUE(curveplot.WaitFor("mit/ohne Ausgleich ? (1/0)  ")) << curveplot.Output();
  ASSERT_TRUE(curveplot.Send("0\r"));

  ASSERT_FALSE(testing_support::WaitForWindow(display.Name(), "curveplot").empty())
      << "no window titled curveplot: " << curveplot.Output();
  // The curve, its circles and the lead-in line in white on black.
  const Screenshot shot = testing_support::ScreenshotWhen(
      display.Name(), [](const Screenshot& shot) { return WhitePixels(shot) > 300; });
  EXPECT_GT(WhitePixels(shot), 300) << "no white curve in the window";

  const std::size_t before = curveplot.Output().size();
  ASSERT_TRUE(testing_support::TypeIntoWindow(display.Name(), "curveplot", "space"));
  ASSERT_TRUE(curveplot.WaitFor("Nochmal ? (J/N) ", testing_support::Patience, before))
      << curveplot.Output();
  ASSERT_TRUE(curveplot.Send("N"));
  EXPECT_EQ(curveplot.Wait(), 0) << curveplot.Output();
  EXPECT_EQ(curveplot.Modes(), testing_support::FreshTerminal);
}

}  // namespace
