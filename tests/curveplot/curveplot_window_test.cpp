// curveplot in a real window on a display server of the test's own (Xvfb): the question
// answered at the terminal, the white curve seen on the screen, a key typed into the window
// closing the plot, the repeat question answered at the terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/pty.h"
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

  const std::string dir = testing_support::MakeTempDir();
  testing_support::RunOptions options;
  options.workDir = dir;
  options.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "DISPLAY=" + display.Name()};
  options.timeout = std::chrono::seconds(9);
  testing_support::PtyProgram curveplot(testing_support::ProgramPath("curveplot"), options);
  ASSERT_TRUE(curveplot.Started());
  ASSERT_TRUE(curveplot.WaitFor("mit/ohne Ausgleich ? (1/0)  ", std::chrono::seconds(5)))
      << curveplot.Output();
  ASSERT_TRUE(curveplot.Send("0\r"));

  ASSERT_FALSE(testing_support::WaitForWindow(display.Name(), "curveplot", 5).empty())
      << "no window titled curveplot: " << curveplot.Output();
  // The curve, its circles and the lead-in line in white on black (at most 5 s).
  Screenshot shot;
  for (int attempt = 0; attempt < 50 && WhitePixels(shot) <= 300; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shot = testing_support::TakeScreenshot(display.Name());
  }
  EXPECT_GT(WhitePixels(shot), 300) << "no white curve in the window";

  const std::size_t before = curveplot.Output().size();
  ASSERT_TRUE(testing_support::TypeIntoWindow(display.Name(), "curveplot", "space"));
  ASSERT_TRUE(curveplot.WaitFor("Nochmal ? (J/N) ", std::chrono::seconds(5), before))
      << curveplot.Output();
  ASSERT_TRUE(curveplot.Send("N"));
  EXPECT_EQ(curveplot.Wait(), 0) << curveplot.Output();
  EXPECT_EQ(curveplot.Modes(), (testing_support::TerminalModes{true, true, true, true}));
  std::filesystem::remove_all(dir);
}

}  // namespace
