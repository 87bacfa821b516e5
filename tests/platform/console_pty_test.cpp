// The console as a user at a terminal meets it: raw keys, UTF-8, colours, the terminal
// given back on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/pty.h"
#include "tests/support/wait.h"

namespace {

using testing_support::FreshTerminal;
using testing_support::KeyByKey;
using testing_support::PtyProgram;
using testing_support::RunOptions;

RunOptions Steps(std::vector<std::string> steps) {
  RunOptions options;
  options.args = std::move(steps);
  options.env = {"LANG=C.UTF-8", "LC_ALL=", "LC_CTYPE="};
  options.timeout = std::chrono::seconds(10);
  return options;
}

// Whether the colours were set back to the terminal's own after the last yellow.
bool ColoursReset(const std::string& out) {
  std::size_t reset = out.rfind("\x1b[0m");
  return reset != std::string::npos && reset > out.rfind("\x1b[0;93m");
}

TEST(ConsolePty, KeysComeWithoutEnterAndWithoutEcho) {
  PtyProgram program(PROBE, Steps({"w:Taste? ", "key", "w: Noch? ", "keys:3", "w: Ende"}));
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitFor("Taste? "));
  EXPECT_EQ(program.Modes(), KeyByKey);
  program.Send("j");
  ASSERT_TRUE(program.WaitFor("Noch? "));
  program.Send("\x1b[A\xC3\xA4");  // arrow up, then an umlaut typed as UTF-8
  EXPECT_EQ(program.Wait(), 0);
  // Ended inside a line: the line is ended for the shell (the pty turns LF into CR LF).
  EXPECT_EQ(program.Output(), "Taste? [6A] Noch? [00][48][84] Ende\r\r\n");
  EXPECT_EQ(program.Modes(), FreshTerminal);
}

TEST(ConsolePty, LoneEscapeIsTheEscKey) {
  PtyProgram program(PROBE, Steps({"w:>", "keys:2"}));
  ASSERT_TRUE(program.WaitFor(">"));
  program.Send("\x1b");
  ASSERT_TRUE(program.WaitFor("[1B]"));
  program.Send("\r");
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Output(), ">[1B][0D]\r\r\n");
}

TEST(ConsolePty, LinesAreEditedByTheTerminalAndArriveAsCodePage437) {
  PtyProgram program(PROBE, Steps({"w:Name: ", "line:10", "ln:"}));
  ASSERT_TRUE(program.WaitFor("Name: "));
  EXPECT_EQ(program.Modes(), FreshTerminal);
  program.Send("M\xC3\xBCllerX\x7f\xE2\x82\xAC\n");  // "Müller", X erased, a euro sign
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_NE(program.Output().find("<M\xC3\xBCller?>\r\r\n"), std::string::npos) << program.Output();
}

TEST(ConsolePty, TextShowsAsUtf8InColour) {
  PtyProgram program(
      PROBE, Steps({"color:9", "ln:T\\x84tel", "color:7", "w:\\x01\\xC9", "clr", "color:12"}));
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Output(),
            "\x1b[0;94mT\xC3\xA4tel\r\r\n\x1b[0m\xE2\x98\xBA\xE2\x95\x94"
            "\x1b[H\x1b[2J");
}

TEST(ConsolePty, WithoutAUtf8LocaleOnlyAsciiShows) {
  RunOptions options = Steps({"w:K\\x84se\\x01."});
  options.env = {"LANG=", "LC_ALL=de_DE.ISO-8859-1", "LC_CTYPE="};
  PtyProgram program(PROBE, options);
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Output(), "K?se?.\r\r\n");
}

TEST(ConsolePty, TerminalIsRestoredOnEveryWayOut) {
  struct Case {
    std::vector<std::string> steps;
    int signalNumber;  // sent once the prompt shows; 0: none
    int exitCode;
  };
  const Case cases[] = {
      {{"color:14", "w:>", "pressed", "error:101"}, 0, 101},
      {{"color:14", "w:>", "pressed", "exit:3"}, 0, 3},
      {{"color:14", "w:>", "key"}, SIGTERM, 128 + SIGTERM},
      {{"color:14", "w:>", "key"}, SIGINT, 128 + SIGINT},
      {{"color:14", "w:>", "key"}, SIGHUP, 128 + SIGHUP},
      {{"color:14", "w:>", "pressed", "crash"}, 0, 128 + SIGABRT},
  };
  for (const Case& c : cases) {
    PtyProgram program(PROBE, Steps(c.steps));
    ASSERT_TRUE(program.WaitFor(">"));
    if (c.signalNumber != 0) {
      program.Signal(c.signalNumber);
    }
    EXPECT_EQ(program.Wait(), c.exitCode);
    EXPECT_EQ(program.Modes(), FreshTerminal) << c.exitCode;
    EXPECT_TRUE(ColoursReset(program.Output())) << program.Output();
  }
}

TEST(ConsolePty, CtrlCInterruptsAKeyWait) {
  PtyProgram program(PROBE, Steps({"w:>", "key"}));
  ASSERT_TRUE(program.WaitFor(">"));
  program.Send("\x03");
  EXPECT_EQ(program.Wait(), 128 + SIGINT);
  EXPECT_EQ(program.Modes(), FreshTerminal);
}

// The program runs in a session of its own, with no job-control shell to continue it: its
// stop on Ctrl-Z is discarded, and the keys must still come without Enter afterwards.
TEST(ConsolePty, CtrlZWithoutJobControlKeepsTheKeyMode) {
  PtyProgram program(PROBE, Steps({"w:>", "key", "w:<", "key"}));
  ASSERT_TRUE(program.WaitFor(">"));
  program.Send("\x1a");
  // The stop gives the terminal its own modes back for a moment: wait until that shows (or
  // for a while, as the moment may pass unseen), so the key comes after the stop.
  testing_support::WaitUntil([&program] { return program.Modes() != KeyByKey; },
                             std::chrono::seconds(2));
  program.Send("j");
  ASSERT_TRUE(program.WaitFor("[6A]", std::chrono::seconds(5))) << program.Output();
  ASSERT_TRUE(program.WaitFor("<"));
  EXPECT_EQ(program.Modes(), KeyByKey);
  program.Send("x");
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Modes(), FreshTerminal);
}

TEST(ConsolePty, CtrlCResetsTheColoursWhenOnlyTheOutputIsATerminal) {
  RunOptions options = Steps({"-c", "sleep 5 | \"$0\" \"$@\"", PROBE, "color:14", "w:>", "key"});
  PtyProgram program("/bin/sh", options);
  ASSERT_TRUE(program.WaitFor(">"));
  program.Send("\x03");
  EXPECT_NE(program.Wait(), 0);
  EXPECT_TRUE(ColoursReset(program.Output())) << program.Output();
}

}  // namespace
