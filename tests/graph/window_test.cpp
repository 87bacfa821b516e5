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

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A display server of our own on a free display number (Xvfb picks it and tells it on a
// pipe); stopped when the object goes.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
      name_ = ":" + number;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Runs a shell command on the display and gives its standard output.
std::string OnDisplay(const std::string& display, const std::string& command) {
  return testing_support::ShellOutput("DISPLAY=" + display + " timeout 10 " + command +
                                      " 2>/dev/null");
}

// The whole screen as RGB bytes (a binary PPM read back), with its size.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::string rgb;
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (static_cast<unsigned char>(rgb[i]) << 16) |
           (static_cast<unsigned char>(rgb[i + 1]) << 8) | static_cast<unsigned char>(rgb[i + 2]);
  }
};

Screenshot TakeScreenshot(const std::string& display) {
  Screenshot shot;
  const std::string ppm = OnDisplay(display, "import -window root -depth 8 ppm:-");
  int maxValue = 0;
  int consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &maxValue, &consumed) ==
          3 &&
      maxValue == 255) {
    shot.rgb = ppm.substr(consumed + 1);
  }
  if (shot.rgb.size() < static_cast<std::size_t>(shot.width) * shot.height * 3) {
    shot = {};
  }
  return shot;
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
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) {
      GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window is not tested";
    }
    ASSERT_TRUE(OnPath("xdotool") && OnPath("import")) << "needs xdotool and imagemagick";
    ASSERT_FALSE(display_.Name().empty()) << "Xvfb did not start";
  }
  void TearDown() override {
    if (program_.joinable()) {
      program_.join();
    }
  }
  void Start(std::vector<std::string> args) {
    program_ = std::thread([this, args] {
      testing_support::RunOptions options;
      options.args = args;
      options.env = {"DISPLAY=" + display_.Name()};
      run_ = testing_support::RunProgram(testing_support::ProgramPath("graph_demo"), options);
    });
  }
  // Waits for the red square of the demo's picture and gives where it is on the screen.
  Box WaitForPicture() {
    Box red;
    for (int attempt = 0; attempt < 100 && red.right < 0; ++attempt) {
      std::this_thread::sleep_for(100ms);
      red = BoxOf(TakeScreenshot(display_.Name()), 0xAA0000);
    }
    return red;
  }
  testing_support::RunResult Finish() {
    program_.join();
    return run_;
  }

  VirtualDisplay display_;
  std::thread program_;
  testing_support::RunResult run_;
};

TEST_F(WindowTest, ShowsThePictureAsFourToThreeAndPassesKeysOn) {
  Start({"3", "1"});  // 640 x 350, shown 4:3
  const Box red = WaitForPicture();
  EXPECT_EQ(red.Width(), 100);
  EXPECT_NEAR(red.Height(), 100 * 480 / 350, 1);  // stretched to square pixels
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
