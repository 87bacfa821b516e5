// The real window, on a display server of the test's own (Xvfb): the picture it shows and
// the keys it passes on.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/graph/window_close.h"
#include "tests/support/process.h"
#include "tests/support/window_fixture.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;

using testing_support::Screenshot;
using testing_support::TakeScreenshot;

// Runs a shell command on the display and gives its standard output.
std::string OnDisplay(const std::string& display, const std::string& command) {
  return testing_support::RunOnDisplay(display, command);
}

// The bounding box of the pixels of one colour.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box BoxOf(const Screenshot& shot, std::uint32_t colour) {
  Box box;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.At(x, y) == colour) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    }
  }
  return box;
}

// The demo program on a display of the test's own, run on a thread of its own.
class WindowTest : public testing_support::WindowFixture {
 protected:
  void TearDown() override {
    if (program_.joinable()) {
      program_.join();
    }
  }
  void Start(const std::vector<std::string>& args) {
    program_ = std::thread([this, args] {
      testing_support::RunOptions options;
      options.args = args;
      options.env = {"DISPLAY=" + display_.Name()};
      run_ = testing_support::RunProgram(testing_support::ProgramPath("graph_demo"), options);
    });
  }
  // Waits for the red square of the demo's picture and gives where it is on the screen.
  Box WaitForPicture() {
    return BoxOf(testing_support::ScreenshotWhen(
                     display_.Name(),
                     [](const Screenshot& shot) { return BoxOf(shot, 0xAA0000).right >= 0; }),
                 0xAA0000);
  }
  testing_support::RunResult Finish() {
    program_.join();
    return run_;
  }

  std::thread program_;
  testing_support::RunResult run_;
};

TEST_F(WindowTest, ShowsThePictureAsFourToThreeAndPassesKeysOn) {
  Start({"3", "1"});  // 640 x 350, shown 4:3
  const Box red = WaitForPicture();
  EXPECT_EQ(red.Width(), 100);
  constexpr int Stretched = 100 * 480 / 350;  // to square pixels
  EXPECT_NEAR(red.Height(), Stretched, 1);
  const std::string window = OnDisplay(display_.Name(), "xdotool search --name '^graph_demo$'");
  EXPECT_FALSE(window.empty()) << "no window titled with the program's name";
  OnDisplay(display_.Name(),
            "xdotool search --name '^graph_demo$' windowfocus --sync key --delay 50 x Left q");
  const auto run = Finish();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "size 640x350\r\nkey 120\r\nkey 0 75\r\nkey 113\r\n");
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
  Start({});
  EXPECT_GE(WaitForPicture().right, 0);
  const std::string window = OnDisplay(display_.Name(), "xdotool search --name '^graph_demo$'");
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(graph_test::RequestWindowClose(display_.Name(), std::stoul(window)));
  const auto run = Finish();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "size 640x480\r\n");
}

}  // namespace
