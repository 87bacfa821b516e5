// Running a built program under a pseudo-terminal, the way a user at a terminal meets it:
// keys typed, the screen's bytes read back, the exit code, the terminal's settings afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/wait.h"

namespace testing_support {

// The terminal settings a program must give back as it found them.
struct TerminalModes {
  bool canonical = false;    // line editing (ICANON)
  bool echo = false;         // typed keys shown (ECHO)
  bool signals = false;      // Ctrl-C and friends raise signals (ISIG)
  bool crToNewline = false;  // Enter arrives as LF (ICRNL)
  bool operator==(const TerminalModes&) const = default;
};

// The settings of a fresh terminal, as every program must leave it: line editing, echo,
// signals, Enter as LF.
constexpr TerminalModes FreshTerminal{true, true, true, true};

// The settings while a program reads single keys: no line editing and no echo, signals kept.
constexpr TerminalModes KeyByKey{false, false, true, false};

// The options of a run at a UTF-8 terminal (LANG and LC_ALL C.UTF-8) in the given folder, with
// any further settings after those, ended only after Patience.
RunOptions Utf8Terminal(const std::string& workDir, std::vector<std::string> moreEnv = {});

// The size a pseudo-terminal reports of itself: cells and, if it tells them, pixels.
struct PtySize {
  unsigned short columns = 80;
  unsigned short rows = 25;
  unsigned short pixelWidth = 0;
  unsigned short pixelHeight = 0;
};

// One program run under its own pseudo-terminal (80 x 25 unless a size is given). Arguments, env,
// workDir and keepDisplay of RunOptions apply (TERM is xterm unless env sets it); input, if any, is
// typed at the start; timeout bounds the whole run.
class PtyProgram {
 public:
  PtyProgram(const std::string& path, const RunOptions& options, PtySize ptySize = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Whether the program could be started.
  bool Started() const { return pid_ > 0; }

  // Types bytes at the terminal.
  bool Send(std::string_view bytes);

  // Reads the screen's bytes until they contain text (searched from the start of the run,
  // or from `from`) or the time is up; true when found.
  bool WaitFor(std::string_view text, std::chrono::milliseconds timeout = Patience,
               std::size_t from = 0);

  // Waits (within timeout) for a prompt written after the one answered before, then types
  // keys; false when the prompt did not come or typing failed.
  bool Answer(std::string_view prompt, std::string_view keys,
              std::chrono::milliseconds timeout = Patience);

  // Where the output after the last answered prompt starts.
  std::size_t Answered() const { return answered_; }

  // Everything the program has written to the terminal so far (as the terminal passed it on:
  // its output processing turns LF into CR LF).
  const std::string& Output() const { return output_; }

  // Sends a signal to the program.
  void Signal(int signalNumber);

  // Hangs the terminal up, as a closed terminal window or a dropped connection does: the
  // program's side stays, but nothing can be read from it or typed at it any more.
  void HangUp();

  // Waits for the end, reading the screen meanwhile: the exit code, 128 + the signal number
  // when a signal ended it, or -1 when it ran past the time (it is killed then).
  int Wait(std::chrono::milliseconds timeout = Patience);

  // The terminal's settings now (also after the program ended).
  TerminalModes Modes() const;

 private:
  // Reads what is there within the time; false when nothing came.
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;  // kept open so the settings can be read after the program ended
  int exitCode_ = -1;
  bool ended_ = false;
  std::string output_;
  std::size_t answered_ = 0;  // output up to here holds the prompts answered so far
  std::chrono::steady_clock::time_point deadline_{};
};

// One prompt and the keys typed once it shows.
struct PromptKeys {
  std::string_view prompt;
  std::string_view keys;
};

// Answers the prompts in order, each as PtyProgram::Answer does, within the run's time; fails
// at the first prompt that does not come (or whose keys cannot be typed), naming it and showing
// the screen's bytes so far, so the test stops there rather than waiting for every later one.
testing::AssertionResult AnswerAll(PtyProgram& program, const std::vector<PromptKeys>& steps);

}  // namespace testing_support
