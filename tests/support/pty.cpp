/*
 * Runs a program under a pseudo-terminal for tests. The parent types at the master side and
 * collects the screen's bytes, and can signal, hang up or wait for the end. One deadline taken
 * from RunOptions bounds every wait. answered_ tracks how far prompts have been answered, so that
 * AnswerAll can step through prompts in order. A second descriptor on the terminal's slave side
 * keeps its settings readable after the child exits.
 */
#include "tests/support/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace testing_support {

namespace {

// The child's environment, with a terminal type unless the run names one.
std::vector<std::string> TerminalEnvironment(const RunOptions& options) {
  std::vector<std::string> env = ChildEnvironment(options);
  bool hasTerm = std::any_of(env.begin(), env.end(),
                             [](const std::string& entry) { return entry.rfind("TERM=", 0) == 0; });
  if (!hasTerm) {
    env.push_back("TERM=xterm");
  }
  return env;
}

}  // namespace

PtyProgram::PtyProgram(const std::string& path, const RunOptions& options, PtySize ptySize) {
  std::vector<std::string> argStrings{path};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  std::vector<std::string> envStrings = TerminalEnvironment(options);
  auto argv = CStrings(argStrings);
  auto envp = CStrings(envStrings);
  winsize size{};
  size.ws_row = ptySize.rows;
  size.ws_col = ptySize.columns;
  size.ws_xpixel = ptySize.pixelWidth;
  size.ws_ypixel = ptySize.pixelHeight;
  deadline_ = std::chrono::steady_clock::now() + options.timeout;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  // Only the child runs this branch; a failed chdir or execve exits with 127, which Wait then
  // reports as the exit code.
  if (pid_ == 0) {
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) {
      _exit(127);
    }
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pid_ < 0) {
    return;
  }
  signal(SIGPIPE, SIG_IGN);
  // O_NOCTTY opens the slave without making it this process's controlling terminal; the descriptor
  // lets Modes read the settings after the child is gone.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  // Making the master non-blocking lets Send see EAGAIN when the terminal's input queue is full,
  // instead of hanging.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!options.input.empty()) {
    Send(options.input);
  }
}

PtyProgram::~PtyProgram() {
  // A child still running is killed and reaped, so a failed test leaves no process behind.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  for (int fd : {master_, slave_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

bool PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR) &&
               std::chrono::steady_clock::now() < deadline_) {
      ReadSome(10);  // let the program take what was typed (unless it never does)
    } else {
      return false;
    }
  }
  return true;
}

bool PtyProgram::ReadSome(int timeoutMs) {
  pollfd entry{master_, POLLIN, 0};
  if (poll(&entry, 1, timeoutMs) <= 0) {
    return false;
  }
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) {
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtyProgram::WaitFor(std::string_view text, std::chrono::milliseconds timeout,
                         std::size_t from) {
  // Every wait is capped by the run's deadline as well as by its own timeout.
  auto until = std::min(deadline_, std::chrono::steady_clock::now() + timeout);
  while (output_.find(text, std::min(from, output_.size())) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    ReadSome(static_cast<int>(std::min<long long>(left.count(), 50)));
  }
  return true;
}

bool PtyProgram::Answer(std::string_view prompt, std::string_view keys,
                        std::chrono::milliseconds timeout) {
  if (!WaitFor(prompt, timeout, answered_)) {
    return false;
  }
  // answered_ moves past this prompt; for example, a 5-byte prompt found at 100 sets it to 105, so
  // the next Answer needs a prompt written later.
  answered_ = output_.find(prompt, answered_) + prompt.size();
  return Send(keys);
}

void PtyProgram::Signal(int signalNumber) {
  if (pid_ > 0 && !ended_) {
    kill(pid_, signalNumber);
  }
}

void PtyProgram::HangUp() {
  if (master_ >= 0) {
    // With master_ at -1, later reads find nothing and Send fails.
    close(master_);
    master_ = -1;
  }
}

int PtyProgram::Wait(std::chrono::milliseconds timeout) {
  auto until = std::min(deadline_, std::chrono::steady_clock::now() + timeout);
  while (!ended_ && pid_ > 0) {
    int status = 0;
    // WNOHANG polls without blocking, so output keeps being read while the program runs and cannot
    // fill the terminal and stall it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      exitCode_ = ExitCodeOf(status);
      break;
    }
    // Past the time the program is killed and reaped, and -1 stands for the timeout instead of 128
    // + 9.
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ended_ = true;
      exitCode_ = -1;
      break;
    }
    ReadSome(20);
  }
  // Output the program wrote just before ending is drained here, so Output() holds everything.
  while (ReadSome(0)) {
  }
  return exitCode_;
}

TerminalModes PtyProgram::Modes() const {
  termios settings{};
  // After HangUp the master is closed, but the slave still answers for the terminal's settings.
  if (tcgetattr(slave_ >= 0 ? slave_ : master_, &settings) != 0) {
    return {};
  }
  TerminalModes modes;
  modes.canonical = (settings.c_lflag & ICANON) != 0;
  modes.echo = (settings.c_lflag & ECHO) != 0;
  modes.signals = (settings.c_lflag & ISIG) != 0;
  modes.crToNewline = (settings.c_iflag & ICRNL) != 0;
  return modes;
}

RunOptions Utf8Terminal(const std::string& workDir, std::vector<std::string> moreEnv) {
  RunOptions options;
  options.workDir = workDir;
  options.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  options.env.insert(options.env.end(), moreEnv.begin(), moreEnv.end());
  options.timeout = Patience;
  return options;
}

testing::AssertionResult AnswerAll(PtyProgram& program, const std::vector<PromptKeys>& steps) {
  for (const PromptKeys& step : steps) {
    // An hour here means only the run's deadline limits each prompt, since WaitFor takes the
    // earlier of the two.
    if (!program.Answer(step.prompt, step.keys, std::chrono::hours(1))) {
      return testing::AssertionFailure()
             << "no answer to the prompt \"" << step.prompt << "\"; the screen's bytes:\n"
             << program.Output();
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace testing_support
