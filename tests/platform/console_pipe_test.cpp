// The console as a script meets it: bytes in through a pipe, bytes and an exit code out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;

// Each step is one argument of the probe; the input becomes its standard input, and the ten-second
// limit keeps a hanging probe from stalling the test.
RunResult Probe(std::vector<std::string> steps, std::string input = {}) {
  RunOptions options;
  options.args = std::move(steps);
  options.input = std::move(input);
  options.timeout = std::chrono::seconds(10);
  return RunProgram(PROBE, options);
}

// Colours, attributes, ClrScr and ClrEol give no bytes on a pipe, and 0x84 stays that one byte;
// only the bell (0x07) and each line end (CR LF) are added.
TEST(ConsolePipe, TextGoesOutAsCodePage437WithCrLfAndNoEscapes) {
  RunResult result = Probe({"color:9", "ln:Titel", "clr", "color:7", "w:\\x84\\x01\\x09", "eol",
                            "attr:31", "bell", "ln:"});
  EXPECT_EQ(result.out, "Titel\r\n\x84\x01\x09\x07\r\n");
  EXPECT_EQ(result.exitCode, 0);
}

// line:3 takes the three bytes \x84kl and the CR LF after them goes too, so line:80 gets zwei; the
// ESC left unread makes pressed show P1 and key show [1B].
TEST(ConsolePipe, KeysAndLinesComeFromTheBytesWithoutEcho) {
  RunResult result = Probe({"w:A? ", "key", "w:B? ", "line:3", "line:80", "pressed", "key"},
                           "j\x84kl\r\nzwei\n\x1b");
  EXPECT_EQ(result.out, "A? [6A]B? <\x84kl><zwei>P1[1B]");
  EXPECT_EQ(result.exitCode, 0);
}

// With the input used up, KeyPressed answers P0, but ReadKey, ReadLine and ReadWhole stop with
// runtime error 100; a ReadWhole over lines of blanks ends the same way.
TEST(ConsolePipe, EndOfInputIsErrorHundredButNoKeyWhenPolled) {
  struct Case {
    std::vector<std::string> steps;
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {{"pressed", "w:Taste", "key"}, "", "P0TasteRuntime error 100 at 0000:0000.\r\n"},
      {{"line:80", "line:80"}, "eins\n", "<eins>Runtime error 100 at 0000:0000.\r\n"},
      {{"whole"}, "\n  \n", "Runtime error 100 at 0000:0000.\r\n"},
  };
  for (const Case& c : cases) {
    RunResult result = Probe(c.steps, c.input);
    EXPECT_EQ(result.out, c.out) << c.steps[0];
    EXPECT_EQ(result.exitCode, 100) << c.steps[0];
    EXPECT_FALSE(result.timedOut);
  }
}

// The first whole skips the empty line and blanks, reads -$10 as hex (-16) and drops the rest of
// its line; 70000 passes, 1e-3 reads as 0.001, and 12a gives error 106.
TEST(ConsolePipe, NumberAnswers) {
  RunResult result = Probe({"whole", "whole", "real", "whole"}, "\n \t-$10 x\n70000\n1e-3\n12a\n");
  EXPECT_EQ(result.out, "=-16=70000=0.001Runtime error 106 at 0000:0000.\r\n");
  EXPECT_EQ(result.exitCode, 106);
}

// Text written before the way out shows first, then the AtExit cleanup, then any error report; a
// plain return from main runs the cleanup too.
TEST(ConsolePipe, TheWayOutFlushesRunsTheCleanupsAndReports) {
  struct Case {
    std::vector<std::string> steps;
    std::string out;
    int exitCode;
  };
  const Case cases[] = {
      {{"w:vorher ", "cleanup", "error:2"},
       "vorher [cleanup]Runtime error 002 at 0000:0000.\r\n",
       2},
      {{"w:vorher ", "cleanup", "exit:0"}, "vorher [cleanup]", 0},
      {{"cleanup", "w:Taste"}, "Taste[cleanup]", 0},
  };
  for (const Case& c : cases) {
    RunResult result = Probe(c.steps);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

TEST(ConsolePipe, BigOutputArrivesWhole) {
  RunResult result = Probe({"big:200000", "ln:."});
  EXPECT_EQ(result.out, std::string(200000, 'x') + ".\r\n");
}

}  // namespace

namespace {

// Runs the probe through the shell with its standard output redirected as shell text says
// ("$0" is the probe); the probe's exit code comes back on standard error.
RunResult ProbeRedirected(const std::string& shell, std::vector<std::string> steps) {
  RunOptions options;
  options.args = {"-c", "{ \"$0\" \"$@\" " + shell + "; echo \"exit $?\" >&2; } | head -c 5",
                  PROBE};
  options.args.insert(options.args.end(), steps.begin(), steps.end());
  options.timeout = std::chrono::seconds(10);
  // head takes five bytes and exits, closing the pipe; the shell prints the probe's exit code on
  // standard error.
  return RunProgram("/bin/sh", options);
}

TEST(ConsolePipe, ClosedOutputEndsWithErrorHundredAndOneWithoutHanging) {
  struct Case {
    const char* shell;
    std::vector<std::string> steps;
    std::string err;
  };
  // When even the error report cannot be written, the exit code is still the error's own, 3.
  const Case cases[] = {
      {"", {"big:200000"}, "exit 101\n"},                     // the reader went away
      {">&-", {"w:abc", "exit:0"}, "exit 101\n"},             // no standard output at all
      {">&-", {"w:abc", "pressed", "exit:0"}, "exit 101\n"},  // lost while polling
      {">&-", {"error:3"}, "exit 3\n"},                       // the report itself cannot be written
      {"", {"try:200000"}, "T0\nexit 0\n"},  // TryWrite reports, the program goes on
  };
  for (const Case& c : cases) {
    RunResult result = ProbeRedirected(c.shell, c.steps);
    EXPECT_EQ(result.err, c.err) << c.steps[0];
    EXPECT_FALSE(result.timedOut);
  }
}

}  // namespace
