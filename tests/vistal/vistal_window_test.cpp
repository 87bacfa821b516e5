// vistal in a real window on a display server of the test's own (Xvfb): the dialogue typed at
// the terminal, the menu keys typed into the window, the lit model seen on the screen and
// turned by a drag with the mouse.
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

using VistalWindow = testing_support::WindowFixture;

using testing_support::Screenshot;
using testing_support::ScreenshotWhen;

constexpr std::uint32_t White = 0xFFFFFF;

// The bounding box of the white pixels: the frame, the status line and the menu.
struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
};

Box WhiteBox(const Screenshot& shot) {
  Box box;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.At(x, y) == White) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    }
  }
  return box;
}

// Pixels of a colour (not black, grey or white) inside the box.
int ColouredInside(const Screenshot& shot, const Box& box) {
  int count = 0;
  for (int y = box.top + 1; y < box.bottom; ++y) {
    for (int x = box.left + 1; x < box.right; ++x) {
      const std::uint32_t c = shot.At(x, y);
      const bool grey = (c >> 16) == ((c >> 8) & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF);
      count += grey ? 0 : 1;
    }
  }
  return count;
}

// Whether the two screenshots differ anywhere inside the box.
bool DiffersInside(const Screenshot& a, const Screenshot& b, const Box& box) {
  for (int y = box.top + 1; y < box.bottom; ++y) {
    for (int x = box.left + 1; x < box.right; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        return true;
      }
    }
  }
  return false;
}

// A screenshot equal to the one taken before it: the picture is no longer being drawn.
Screenshot StableScreenshot(const std::string& display) {
  Screenshot last = testing_support::TakeScreenshot(display);
  return ScreenshotWhen(display, [&last](const Screenshot& shot) {
    const bool same = shot.rgb == last.rgb;
    last = shot;
    return same;
  });
}

TEST_F(VistalWindow, KeysInTheWindowDrawTheLitModel) {
  const testing_support::VirtualDisplay& display = display_;

  const testing_support::TempDir folder;

  const std::string& dir = folder.Path();
  std::filesystem::copy_file(std::string(SOURCE_DIR) + "/examples/WATER.ZEV", dir + "/WATER.ZEV");
  testing_support::RunOptions options =
      testing_support::Utf8Terminal(dir, {"DISPLAY=" + display.Name()});
  testing_support::PtyProgram vistal(testing_support::ProgramPath("vistal"), options);
  ASSERT_TRUE(vistal.Started());
  ASSERT_TRUE(testing_support::AnswerAll(vistal, {{"Dateiname zum Laden: ", "water\r"},
                                                  {"(zB. \"x45y15\") : ", "\r"},
                                                  {"erungsfaktor        : ", "2\r"},
                                                  {"[pm] x: ", "-3000\r"},
                                                  {"y: ", "-3000\r"},
                                                  {"z: ", "3000\r"},
                                                  {"Reflexion         (j/n) : ", "n"}}));

  ASSERT_FALSE(testing_support::WaitForWindow(display.Name(), "vistal").empty())
      << "no window titled vistal: " << vistal.Output();
  // The frame shows first: a white box about as wide as the window.
  const Screenshot framed = ScreenshotWhen(display.Name(), [](const Screenshot& shot) {
    return WhiteBox(shot).right - WhiteBox(shot).left > 600;
  });
  const Box frame = WhiteBox(framed);
  ASSERT_GT(frame.right - frame.left, 600) << "no frame in the window";
  EXPECT_EQ(ColouredInside(framed, frame), 0) << "a model before K";

  ASSERT_TRUE(testing_support::TypeIntoWindow(display.Name(), "vistal", "k"));
  const Screenshot drawn = ScreenshotWhen(display.Name(), [&frame](const Screenshot& shot) {
    return ColouredInside(shot, frame) > 2000;
  });
  EXPECT_GT(ColouredInside(drawn, frame), 2000) << "no lit spheres inside the frame after K";

  // A drag with the left button turns the model: the picture inside the frame changes and
  // stays a lit model.
  const Screenshot before = StableScreenshot(display.Name());
  const std::string window = testing_support::WaitForWindow(display.Name(), "vistal");
  ASSERT_FALSE(window.empty());
  const std::string drag = "xdotool mousemove --window " + window + " 220 240 mousedown 1 " +
                           "mousemove --window " + window + " 330 200 mouseup 1 && echo dragged";
  ASSERT_NE(testing_support::RunOnDisplay(display.Name(), drag).find("dragged"), std::string::npos);
  const Screenshot turned = ScreenshotWhen(display.Name(), [&](const Screenshot& shot) {
    return DiffersInside(shot, before, frame) && ColouredInside(shot, frame) > 2000;
  });
  EXPECT_TRUE(DiffersInside(turned, before, frame)) << "the drag did not turn the model";
  EXPECT_GT(ColouredInside(turned, frame), 2000);
  EXPECT_EQ(WhiteBox(turned).right - WhiteBox(turned).left, frame.right - frame.left);

  ASSERT_TRUE(testing_support::TypeIntoWindow(display.Name(), "vistal", "e"));
  // A window torn down while it has the focus must not draw Xlib's BadWindow report (an
  // event sent after the window is gone), which would end the program with exit code 1.
  EXPECT_EQ(vistal.Wait(), 0) << "E must end vistal with exit code 0:\n" << vistal.Output();
  EXPECT_EQ(vistal.Modes(), testing_support::FreshTerminal);
}

}  // namespace
