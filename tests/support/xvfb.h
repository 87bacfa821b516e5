// A display server of the test's own (Xvfb) for the programs' real windows, with the tools
// that look at it from outside: waiting for a window, typing into it, taking a screenshot.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "tests/support/wait.h"

namespace testing_support {

// Whether a program can be found on the search path.
bool OnPath(const std::string& program);

// Xvfb on a free display number (Xvfb picks it and tells it on a pipe), with a black root
// window; stopped when the object goes.
class VirtualDisplay {
 public:
  // A screen of the given size ("WIDTHxHEIGHTxDEPTH").
  explicit VirtualDisplay(const std::string& screen = "800x600x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // The display's name, such as ":3"; empty when Xvfb did not start.
  const std::string& Name() const { return name_; }

  // Kills the server at once, as a crash or a dropped connection would end it for its clients.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Runs a shell command with DISPLAY set to the display, ended after timeoutSeconds; gives
// its standard output.
std::string RunOnDisplay(const std::string& display, const std::string& command,
                         int timeoutSeconds = 10);

// Waits until a window titled exactly `title` is mapped; its id, or "" when none came in time.
std::string WaitForWindow(const std::string& display, const std::string& title,
                          int timeoutSeconds = 30);

// Focuses the window titled exactly `title` and types keys into it (xdotool key names,
// separated by blanks); false when that did not work.
bool TypeIntoWindow(const std::string& display, const std::string& title, const std::string& keys);

// The whole screen as RGB bytes.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::string rgb;  // 3 bytes per pixel, row by row

  // The colour at (x, y) as 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
};

// Takes a screenshot of the root window (imagemagick's import); width 0 when it failed.
Screenshot TakeScreenshot(const std::string& display);

// Takes screenshots until one passes the test (a function of the Screenshot), or the time is
// up; the last one taken.
template <typename Test>
Screenshot ScreenshotWhen(const std::string& display, Test test,
                          std::chrono::milliseconds timeout = Patience) {
  Screenshot shot;
  WaitUntil(
      [&] {
        shot = TakeScreenshot(display);
        return shot.width > 0 && test(shot);
      },
      timeout);
  return shot;
}

}  // namespace testing_support
