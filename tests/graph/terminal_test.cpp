// The picture in the terminal itself: no display, standard output a terminal (tmux's).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/process.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"
#include "tests/support/wait.h"

namespace {

using namespace std::chrono_literals;

// A tmux server of the test's own, killed when the object goes. Every server has a socket of
// its own: a new session sent to the socket of a server still shutting down would be lost.
class Tmux {
 public:
  Tmux() : socket_("graph-test-" + std::to_string(getpid()) + "-" + std::to_string(++servers_)) {}
  ~Tmux() { Run("kill-server"); }
  std::string Run(const std::string& arguments) const {
    return testing_support::ShellOutput("TERM=xterm timeout 10 tmux -L " + socket_ + " " +
                                        arguments + " 2>/dev/null");
  }

 private:
  static inline int servers_ = 0;
  std::string socket_;
};

using testing_support::PictureRows;

TEST(Terminal, ShowsThePictureInBlockSymbolsAndClearsItForText) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "tmux is not installed: the terminal picture is not tested";
  }
  // tmux's own terminal type (direct colour), and the Linux console's (16 colours only).
  for (const char* term : {"", "TERM=linux"}) {
    SCOPED_TRACE(term);
    Tmux tmux;
    const std::string demo = testing_support::ProgramPath("graph_demo");
    tmux.Run("new-session -d -x 100 -y 40 'env -u DISPLAY -u WAYLAND_DISPLAY -u BGI_SNAPSHOT " +
             std::string(term) + " " + demo + " 3 1; echo ended $?; sleep 60'");
    // Reads the screen (with its colour codes: -e) until it passes the test.
    std::string screen;
    const auto screenWhen = [&tmux, &screen](const char* options, auto test) {
      return testing_support::WaitUntil([&] {
        screen = tmux.Run(std::string("capture-pane -p ") + options);
        return test(screen);
      });
    };
    screenWhen("-e", [](const std::string& shown) {
      return shown.find("\xE2\x96") != std::string::npos;  // U+2580..U+25BF: blocks, shapes
    });
    EXPECT_NE(screen.find("\xE2\x96"), std::string::npos) << screen;
    // In colour: the white frame, whatever colour codes the terminal takes.
    EXPECT_TRUE(screen.find("\x1B[97m") != std::string::npos ||
                screen.find("\x1B[38;2;") != std::string::npos ||
                screen.find("\x1B[38;5;") != std::string::npos)
        << screen;
    // The cursor stays visible: a program ended by Ctrl-C must not leave it hidden.
    EXPECT_EQ(tmux.Run("display -p '#{cursor_flag}'"), "1\n");
    // A narrower terminal gets the whole picture, smaller, while the program waits (cutting
    // the lines would keep the rows).
    EXPECT_GT(PictureRows(screen), 30) << screen;
    tmux.Run("resize-window -x 60 -y 40");
    screenWhen("", [](const std::string& shown) { return PictureRows(shown) <= 25; });
    EXPECT_GT(PictureRows(screen), 15) << screen;
    EXPECT_LE(PictureRows(screen), 25) << screen;
    // To text mode and back: the picture then shows only the small mark, and the program
    // waits for the next key.
    tmux.Run("send-keys t");
    EXPECT_TRUE(screenWhen("", [](const std::string& shown) {
      return PictureRows(shown) > 0 && PictureRows(shown) <= 5;
    })) << screen;
    tmux.Run("send-keys q");
    screenWhen("",
               [](const std::string& shown) { return shown.find("ended") != std::string::npos; });
    EXPECT_NE(screen.find("ended 0"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\xE2\x96"), std::string::npos) << screen;  // the picture is gone
  }
}

// A terminal of any reported size gets a picture in bounded memory, and one whose pixel size
// cannot be right (fewer pixels than cells) gets the symbol picture, with no complaints of
// the picture library on the screen.
TEST(Terminal, AnyReportedSizeGivesAPictureInBoundedMemory) {
  const testing_support::PtySize sizes[] = {
      {3000, 1000, 0, 0}, {100, 30, 50, 20}, {200, 60, 65535, 65535}};
  for (const testing_support::PtySize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    testing_support::RunOptions options;
    options.args = {"3", "1"};
    options.timeout = 60s;
    testing_support::PtyProgram program(testing_support::ProgramPath("graph_demo"), options, size);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor("\xE2\x96", 30s)) << program.Output().substr(0, 2000);
    program.Send("q");
    EXPECT_EQ(program.Wait(30s), 0);
    for (const char* complaint : {"CRITICAL", "assert", "WARNING"}) {
      EXPECT_EQ(program.Output().find(complaint), std::string::npos) << complaint;
    }
  }
  struct rusage usage {};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 400L * 1024) << "kB at the most";
}

// A terminal that hangs up while the picture waits for a key ends the program with the end of
// input report, also when the program ignores SIGHUP (as under a shell's trap): it must not
// wait for a key that can never come.
TEST(Terminal, HungUpWhileThePictureWaitsEndsWithErrorHundred) {
  testing_support::RunOptions options;
  options.args = {"-c", "trap '' HUP; exec \"$0\" 3 1", testing_support::ProgramPath("graph_demo")};
  options.timeout = 20s;
  testing_support::PtyProgram program("/bin/sh", options);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitFor("\xE2\x96")) << program.Output();  // the picture is up
  program.HangUp();
  EXPECT_EQ(program.Wait(5s), 100);
}

}  // namespace

namespace {

using testing_support::ChromaticCells;
using testing_support::TerminalCase;
using testing_support::Terminals;

// In every terminal: the text as text, the thin lines in colour, the picture again after
// Ctrl-Z and fg, and gone after Ctrl-C.
TEST(Terminal, TextReadableLinesColouredAndThePictureBackAfterAStop) {
  if (!testing_support::HaveTmux()) {
    GTEST_SKIP() << "tmux is not installed: the terminal picture is not tested";
  }
  const std::string demo = testing_support::ProgramPath("graph_demo");
  for (const TerminalCase& terminal : Terminals) {
    SCOPED_TRACE(testing::Message()
                 << terminal.term << " " << terminal.columns << "x" << terminal.rows);
    testing_support::TmuxPane pane(terminal.columns, terminal.rows, terminal.term,
                                   "PS1='$ ' exec bash --norc --noprofile -i");
    ASSERT_TRUE(pane.WaitForText("$")) << pane.Last();
    pane.Type(demo + " 3 1");
    pane.Press("Enter");
    auto pictureUp = [&](const std::string& screen) {
      return screen.find("Hallo \xC3\xA4\xC3\xB6\xC3\xBC") != std::string::npos &&
             testing_support::PictureRows(screen) > terminal.rows / 2 && ChromaticCells(screen) > 5;
    };
    EXPECT_TRUE(pane.WaitUntil(pictureUp, true)) << pane.Last();
    // The yellow line and the green circle, each one pixel thin, show in their colours.
    EXPECT_GT(ChromaticCells(pane.Last()), 10) << pane.Last();

    pane.Press("C-z");
    ASSERT_TRUE(pane.WaitForText("Stopped")) << pane.Last();
    pane.Type("fg");
    pane.Press("Enter");
    EXPECT_TRUE(pane.WaitUntil(
        [&](const std::string& screen) {
          return screen.find("Stopped") == std::string::npos && pictureUp(screen);
        },
        true))
        << pane.Last();

    pane.Press("C-c");
    EXPECT_TRUE(pane.WaitUntil([](const std::string& screen) {
      return screen.find("\xE2\x96") == std::string::npos && screen.find("$") != std::string::npos;
    })) << pane.Last();
  }
}

}  // namespace
