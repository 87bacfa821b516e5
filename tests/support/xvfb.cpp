/*
 * Starts Xvfb as a child that reports its display number on a pipe, and stops it. The helpers run
 * shell lines with DISPLAY set under a kill timeout, using xdotool for windows and import for
 * screenshots.
 */
#include "tests/support/xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/support/process.h"

namespace testing_support {

namespace {

// Quotes a text for the shell.
std::string Quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

// Waits for the child to end for up to the given time; true when it ended.
bool Reaped(pid_t pid, std::chrono::milliseconds within) {
  // WNOHANG keeps each try from blocking, so WaitUntil bounds the wait.
  return WaitUntil([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, within);
}

}  // namespace

bool OnPath(const std::string& program) {
  return std::system(("command -v " + Quoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) {
    return;
  }
  pid_ = fork();
  // The child keeps only the write end and names it to -displayfd; if execlp returns, _exit(127)
  // ends it without the parent's exit handlers.
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Dropping the parent's write end lets a child that dies before writing give end of file at
  // once.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  // Xvfb writes the display number and a line break once it takes connections.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  char c = 0;
  // Each byte waits up to 10 s; reading stops at the line break, end of file or an error: 3 and a
  // break give :3.
  while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) {
    name_ = ":" + number;
  }
}

void VirtualDisplay::Kill() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) {
    return;
  }
  // SIGTERM first with 3 seconds to end, then SIGKILL; the child is reaped either way.
  kill(pid_, SIGTERM);
  if (!Reaped(pid_, std::chrono::seconds(3))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string RunOnDisplay(const std::string& display, const std::string& command,
                         int timeoutSeconds) {
  return ShellOutput("DISPLAY=" + Quoted(display) + " timeout -s KILL " +
                     std::to_string(timeoutSeconds) + " " + command + " 2>/dev/null");
}

std::string WaitForWindow(const std::string& display, const std::string& title,
                          int timeoutSeconds) {
  // The anchored pattern makes the title match whole; of several matching windows only the first
  // id is kept.
  std::string id = RunOnDisplay(
      display, "xdotool search --sync --onlyvisible --name " + Quoted("^" + title + "$"),
      timeoutSeconds);
  const std::size_t end = id.find('\n');
  return end == std::string::npos ? id : id.substr(0, end);
}

bool TypeIntoWindow(const std::string& display, const std::string& title, const std::string& keys) {
  const std::string window = WaitForWindow(display, title);
  if (window.empty()) {
    return false;
  }
  // One sh -c runs focus and keys under one timeout; typed is echoed only when both succeed.
  const std::string command =
      "sh -c " + Quoted("xdotool windowfocus --sync " + window + " && xdotool key --delay 50 " +
                        keys + " && echo typed");
  return RunOnDisplay(display, command).find("typed") != std::string::npos;
}

std::uint32_t Screenshot::At(int x, int y) const {
  // Row by row, 3 bytes each: (2, 1) on an 800-wide screen starts at byte 2406.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i + 1])) << 8) |
         static_cast<unsigned char>(rgb[i + 2]);
}

Screenshot TakeScreenshot(const std::string& display) {
  Screenshot shot;
  const std::string ppm = RunOnDisplay(display, "import -window root -depth 8 ppm:-");
  int maxValue = 0;
  int consumed = 0;
  // %n records where the header's numbers end; only a maximum of 255, one byte per channel, is
  // accepted.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &maxValue, &consumed) !=
          3 ||
      maxValue != 255) {
    return {};
  }
  shot.rgb = ppm.substr(static_cast<std::size_t>(consumed) + 1);
  if (shot.width <= 0 || shot.height <= 0 ||
      shot.rgb.size() < static_cast<std::size_t>(shot.width) * shot.height * 3) {
    return {};
  }
  return shot;
}

}  // namespace testing_support
