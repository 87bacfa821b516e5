/*
 * Runs built programs as child processes for tests and collects what they do. RunProgram spawns
 * the program with its standard streams on pipes and feeds its input. It reads both outputs in one
 * poll loop until they close or the time limit kills the child, then reaps it for the exit code.
 * The helpers build the child's environment and argv, and read and write files and temporary
 * folders.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

// The process's own environment, which ChildEnvironment copies entry by entry.
extern char** environ;

namespace testing_support {

namespace {

void SetNonBlocking(int fd) {
  // Non-blocking descriptors let the poll loop read and write only what is ready, without stalling
  // on a full or empty pipe.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The name part of a NAME=value entry.
std::string NameOf(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

}  // namespace

std::vector<std::string> ChildEnvironment(const RunOptions& options) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    std::string name = NameOf(entry);
    bool display = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
    bool replaced = std::any_of(options.env.begin(), options.env.end(),
                                [&](const std::string& extra) { return NameOf(extra) == name; });
    // An inherited entry is dropped when options.env supplies the same name, so the extra entries
    // appended below take its place.
    if ((display && !options.keepDisplay) || replaced) {
      continue;
    }
    env.push_back(entry);
  }
  env.insert(env.end(), options.env.begin(), options.env.end());
  return env;
}

// The pointers point into the strings themselves, so they stay valid only while the strings live
// and are not resized.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (auto& s : strings) {
    result.push_back(s.data());
  }
  result.push_back(nullptr);
  return result;
}

int ExitCodeOf(int status) {
  // A child killed by SIGKILL (signal 9) gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return out;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, got);
  }
  pclose(pipe);
  return out;
}

std::string ProgramPath(const std::string& name) {
  // BIN_DIR is a macro supplied by the build, naming the folder that holds the built programs.
  return std::string(BIN_DIR) + "/" + name;
}

RunResult RunProgram(const std::string& path, const RunOptions& options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // After the dup2 actions, every original pipe end is closed in the child, so it holds only
  // descriptors 0 to 2 and its stdin sees EOF once the parent closes its end.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::string oldDir;
  // posix_spawn is given no working folder here, so this whole process changes folder for the
  // spawn and changes back right after it.
  if (!options.workDir.empty()) {
    char buffer[4096];
    oldDir = getcwd(buffer, sizeof buffer) ? buffer : ".";
    if (chdir(options.workDir.c_str()) != 0) {
      return {};
    }
  }
  std::vector<std::string> argStrings{path};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  std::vector<std::string> envStrings = ChildEnvironment(options);
  auto argv = CStrings(argStrings);
  auto envp = CStrings(envStrings);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (!oldDir.empty() && chdir(oldDir.c_str()) != 0) {
    return {};
  }
  // The parent drops the child's pipe ends; otherwise reads of out and err would never see EOF
  // after the child exits.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  RunResult result;
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    return result;
  }
  // Ignoring SIGPIPE makes writing to a child that has quit fail with EPIPE instead of killing the
  // test process.
  signal(SIGPIPE, SIG_IGN);
  SetNonBlocking(in[1]);
  SetNonBlocking(out[0]);
  SetNonBlocking(err[0]);
  std::size_t written = 0;
  int inFd = in[1];
  // With no input, stdin is closed at once, so the child reads EOF immediately.
  if (options.input.empty()) {
    close(inFd);
    inFd = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  // The loop ends once both stdout and stderr have reached EOF or failed, or when the deadline
  // passes.
  int openOutputs = 2;
  while (openOutputs > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      result.timedOut = true;
      break;
    }
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
    // When stdin is already closed, only the first two entries are polled.
    poll(fds, inFd >= 0 ? 3 : 2, static_cast<int>(left.count()));
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        continue;
      }
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EAGAIN) {
        close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --openOutputs;
      }
    }
    if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t n = write(inFd, options.input.data() + written, options.input.size() - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
      }
      // A hard write error, such as EPIPE from a child that stopped reading, abandons the rest of
      // the input, so stdin gets closed below.
      if (n < 0 && errno != EAGAIN) {
        written = options.input.size();
      }
      if (written == options.input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
  }
  // After a timeout some descriptors may still be open, and they are closed here.
  for (int fd : {inFd, out[0], err[0]}) {
    if (fd >= 0) {
      close(fd);
    }
  }
  int status = 0;
  // Reaping is needed both after a normal end and after SIGKILL, so the child leaves no zombie
  // behind and its status can be read.
  waitpid(pid, &status, 0);
  result.exitCode = ExitCodeOf(status);
  return result;
}

std::string MakeTempDir() {
  // mkdtemp replaces the six X's in place and creates the folder; on failure the result is empty.
  std::string pattern = "/tmp/dosprog-test-XXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
