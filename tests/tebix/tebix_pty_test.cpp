// tebix on a terminal: single keys without Enter and echo, umlauts typed as UTF-8, and the
// terminal as it was afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

// A program running on a pseudo-terminal, seen from the keyboard side.
class Terminal {
 public:
  // Starts /bin/sh -c script (with $0 = program) on a new terminal in folder.
  Terminal(const std::string& script, const std::string& program, const std::string& folder) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) {
        _exit(127);
      }
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("TERM", "xterm", 1);
      unsetenv("DISPLAY");
      execl("/bin/sh", "sh", "-c", script.c_str(), program.c_str(), nullptr);
      _exit(127);
    }
  }

  ~Terminal() {
    if (pid > 0 && exitCode < 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) {
      close(master);
    }
  }

  bool Started() const { return pid > 0 && master >= 0; }

  // Types bytes as the keyboard would.
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads output until it holds text (true), or the program ends or stays silent too long.
  bool WaitFor(const std::string& text) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output.find(text, seen) == std::string::npos) {
      if (std::chrono::steady_clock::now() > limit || !ReadSome()) {
        return false;
      }
    }
    seen = output.find(text, seen) + text.size();
    return true;
  }

  // Reads the rest of the output and gives the exit code.
  int Finish() {
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode;
  }

  std::string output;  // everything the program wrote to the terminal

 private:
  bool ReadSome() {
    struct pollfd ready {
      master, POLLIN, 0
    };
    if (poll(&ready, 1, 10000) <= 0) {
      return false;
    }
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) {
      return false;
    }
    output.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master = -1;
  pid_t pid = -1;
  int exitCode = -1;
  std::size_t seen = 0;  // output before this position has been matched already
};

TEST(TebixTerminal, KeysUmlautsAndTheTerminalRestored) {
  std::string dir = testing_support::MakeTempDir();
  Terminal terminal("stty -g > before; \"$0\"; echo \"exit=$?\"; stty -g > after",
                    testing_support::ProgramPath("tebix"), dir);
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitFor("(j/n)? "));
  terminal.Type("n");  // one key, no Enter: the next question follows at once, no "n" shown
  ASSERT_TRUE(terminal.WaitFor("\r\nAnzahl der Atome im Molek\xC3\xBCl: "));
  terminal.Type("1\r");
  ASSERT_TRUE(terminal.WaitFor("Name  : "));
  terminal.Type("\xC3\xA4\xC3\x96\r");  // "ä" and "Ö" as a UTF-8 terminal sends them
  for (const char* prompt : {"     x: ", "     y: ", "     z: ", "Radius: "}) {
    ASSERT_TRUE(terminal.WaitFor(prompt));
    terminal.Type("-5\r");
  }
  ASSERT_TRUE(terminal.WaitFor(" 1. \xC3\xA4\xC3\x96   -5   -5   -5 65531\r\n")) << terminal.output;
  ASSERT_TRUE(terminal.WaitFor("<E>nde: "));
  terminal.Type("e");
  ASSERT_TRUE(terminal.WaitFor("\r\nName des Molek\xC3\xBCls zum Speichern: "));
  terminal.Type("umlaut\r");
  ASSERT_TRUE(terminal.WaitFor("exit=0"));
  EXPECT_EQ(terminal.Finish(), 0);

  EXPECT_EQ(terminal.output.find("(j/n)? n"), std::string::npos);
  std::string saved = testing_support::ReadFileBytes(dir + "/umlaut.ZEV");
  ASSERT_EQ(saved.size(), 13u);
  EXPECT_EQ(saved.substr(2, 3), "\x02\x84\x99");
  std::string before = testing_support::ReadFileBytes(dir + "/before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(testing_support::ReadFileBytes(dir + "/after"), before);
  fs::remove_all(dir);
}

}  // namespace
