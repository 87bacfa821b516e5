// The window scales the picture sharp: by the largest whole multiple with the nearest pixel,
// the rest of the way linearly, so every source row of the 640 x 350 screen covers the same
// height of the 4:3 picture. Nearest neighbour alone makes rows of unequal height (bands in
// the dither). Measured on a display server of the test's own with a picture of thin white
// rows: a row's height is the sum of its brightness down one column.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/window_fixture.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;

using testing_support::Screenshot;

// The heights of the bright runs down column x, each the sum of its brightness (0..1 a pixel).
std::vector<double> RowHeights(const Screenshot& shot, int x) {
  std::vector<double> heights;
  double run = 0;
  for (int y = 0; y < shot.height; ++y) {
    const std::uint32_t c = shot.At(x, y);
    const double brightness = ((c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF)) / (3.0 * 255.0);
    if (brightness > 0) {
      run += brightness;
    } else if (run > 0) {
      heights.push_back(run);
      run = 0;
    }
  }
  return heights;
}

// The first column with anything bright in it: the picture's left edge (-1 when none).
int PictureLeft(const Screenshot& shot) {
  for (int x = 0; x < shot.width; ++x) {
    for (int y = 0; y < shot.height; ++y) {
      if (shot.At(x, y) != 0) {
        return x;
      }
    }
  }
  return -1;
}

class WindowScaling : public testing_support::WindowFixture {
 protected:
  WindowScaling() : WindowFixture("1400x1100x24") {}
};

TEST_F(WindowScaling, EverySourceRowHasTheSameHeight) {
  constexpr int SourceRows = 350;
  constexpr int WhiteRows = 88;  // rows 1, 5, ..., 349
  struct Case {
    int pictureHeight;  // the window is 4:3 at this height
  };
  // 480: no whole multiple fits (linear all the way); 960: twice by the nearest pixel, the
  // rest linear.
  for (const Case& c : {Case{480}, Case{960}}) {
    SCOPED_TRACE("picture height " + std::to_string(c.pictureHeight));
    testing_support::RunResult run;
    std::thread program([&] {
      testing_support::RunOptions options;
      options.args = {"3", "1", "rows"};
      options.env = {"DISPLAY=" + display_.Name()};
      run = testing_support::RunProgram(testing_support::ProgramPath("graph_demo"), options);
    });
    ASSERT_FALSE(testing_support::WaitForWindow(display_.Name(), "graph_demo").empty());
    testing_support::RunOnDisplay(
        display_.Name(), "xdotool search --name '^graph_demo$' windowmove 0 0 windowsize " +
                             std::to_string(c.pictureHeight * 4 / 3) + " " +
                             std::to_string(c.pictureHeight));
    // Waits until the picture shows every white row at the new size.
    const double expected = 1.0 * c.pictureHeight / SourceRows;
    std::vector<double> heights;
    testing_support::ScreenshotWhen(display_.Name(), [&](const Screenshot& shot) {
      const int left = PictureLeft(shot);
      heights = left >= 0 ? RowHeights(shot, left + 50) : std::vector<double>{};
      double sum = 0;
      for (double h : heights) {
        sum += h;
      }
      return heights.size() == WhiteRows && sum > 0.9 * WhiteRows * expected;
    });
    testing_support::RunOnDisplay(display_.Name(),
                                  "xdotool search --name '^graph_demo$' windowfocus --sync key q");
    program.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;

    ASSERT_EQ(heights.size(), static_cast<std::size_t>(WhiteRows));
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_LT(*highest - *lowest, 0.5)
        << "rows from " << *lowest << " to " << *highest << " pixels high";
    EXPECT_NEAR(*lowest, expected, 0.5);
    EXPECT_NEAR(*highest, expected, 0.5);
  }
}

}  // namespace
